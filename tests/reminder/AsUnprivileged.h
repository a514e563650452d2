#pragma once
#include <unistd.h>

// Root ignores file permissions; the read-only cases run as an unprivileged user.
class AsUnprivileged {
public:
    explicit AsUnprivileged(bool wanted = true)
    {
        if (!wanted || geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_dropped = seteuid(65534) == 0;
        m_ok = m_dropped;
    }
    ~AsUnprivileged()
    {
        if (m_dropped && seteuid(0) != 0) qFatal("cannot return to the original user");
    }
    bool ok() const { return m_ok; }

private:
    bool m_dropped = false;
    bool m_ok = false;
};
