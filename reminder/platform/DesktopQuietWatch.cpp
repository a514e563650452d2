// What every platform's side of the watch shares: the sources switched one by one, and the
// reasons kept together.
#include "reminder/platform/DesktopQuietWatch.h"

namespace nudgewell {

void DesktopQuietWatch::setSources(Sources sources)
{
    for (Source s : {NotificationServer, SessionInhibitors, DoNotDisturb}) setSourceEnabled(s, sources.testFlag(s));
}

void DesktopQuietWatch::setActive(Source s, bool on)
{
    const int before = m_active;
    m_active = on ? (before | s) : (before & ~s);
    if (m_active == before) return;
    if (bool(before) != bool(m_active)) Q_EMIT quietChanged(quiet());
    Q_EMIT reasonsChanged();
}

} // namespace nudgewell
