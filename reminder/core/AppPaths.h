#pragma once
#include <QString>

namespace nudgewell {

// Where the reminder keeps its data folder "nudgewell" and its phrase database "nudgewell.nwd".
//
// A copy that runs from a folder of its own (the build tree, a copied portable folder) keeps them
// beside its executable. An installed copy is marked by the install step: a file "installed"
// beside the executable names the read-only defaults and the installed command. Its users cannot
// write under the install prefix, so each keeps the data in $XDG_DATA_HOME/nudgewell (default
// ~/.local/share/nudgewell), laid out from the defaults on first start and whenever a part of it
// is missing. Tests point the application directory elsewhere, which makes the copy portable.
namespace AppPaths {

// Marker file written beside an installed executable. Lines "key=value": "defaults" (the
// shipped data, absolute or relative to the executable's folder) and "command" (what starts
// the program from a desktop session, e.g. /usr/bin/nudgewell).
inline constexpr const char* kInstalledMarker = "installed";

struct Layout {
    bool installed = false;
    QString programDir;  // the executable's folder
    QString dataHome;    // holds "nudgewell/" and "nudgewell.nwd"
    QString defaultsDir; // installed only: the shipped data, laid out as dataHome
    QString command;     // installed only: the command on the system's path

    // programDir as the system reports it; userDataBase the folder that holds each user's data.
    static Layout resolveIn(const QString& programDir, const QString& userDataBase);
    // The same under the XDG rules, from $XDG_DATA_HOME and $HOME.
    static Layout resolve(const QString& programDir, const QString& xdgDataHome, const QString& home);
    // Copies each default missing from dataHome (folders included), writable by the user: the
    // folder "nudgewell" and "nudgewell.nwd", never anything else the defaults' folder holds.
    // Existing files, damaged or not, are left alone. True when nothing was missing afterwards.
    bool layOutUserData() const;
};

// $XDG_DATA_HOME when it is absolute, else home + "/.local/share".
QString xdgDataBase(const QString& xdgDataHome, const QString& home);

// The layout of this process (resolved once).
const Layout& layout();

// The folder that holds the data folder and the phrase database: the executable's folder for a
// portable copy, the user's data folder for an installed one (no trailing separator).
QString appDir();
// The executable's folder.
QString programDir();
// appDir() + "/nudgewell"
QString dataDir();
// dataDir() + "/" + name
QString dataFile(const QString& name);
// appDir() + "/nudgewell.nwd"
QString phraseDatabase();
// What a log-on entry runs: the installed command, which survives package upgrades, or
// programDir() + "/" + executableName for a portable copy.
QString startupCommand(const QString& executableName);

// Before the first window: an installed copy lays out the user's data. True when there is
// nothing to do or all of it is in place.
bool prepareUserData();

// Empty restores the executable's directory. An override is a portable copy.
void setAppDirOverride(const QString& dir);

} // namespace AppPaths

} // namespace nudgewell
