#pragma once
// One digit convention per window: numbers a user reads follow the locale, Arabic-Indic digits
// where it writes them (ar_SA, ar_EG), Western digits where it does not (ar_MA, any non-Arabic
// locale); what a user types is read in either.
#include <QLocale>
#include <QString>

namespace suite {

// Whether the locale writes its numbers with Arabic-Indic digits. QLocale() is the system's
// locale unless a default was set (tests set one).
bool arabicIndicDigits(const QLocale& locale = QLocale());

// Text with its digits, Western or Arabic-Indic, written as the locale writes them; with
// Arabic-Indic digits a point between two digits becomes the Arabic decimal sign.
QString localDigits(const QString& text, const QLocale& locale = QLocale());

// Running text with the digits of its numbers written as the locale writes them; a word with a
// Latin letter in it (a web address, a file name, a version tag) keeps its digits as they are.
QString localDigitsInText(const QString& text, const QLocale& locale = QLocale());

// Typed number text brought to Western digits for parsing: either kind of digit, the Arabic
// decimal sign, the minus sign; direction marks dropped.
QString westernDigits(const QString& text);

} // namespace suite
