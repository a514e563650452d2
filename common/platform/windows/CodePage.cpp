#include "common/TextCodec.h"

#include <windows.h>

namespace suite {

// Qt without ICU knows no code pages on Windows; the system knows them all.
QString decodeWindows1256(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return QString();
    const int n = MultiByteToWideChar(1256, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (n <= 0) return QString::fromLatin1(bytes);
    QString text(n, Qt::Uninitialized);
    MultiByteToWideChar(1256, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()), n);
    return text;
}

} // namespace suite
