#pragma once
#include <QtGlobal>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

// Root ignores file permissions; the read-only cases run as an unprivileged user. Windows has no
// such permissions on folders to refuse with, so those cases do not run there (ok() is false).
class AsUnprivileged {
public:
    explicit AsUnprivileged(bool wanted = true)
    {
#ifdef Q_OS_UNIX
        if (!wanted || geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_dropped = seteuid(65534) == 0;
        m_ok = m_dropped;
#else
        m_ok = !wanted;
#endif
    }
    ~AsUnprivileged()
    {
#ifdef Q_OS_UNIX
        if (m_dropped && seteuid(0) != 0) qFatal("cannot return to the original user");
#endif
    }
    bool ok() const { return m_ok; }

private:
    bool m_dropped = false;
    bool m_ok = false;
};
