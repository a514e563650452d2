#pragma once
// Registration of the reminder to start when the user logs on. On Windows it is a string
// value under a Run key of the registry, holding the quoted path of the executable; on a Linux
// desktop the same value becomes an XDG autostart entry named after the value in the user's
// autostart folder (a system-wide entry needs an administrator, so both root keys map to the
// user's session). Each platform's side is in reminder/platform/<platform>/StartUP.cpp.
#include <QString>
#include <QStringList>

namespace nudgewell {

namespace StartUP {

constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;
constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u;

// The Run key's path; the autostart folder stands for it on Linux.
QString runKeyPath();

// The caption of the settings' check box, naming what starts the program on this platform.
QString caption();

// Creates or replaces the value. True when the value now holds data.
bool WriteStartupValue(quint32 root, const QString& keyPath, const QString& valueName, const QString& data);
// Removes the value. True when no such value remains (also when there was none).
bool DeleteStartupValue(quint32 root, const QString& keyPath, const QString& valueName);
// Whether the value exists.
bool StartupValueExists(quint32 root, const QString& keyPath, const QString& valueName);

// Tests keep their registrations away from the user's: on Linux the autostart folder becomes
// dir; on Windows runKeyPath() becomes a key of its own, named after dir. Empty restores both.
void setAutostartDirOverride(const QString& dir);

} // namespace StartUP

} // namespace nudgewell
