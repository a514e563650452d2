#pragma once
#include <QByteArray>
#include <QString>

namespace suite {

// Bytes from the classic programs' files and web notes: UTF-8 when they are valid UTF-8,
// else the Arabic Windows code page those files were written in.
QString decodeArabicText(const QByteArray& bytes);

// The Arabic Windows code page (1256): through ICU on Linux, through the system on Windows
// (common/platform/<platform>/CodePage.cpp).
QString decodeWindows1256(const QByteArray& bytes);

} // namespace suite
