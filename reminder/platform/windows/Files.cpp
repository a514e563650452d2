#include "reminder/platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <shlobj.h>
#include <windows.h>

namespace nudgewell::Files {

QString userDataBase()
{
    // The shell's answer comes as UTF-16, whatever the user's name is written in.
    PWSTR path = nullptr;
    QString base;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)))
        base = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    if (base.isEmpty()) base = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    return base.isEmpty() ? QDir::homePath() : base;
}

QByteArray readRegularFile(const QString& path, qint64 limit)
{
    if (!QFileInfo(path).isFile()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(limit);
}

} // namespace nudgewell::Files
