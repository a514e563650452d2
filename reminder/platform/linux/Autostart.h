#pragma once
// The XDG autostart entry behind the log-on registration on Linux (see reminder/settings/StartUP.h).
#include <QString>
#include <QStringList>

namespace nudgewell::StartUP {
// The user's autostart folder: $XDG_CONFIG_HOME/autostart (default ~/.config/autostart).
QString autostartDir();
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

} // namespace nudgewell::StartUP
