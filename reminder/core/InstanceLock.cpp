/*
 * Finds this user's lock file and takes it without waiting. The folder comes from setDirOverride
 * when one is set, otherwise from Files::runFolder, with the user tag as part of the name.
 */
#include "reminder/core/InstanceLock.h"

#include "reminder/platform/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace nudgewell {

namespace {
QString& dirOverride()
{
    // A function-local static, so the override set by setDirOverride is seen by every later call
    // to path().
    static QString dir;
    return dir;
}
} // namespace

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

void InstanceLock::setDirOverride(const QString& dir) { dirOverride() = dir; }

QString InstanceLock::path()
{
    if (!dirOverride().isEmpty()) return dirOverride() + QStringLiteral("/nudgewell.lock");
    const Files::RunFolder folder = Files::runFolder();
    // An empty tag gives "nudgewell.lock"; a tag T gives "nudgewell-T.lock".
    const QString tag = folder.userTag.isEmpty() ? QString() : QLatin1Char('-') + folder.userTag;
    return folder.path + QStringLiteral("/nudgewell") + tag + QStringLiteral(".lock");
}

QString InstanceLock::refusalText() { return QStringLiteral("لا يمكنك تشغيل أكثر من نسخة من البرنامج"); }

bool InstanceLock::take()
{
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    m_file = std::make_unique<QLockFile>(file);
    // A lock left by a crashed instance names a process that no longer runs: taken over.
    m_file->setStaleLockTime(0);
    // A timeout of 0 makes this a single attempt with no waiting.
    if (m_file->tryLock(0)) return true;
    // Only LockFailedError means another instance holds the lock. Any other error drops the lock
    // object and returns true, so the program runs without holding a lock.
    const bool held = m_file->error() == QLockFile::LockFailedError;
    m_file.reset();
    return !held;
}

} // namespace nudgewell
