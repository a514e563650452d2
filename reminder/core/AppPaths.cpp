/*
 * Works out, once per process, where the program and its user data live. Layout::resolveIn reads
 * the marker file beside the executable: without one the copy is portable and its data sits beside
 * the program; with one the data moves under the user's data base plus "/nudgewell", and the
 * marker's "defaults" and "command" lines are recorded. Every path accessor first checks the
 * override that setAppDirOverride stores, and a non-empty override replaces both folders and makes
 * the copy behave as portable. prepareUserData then fills in the installed user's data from the
 * defaults.
 */
#include "reminder/core/AppPaths.h"

#include "reminder/platform/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace nudgewell {

namespace {
// A function-local static avoids depending on the order in which statics in other files are
// initialised; empty means no override.
QString& overrideDir()
{
    static QString dir;
    return dir;
}

// Keeps a lone "/" as the root: "/data//" becomes "/data", and "/" stays "/".
QString withoutTrailingSlash(QString d)
{
    while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) d.chop(1);
    return d;
}
} // namespace

namespace AppPaths {

QString xdgDataBase(const QString& xdgDataHome, const QString& home)
{
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
    if (QDir::isAbsolutePath(xdgDataHome)) return xdgDataHome;
    return (home.isEmpty() ? QDir::homePath() : home) + QStringLiteral("/.local/share");
}

Layout Layout::resolve(const QString& programDir, const QString& xdgDataHome, const QString& home)
{
    return resolveIn(programDir, xdgDataBase(xdgDataHome, home));
}

Layout Layout::resolveIn(const QString& programDir, const QString& userDataBase)
{
    Layout l;
    l.programDir = withoutTrailingSlash(programDir);
    l.dataHome = l.programDir;
    QFile marker(l.programDir + QLatin1Char('/') + QLatin1String(kInstalledMarker));
    // No readable marker means a portable copy, whose data home is the program folder itself.
    if (!marker.open(QIODevice::ReadOnly)) return l;

    l.installed = true;
    for (const QByteArray& raw : marker.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' and lines that begin with '=', which would give an empty key.
        if (eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A relative path resolves against the program folder: "../share/nw" from "/opt/nw/bin"
        // gives "/opt/nw/share/nw". An empty value leaves defaultsDir empty, and layOutUserData
        // then reports false.
        if (key == QLatin1String("defaults") && !value.isEmpty())
            l.defaultsDir = QDir::cleanPath(QDir(l.programDir).absoluteFilePath(value));
        else if (key == QLatin1String("command"))
            l.command = value;
    }
    l.dataHome = withoutTrailingSlash(userDataBase) + QStringLiteral("/nudgewell");
    return l;
}

bool Layout::layOutUserData() const
{
    if (!installed) return true;
    // The data home is created even when the defaults cannot be found, though the result is still
    // false then.
    bool complete = QDir().mkpath(dataHome);
    if (defaultsDir.isEmpty()) return false;
    const QDir from(defaultsDir);
    if (!from.exists()) return false;
    // The user's data and nothing else, even where the defaults share a folder with the program.
    QStringList sources;
    for (const QString& name : {QStringLiteral("nudgewell"), QStringLiteral("nudgewell.nwd")}) {
        const QFileInfo top(from.filePath(name));
        if (!top.exists()) continue;
        sources << top.filePath();
        if (!top.isDir()) continue;
        QDirIterator it(top.filePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) sources << it.next();
    }
    for (const QString& path : std::as_const(sources)) {
        const QFileInfo source(path);
        const QString target = dataHome + QLatin1Char('/') + from.relativeFilePath(path);
        if (source.isDir()) {
            // mkpath runs before the test of complete, so every folder is tried even after an
            // earlier failure.
            complete = QDir().mkpath(target) && complete;
        } else if (!QFileInfo::exists(target)) {
            // The copy keeps the defaults' read-only mode; the user must be able to change it.
            const bool copied = QFile::copy(source.filePath(), target)
                && QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            complete = copied && complete;
        }
    }
    return complete;
}

const Layout& layout()
{
    static const Layout l = Layout::resolveIn(QCoreApplication::applicationDirPath(), Files::userDataBase());
    return l;
}

QString appDir()
{
    if (!overrideDir().isEmpty()) return overrideDir();
    return layout().dataHome;
}

QString programDir()
{
    if (!overrideDir().isEmpty()) return overrideDir();
    return layout().programDir;
}

QString dataDir() { return appDir() + QStringLiteral("/nudgewell"); }
QString dataFile(const QString& name) { return dataDir() + QLatin1Char('/') + name; }
QString phraseDatabase() { return appDir() + QStringLiteral("/nudgewell.nwd"); }

QString startupCommand(const QString& executableName)
{
    // The recorded command is used only without an override, since an override makes the copy
    // portable.
    if (overrideDir().isEmpty() && layout().installed && !layout().command.isEmpty()) return layout().command;
    return programDir() + QLatin1Char('/') + executableName + QStringLiteral(SUITE_EXE_SUFFIX);
}

bool prepareUserData()
{
    if (!overrideDir().isEmpty()) return true;
    return layout().layOutUserData();
}

void setAppDirOverride(const QString& dir) { overrideDir() = withoutTrailingSlash(dir); }

} // namespace AppPaths

} // namespace nudgewell
