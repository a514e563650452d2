#include "reminder/info/NetAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace nudgewell::netaccess {
namespace {

QString& dirOverride()
{
    static QString dir;
    return dir;
}

} // namespace

QString moduleFileName() { return QStringLiteral("nudgewell-net.so"); }

void setModuleDir(const QString& dir) { dirOverride() = dir; }

Api* api()
{
    // Kept loaded once found: Qt's network classes keep global state. A failure is tried
    // again at the next check.
    static Api* loaded = nullptr;
    static QString loadedFrom;
    const QString dir = dirOverride().isEmpty() ? QCoreApplication::applicationDirPath() : dirOverride();
    if (loaded && dir == loadedFrom) return loaded;
    QLibrary lib(QDir(dir).filePath(moduleFileName()));
    const auto entry = reinterpret_cast<NudgewellNetEntry>(lib.resolve("nudgewell_net_api"));
    if (!entry) {
        qWarning("network module: %s", qPrintable(lib.errorString()));
        return nullptr;
    }
    loaded = entry();
    loadedFrom = dir;
    return loaded;
}

} // namespace nudgewell::netaccess
