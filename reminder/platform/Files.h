#pragma once
// Where a user's data lives, and reading a settings file that may be anything the user put there.
#include <QByteArray>
#include <QString>

namespace nudgewell::Files {

// The folder under which each user keeps the data of an installed copy: $XDG_DATA_HOME
// (default ~/.local/share) on Linux, the roaming application data (%APPDATA%) on Windows.
QString userDataBase();

// Where a running program of this user marks itself (the single-instance lock): a folder of the
// user's own on this machine, and, where the folder is shared with other users, a tag that makes
// the file's name the user's.
struct RunFolder {
    QString path;
    QString userTag;
};
// $XDG_RUNTIME_DIR on Linux, else the temporary folder tagged with the user's id; the local
// application data (%LOCALAPPDATA%\nudgewell) on Windows, else the user's temporary folder.
RunFolder runFolder();

// At most limit bytes of a regular file; empty for anything else (a named pipe, a folder) or
// on any failure. Never waits for a writer.
QByteArray readRegularFile(const QString& path, qint64 limit);

} // namespace nudgewell::Files
