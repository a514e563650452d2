// On a Linux desktop the log-on registration is an XDG autostart entry in the user's folder.
#include "reminder/settings/StartUP.h"

#include "reminder/platform/linux/Autostart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace nudgewell {

namespace StartUP {

// Only a string here; nothing in this file reads it.
QString runKeyPath() { return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run"); }

QString caption() { return QStringLiteral("التشغيل مع بداية الجلسة"); }

namespace {

// An empty value means no override, so autostartDir falls back to the XDG location.
QString& overrideDir()
{
    static QString dir;
    return dir;
}

// A value name becomes a file name: nothing in it may lead out of the folder.
QString safeFileName(const QString& valueName)
{
    QString name;
    // For example, "a/b" becomes "a_b", and a NUL becomes an underscore as well.
    for (QChar c : valueName) name += (c == QLatin1Char('/') || c == QChar(0)) ? QLatin1Char('_') : c;
    // An underscore goes in front, so "" becomes "_" and ".." becomes "_..", and neither can name
    // the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_") + name;
    return name;
}

// Escapes a desktop-file string value (backslash and control characters).
QString escapeValue(const QString& s)
{
    QString out;
    // No line break reaches here, because desktopEntryText turns them into spaces in the name and
    // refuses them in the program path.
    for (QChar c : s) {
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
        else out += c;
    }
    return out;
}

QString unescapeValue(const QString& s)
{
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // A lone backslash at the end is kept as it is.
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        if (n == QLatin1Char('s')) out += QLatin1Char(' ');
        else if (n == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (n == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (n == QLatin1Char('\\')) out += QLatin1Char('\\');
        else out += QLatin1Char('\\') + n;
    }
    return out;
}

} // namespace

QString autostartDir()
{
    if (!overrideDir().isEmpty()) return overrideDir();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored; with XDG_CONFIG_HOME=/x the result is
    // /x/autostart.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

void setAutostartDirOverride(const QString& dir) { overrideDir() = dir; }

QString entryPath(const QString& valueName)
{
    // For example, "Nudge/well" gives <dir>/Nudge_well.desktop.
    return autostartDir() + QLatin1Char('/') + safeFileName(valueName) + QStringLiteral(".desktop");
}

QString quoteExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        // These four characters get a backslash. A path a\b becomes "a\\b" here, and escapeValue
        // doubles it again to "a\\\\b"; execArguments undoes both steps in turn.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%')) quoted += QLatin1Char('%'); // field codes: a literal percent is doubled
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString desktopEntryText(const QString& valueName, const QString& programPath)
{
    // A line break would end the Exec line early, so an empty text comes back, and
    // WriteStartupValue takes it as failure.
    if (programPath.contains(QLatin1Char('\n')) || programPath.contains(QLatin1Char('\r'))) return QString();
    QString name = valueName;
    name.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=تشغيل %1 مع بداية الجلسة\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapeValue(name), escapeValue(quoteExecArgument(programPath)));
}

QStringList execArguments(const QString& entryText)
{
    QString exec;
    bool found = false;
    bool inMain = false;
    for (const QString& raw : entryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only keys in the [Desktop Entry] group count; an Exec key in any other group is
            // skipped.
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inMain && line.startsWith(QLatin1String("Exec="))) {
            exec = unescapeValue(line.mid(5));
            found = true;
            break;
        }
    }
    // An entry without an Exec key, or one whose quote never closes, gives an empty list.
    if (!found) return {};

    QStringList args;
    QString current;
    bool inQuotes = false, haveArg = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            // Inside quotes a backslash takes the next character literally, so \" adds a quote to
            // the argument.
            if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                current += exec[++i];
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('%') && i + 1 < exec.size() && exec[i + 1] == QLatin1Char('%')) {
                current += c;
                ++i;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (haveArg) args << current;
            current.clear();
            haveArg = false;
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            haveArg = true;
        } else if (c == QLatin1Char('%') && i + 1 < exec.size()) {
            if (exec[i + 1] == QLatin1Char('%')) current += c; // other field codes expand to nothing here
            ++i;
            // Only %% makes an argument; a lone %f outside quotes adds nothing, and no empty
            // argument appears.
            haveArg = haveArg || exec[i] == QLatin1Char('%');
        } else {
            current += c;
            haveArg = true;
        }
    }
    if (inQuotes) return {};
    if (haveArg) args << current;
    return args;
}

// The flag and the key path are ignored. QSaveFile writes to a temporary file and replaces the
// entry only on commit, so a failed write leaves the old entry in place.
bool WriteStartupValue(quint32, const QString&, const QString& valueName, const QString& data)
{
    const QString text = desktopEntryText(valueName, data);
    if (text.isEmpty()) return false;
    if (!QDir().mkpath(autostartDir())) return false;
    QSaveFile file(entryPath(valueName));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

bool DeleteStartupValue(quint32, const QString&, const QString& valueName)
{
    const QString path = entryPath(valueName);
    // A missing entry already counts as removed.
    if (!QFile::exists(path)) return true;
    return QFile::remove(path);
}

bool StartupValueExists(quint32, const QString&, const QString& valueName)
{
    // Only the file's presence is checked; its contents are not read.
    return QFile::exists(entryPath(valueName));
}

} // namespace StartUP

} // namespace nudgewell
