#include "reminder/core/AppPaths.h"

#include <QCoreApplication>

namespace {
QString& overrideDir()
{
    static QString dir;
    return dir;
}
} // namespace

namespace AppPaths {

QString appDir()
{
    if (!overrideDir().isEmpty()) return overrideDir();
    // Asked every second (option.txt is re-read that often); the answer looks at the
    // executable on disk each time, yet cannot change while the program runs.
    static QString dir;
    if (dir.isEmpty()) dir = QCoreApplication::applicationDirPath();
    return dir;
}

QString dataDir() { return appDir() + QStringLiteral("/nudgewell"); }
QString dataFile(const QString& name) { return dataDir() + QLatin1Char('/') + name; }
QString phraseDatabase() { return appDir() + QStringLiteral("/nudgewell.nwd"); }

void setAppDirOverride(const QString& dir)
{
    QString d = dir;
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) d.chop(1);
    overrideDir() = d;
}

} // namespace AppPaths
