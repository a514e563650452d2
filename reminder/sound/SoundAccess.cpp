#include "reminder/sound/SoundAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace nudgewell::soundaccess {
namespace {

QString& dirOverride()
{
    static QString dir;
    return dir;
}

Api*& apiOverride()
{
    static Api* api = nullptr;
    return api;
}

} // namespace

QString moduleFileName() { return QStringLiteral("nudgewell-sound.so"); }

void setApiOverride(Api* api) { apiOverride() = api; }

void setModuleDir(const QString& dir) { dirOverride() = dir; }

Api* api()
{
    if (apiOverride()) return apiOverride();
    // Kept loaded once found: the audio stack keeps threads and global state.
    static Api* loaded = nullptr;
    static QString loadedFrom;
    const QString dir = dirOverride().isEmpty() ? QCoreApplication::applicationDirPath() : dirOverride();
    if (loaded && dir == loadedFrom) return loaded;
    QLibrary lib(QDir(dir).filePath(moduleFileName()));
    const auto entry = reinterpret_cast<NudgewellSoundEntry>(lib.resolve("nudgewell_sound_api"));
    if (!entry) {
        qWarning("sound module: %s", qPrintable(lib.errorString()));
        return nullptr;
    }
    loaded = entry();
    loadedFrom = dir;
    return loaded;
}

} // namespace nudgewell::soundaccess
