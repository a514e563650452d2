#pragma once
// One reminder per user, whatever folder it runs from: an installed and a portable copy, or a
// build folder and the package, are the same user's reminder. The lock file lives in a folder of
// the user's own (Files::runFolder); a lock left by a crashed instance is taken over.
#include <QString>
#include <memory>

class QLockFile;

namespace nudgewell {

class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False while another instance of this user holds the lock. A lock that cannot be written
    // at all must not keep the program from running: true then, without holding it.
    bool take();

    // This user's lock file.
    static QString path();
    // Tests point the lock elsewhere; empty restores the user's folder.
    static void setDirOverride(const QString& dir);
    // What a second start tells the user before it ends.
    static QString refusalText();

private:
    std::unique_ptr<QLockFile> m_file;
};

} // namespace nudgewell
