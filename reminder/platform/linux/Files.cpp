#include "reminder/platform/Files.h"

#include "reminder/core/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nudgewell::Files {

QString userDataBase()
{
    return AppPaths::xdgDataBase(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME"));
}

RunFolder runFolder()
{
    // The session's own folder, which only this user can enter.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // One carried over from another user (su, sudo -u) cannot be written: the lock there would
    // silently hold nothing.
    const QFileInfo folder(runtime);
    if (QDir::isAbsolutePath(runtime) && folder.isDir() && folder.isWritable() && folder.ownerId() == ::getuid())
        return {runtime, QString()};
    // Every user's temporary folder: the name says whose lock it is.
    return {QDir::tempPath(), QString::number(::getuid())};
}

QByteArray readRegularFile(const QString& path, qint64 limit)
{
    // Opened without waiting (a named pipe would block until a writer came), then kept
    // only when it is a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    QByteArray bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(limit);
        qint64 got = 0;
        while (got < limit) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(limit - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        bytes.resize(got);
    }
    ::close(fd);
    return bytes;
}

} // namespace nudgewell::Files
