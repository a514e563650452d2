/*
 * Repeating timer over a count of seconds or minutes, restarted from zero by every rearm and
 * silent while off.
 */
#include "reminder/core/ExtraTimer.h"

#include "reminder/core/Clock.h"

namespace nudgewell {

ExtraTimer::ExtraTimer(QObject* parent) : QObject(parent), m_timer(new ClockTimer(this))
{
    connect(m_timer, &ClockTimer::timeout, this, [this] {
        if (m_enabled) Q_EMIT Tick();
    });
}

ExtraTimer::~ExtraTimer() = default;

void ExtraTimer::setEnabled(bool on)
{
    m_enabled = on;
    rearm();
}

void ExtraTimer::setUnit(int unit)
{
    // Any value other than Minutes counts as Seconds.
    const int u = unit == Minutes ? Minutes : Seconds;
    // An unchanged unit leaves a running interval alone.
    if (u == m_unit) return;
    m_unit = u;
    if (m_enabled) rearm();
}

void ExtraTimer::setCount(int count)
{
    m_count = count;
    if (m_enabled) rearm();
}

qint64 ExtraTimer::intervalMs() const
{
    if (m_count <= 0) return 0;
    // Worked in 64 bits: 59 minutes gives 3,540,000 ms.
    return qint64(m_count) * (m_unit == Minutes ? 60000 : 1000);
}

void ExtraTimer::rearm()
{
    // Stopping first means off, or a count of 0, leaves nothing running.
    m_timer->stop();
    const qint64 ms = intervalMs();
    // A count beyond what one timer can hold never comes due in practice; cap it.
    if (m_enabled && ms > 0) m_timer->start(int(qMin<qint64>(ms, 0x7fffffff)));
}

} // namespace nudgewell
