/*
 * Runs each ClockTimer either on a QTimer it creates when first needed, or as an entry in the
 * installed ManualClock's list; which one is chosen again at every start. ManualClock counts
 * virtual milliseconds and fires due timers in order of due time, breaking ties by a sequence
 * number given at each arming. A wall-clock offset maps that count onto UTC. ManualZone replaces a
 * global zone id and restores the previous one when destroyed. wallClockUtc, systemZone and
 * systemZoneId read these globals and fall back to the system.
 */
#include "reminder/core/Clock.h"

#include "common/ZoneId.h"

#include <QList>
#include <QTimeZone>
#include <QTimer>

namespace nudgewell {

namespace {
ManualClock* g_clock = nullptr;
QByteArray g_zone; // a ManualZone's; empty: the system's
}

ClockTimer::ClockTimer(QObject* parent) : QObject(parent) {}

ClockTimer::~ClockTimer()
{
    // The clock it waits on, which need not be the newest one when a test nests two.
    if (m_clock) m_clock->remove(this);
}

void ClockTimer::setInterval(int ms)
{
    // A running QTimer takes the new interval at once; a manual timer takes it only when it is
    // next started.
    m_interval = qMax(0, ms);
    if (m_timer) m_timer->setInterval(m_interval);
}

void ClockTimer::start(int ms)
{
    setInterval(ms);
    start();
}

void ClockTimer::start()
{
    m_active = true;
    // Decided at start, so a timer started before a ManualClock existed keeps running on its
    // QTimer.
    if (g_clock) {
        if (m_clock && m_clock != g_clock) m_clock->remove(this);
        g_clock->add(this);
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &ClockTimer::fire);
    }
    m_timer->setSingleShot(m_singleShot);
    m_timer->setTimerType(m_precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_timer->start(m_interval);
}

void ClockTimer::stop()
{
    m_active = false;
    if (m_timer) m_timer->stop();
    if (m_clock) m_clock->remove(this);
}

void ClockTimer::fire()
{
    // A repeating timer stays active between firings.
    if (m_singleShot) m_active = false;
    Q_EMIT timeout();
}

QDateTime wallClockUtc()
{
    if (g_clock) return g_clock->wallClock();
    return QDateTime::currentDateTimeUtc();
}

QTimeZone systemZone()
{
    if (g_zone.isEmpty()) return QTimeZone::systemTimeZone();
    return suite::zoneFromId(g_zone);
}

QByteArray systemZoneId()
{
    if (g_zone.isEmpty()) return QTimeZone::systemTimeZoneId();
    return g_zone;
}

ManualZone::ManualZone(const QByteArray& ianaId) : m_previous(g_zone) { set(ianaId); }

ManualZone::~ManualZone() { g_zone = m_previous; }

void ManualZone::set(const QByteArray& ianaId) { g_zone = ianaId; }

ManualClock::ManualClock()
{
    g_clock = this;
    m_wallOffset = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
}

void ManualClock::setWallClock(const QDateTime& utc) { m_wallOffset = utc.toMSecsSinceEpoch() - m_now; }

QDateTime ManualClock::wallClock() const { return QDateTime::fromMSecsSinceEpoch(m_now + m_wallOffset, Qt::UTC); }

ManualClock::~ManualClock()
{
    // Detaches every waiting timer, so that a later stop or destructor does not reach this clock.
    for (ClockTimer* t : m_timers) {
        t->m_active = false;
        t->m_clock = nullptr;
    }
    if (g_clock == this) g_clock = nullptr;
}

ManualClock* ManualClock::current() { return g_clock; }

void ManualClock::add(ClockTimer* t)
{
    // Starting again restarts the timer, with a fresh due time and order.
    m_timers.removeAll(t);
    // A zero interval would fire for ever at one instant; a millisecond keeps time moving.
    t->m_due = m_now + qMax(1, t->m_interval);
    t->m_order = ++m_sequence;
    t->m_clock = this;
    m_timers.append(t);
}

void ManualClock::remove(ClockTimer* t)
{
    m_timers.removeAll(t);
    if (t->m_clock == this) t->m_clock = nullptr;
}

ClockTimer* ManualClock::nextDue() const
{
    ClockTimer* best = nullptr;
    for (ClockTimer* t : m_timers) {
        if (!best || t->m_due < best->m_due || (t->m_due == best->m_due && t->m_order < best->m_order))
            best = t;
    }
    return best;
}

void ManualClock::fireTimer(ClockTimer* t)
{
    m_now = qMax(m_now, t->m_due);
    // A single shot leaves the list before its handler runs, so the handler can start it again; a
    // repeating timer is rescheduled first, so a stop inside the handler removes it.
    if (t->m_singleShot) {
        remove(t);
    } else {
        t->m_due = m_now + qMax(1, t->m_interval);
        t->m_order = ++m_sequence;
    }
    t->fire();
}

void ManualClock::advance(qint64 ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        ClockTimer* t = nextDue();
        // Example: at now 1000, advance(500) with a 100 ms repeating timer due at 1100 fires it at
        // 1100, 1200, 1300, 1400 and 1500, then leaves now at 1500.
        if (!t || t->m_due > end) break;
        fireTimer(t);
    }
    m_now = end;
}

bool ManualClock::fireNext()
{
    ClockTimer* t = nextDue();
    if (!t) return false;
    fireTimer(t);
    return true;
}

} // namespace nudgewell
