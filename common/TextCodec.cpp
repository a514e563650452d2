#include "common/TextCodec.h"

#include <QStringDecoder>

namespace suite {

QString decodeArabicText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The decoder holds back half a sequence at the end without an error (a code-page text
    // ending in a letter looks like that): only text that encodes back to the same bytes is UTF-8.
    const QByteArray withoutBom = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (!utf8.hasError() && text.toUtf8() == withoutBom) return text;
    return decodeWindows1256(bytes);
}

} // namespace suite
