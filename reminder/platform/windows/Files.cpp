#include "reminder/platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shlobj.h>
#include <windows.h>

namespace nudgewell::Files {

namespace {

// The shell's answer comes as UTF-16, whatever the user's name is written in.
QString knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}

} // namespace

QString userDataBase()
{
    QString base = knownFolder(FOLDERID_RoamingAppData);
    if (base.isEmpty()) base = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    return base.isEmpty() ? QDir::homePath() : base;
}

RunFolder runFolder()
{
    // This machine's data of the user, never the profile's root; the temporary folder is the
    // user's own too.
    const QString local = knownFolder(FOLDERID_LocalAppData);
    if (!local.isEmpty()) return {local + QStringLiteral("/nudgewell"), QString()};
    return {QDir::tempPath(), QString()};
}

QByteArray readRegularFile(const QString& path, qint64 limit)
{
    if (!QFileInfo(path).isFile()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(limit);
}

} // namespace nudgewell::Files
