/*
 * Decodes Arabic Windows code-page bytes through Qt's decoder, or as Latin-1 when Qt lacks that
 * page.
 */
#include "common/TextCodec.h"

#include <QStringDecoder>

namespace suite {

QString decodeWindows1256(const QByteArray& bytes)
{
    QStringDecoder arabic("windows-1256");
    if (arabic.isValid()) return arabic(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace suite
