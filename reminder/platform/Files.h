#pragma once
// Where a user's data lives, and reading a settings file that may be anything the user put there.
#include <QByteArray>
#include <QString>

namespace nudgewell::Files {

// The folder under which each user keeps the data of an installed copy: $XDG_DATA_HOME
// (default ~/.local/share) on Linux, the roaming application data (%APPDATA%) on Windows.
QString userDataBase();

// At most limit bytes of a regular file; empty for anything else (a named pipe, a folder) or
// on any failure. Never waits for a writer.
QByteArray readRegularFile(const QString& path, qint64 limit);

} // namespace nudgewell::Files
