#pragma once
#include <QString>

// The reminder keeps everything beside its executable: the data folder "nudgewell" and
// the phrase database "nudgewell.nwd". Tests point the application directory elsewhere.
namespace AppPaths {

// The application directory as the system reports it (no trailing separator).
QString appDir();
// appDir() + "/nudgewell"
QString dataDir();
// dataDir() + "/" + name
QString dataFile(const QString& name);
// appDir() + "/nudgewell.nwd"
QString phraseDatabase();

// Empty restores the executable's directory.
void setAppDirOverride(const QString& dir);

} // namespace AppPaths
