#pragma once
// Registration of the reminder to start when the user logs on. On Windows it is a string
// value under a Run key of the registry; on a Linux desktop the same value becomes an XDG
// autostart entry named after the value in the user's autostart folder (a system-wide entry
// needs an administrator, so both root keys map to the user's session).
#include <QString>
#include <QStringList>

namespace nudgewell {

namespace StartUP {

constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

// The Run key's path; the autostart folder stands for it on Linux.
QString runKeyPath();

// Creates or replaces the value. True when the value now holds data.
bool WriteStartupValue(quint32 root, const QString& keyPath, const QString& valueName, const QString& data);
// Removes the value. True when no such value remains (also when there was none).
bool DeleteStartupValue(quint32 root, const QString& keyPath, const QString& valueName);
// Whether the value exists.
bool StartupValueExists(quint32 root, const QString& keyPath, const QString& valueName);

#ifndef Q_OS_WIN
// The user's autostart folder: $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
QString autostartDir();
// Tests point the autostart folder elsewhere; empty restores the default.
void setAutostartDirOverride(const QString& dir);
// The entry's file for a value name.
QString entryPath(const QString& valueName);

// The whole text of the autostart entry that runs the program at path; empty when the path
// cannot be written as a desktop entry's command (a line break in it).
QString desktopEntryText(const QString& valueName, const QString& programPath);
// One argument of an Exec line, quoted and escaped so that a session runs exactly that path.
QString quoteExecArgument(const QString& argument);
// The command of an entry as a desktop session reads it: the Exec value unescaped and split
// into arguments. Empty when there is no Exec key or its quoting is broken.
QStringList execArguments(const QString& entryText);
#endif

} // namespace StartUP

} // namespace nudgewell
