/*
 * Converts digits between the Western set and the locale's own. digitValue reads Western,
 * Arabic-Indic and Extended Arabic-Indic digits alike. localDigits rewrites each digit, and a
 * point between digits, for the locale. localDigitsInText applies that word by word, and
 * westernDigits undoes it for parsing.
 */
#include "common/LocaleDigits.h"

namespace suite {

namespace {

// The digit's value, or -1.
int digitValue(char16_t u)
{
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= 0x0660 && u <= 0x0669) return u - 0x0660;
    if (u >= 0x06F0 && u <= 0x06F9) return u - 0x06F0;
    return -1;
}

} // namespace

bool arabicIndicDigits(const QLocale& locale)
{
    // A locale counts as Arabic-Indic when its zero digit is U+0660.
    return locale.zeroDigit() == QString(QChar(0x0660));
}

QString localDigits(const QString& text, const QLocale& locale)
{
    const bool indic = arabicIndicDigits(locale);
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int d = digitValue(out.at(i).unicode());
        if (d >= 0) {
            // Extended Arabic-Indic digits are rewritten too, into the locale's set: under an
            // Arabic-Indic locale "3.5" becomes ٣٫٥.
            out[i] = QChar(char16_t((indic ? 0x0660 : u'0') + d));
        } else if (out.at(i) == QLatin1Char('.') || out.at(i) == QChar(0x066B)) {
            // The neighbours may already be rewritten, but digitValue reads either set, so "3.5"
            // and "٣.٥" are treated alike.
            const bool between = i > 0 && i + 1 < out.size() && digitValue(out.at(i - 1).unicode()) >= 0
                                 && digitValue(out.at(i + 1).unicode()) >= 0;
            // A point that is not between two digits, as in "v." or a trailing ".", is left alone;
            // between digits either sign becomes the one the locale uses.
            if (between) out[i] = indic ? QChar(0x066B) : QChar(u'.');
        }
    }
    return out;
}

QString localDigitsInText(const QString& text, const QLocale& locale)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i).isSpace()) {
            out += text.at(i++);
            continue;
        }
        qsizetype end = i;
        bool latin = false;
        // A word runs to the next whitespace, and whitespace itself is copied unchanged.
        while (end < text.size() && !text.at(end).isSpace()) {
            const QChar c = text.at(end++);
            // Only a Latin letter keeps a word's digits, so "file2.txt" stays as it is while a
            // word mixing digits with Arabic letters is rewritten.
            if (c.isLetter() && c.script() == QChar::Script_Latin) latin = true;
        }
        const QString word = text.mid(i, end - i);
        out += latin ? word : localDigits(word, locale);
        i = end;
    }
    return out;
}

QString westernDigits(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const int d = digitValue(u);
        // The Arabic decimal sign becomes '.' wherever it stands, and U+2212 becomes '-'.
        if (d >= 0) out += QChar(char16_t(u'0' + d));
        else if (u == 0x066B) out += QLatin1Char('.');
        else if (u == 0x2212) out += QLatin1Char('-');
        else if (u == 0x061C || u == 0x200E || u == 0x200F) continue;
        else out += c;
    }
    return out;
}

} // namespace suite
