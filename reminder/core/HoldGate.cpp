/*
 * Keeps a bitmask of the reasons that hold reminders and reports each real change through
 * changed(), plus clearScreen() when a full-screen window or the desktop's quiet begins. The
 * snooze is one of those reasons: snoozeUntil stores its end in UTC and aims a single-shot precise
 * timer at it. The timer's timeout and outside calls to recheck both either end the snooze or aim
 * the timer again. describe() reads the same bits and the snooze end to build the tooltip text.
 */
#include "reminder/core/HoldGate.h"

#include "common/LocaleDigits.h"
#include "reminder/core/Clock.h"

#include <QTimeZone>

namespace nudgewell {

HoldGate::HoldGate(QObject* parent) : QObject(parent)
{
    m_snoozeTimer = new ClockTimer(this);
    m_snoozeTimer->setObjectName(QStringLiteral("snoozeTimer"));
    m_snoozeTimer->setSingleShot(true);
    m_snoozeTimer->setPrecise(true);
    connect(m_snoozeTimer, &ClockTimer::timeout, this, &HoldGate::recheck);
}

void HoldGate::set(Reason reason, bool held)
{
    // Comparing before and after makes a repeated set (holding a reason already held, or releasing
    // one not held) a no-op with no signals.
    const int before = m_reasons;
    if (held) m_reasons |= reason;
    else m_reasons &= ~reason;
    if (before == m_reasons) return;
    // Only the start of these two reasons clears the screen; their end, and any change to
    // PrayerQuiet or Snoozed, does not.
    if (held && (reason == FullScreen || reason == DesktopQuiet)) Q_EMIT clearScreen();
    // Sent for every change of the reasons, so the tooltip follows them too.
    Q_EMIT changed(m_reasons != 0);
}

void HoldGate::snoozeUntil(const QDateTime& utc)
{
    m_snoozeEnd = utc.toUTC();
    // An end already reached, including a null or past instant, ends the snooze at once instead of
    // starting the timer.
    if (m_snoozeEnd <= wallClockUtc()) {
        endSnooze();
        return;
    }
    aimSnooze();
    // set() would see no change for a snooze that is already running and would stay silent, so
    // changed() is sent here directly.
    if (holds(Snoozed)) Q_EMIT changed(true); // a new end: the tooltip follows
    else set(Snoozed, true);
}

// The product is taken in 64 bits, so a large minute count cannot overflow int; for example, 90
// minutes becomes 5400 seconds.
void HoldGate::snoozeFor(int minutes) { snoozeUntil(wallClockUtc().addSecs(qint64(minutes) * 60)); }

void HoldGate::snoozeUntilTomorrow()
{
    const QTimeZone zone = systemZone();
    const QDate today = wallClockUtc().toTimeZone(zone).date();
    // Midnight at the start of tomorrow's date, taken in the system zone and not in UTC.
    snoozeUntil(QDateTime(today.addDays(1), QTime(0, 0), zone));
}

void HoldGate::endSnooze()
{
    m_snoozeTimer->stop();
    m_snoozeEnd = QDateTime();
    set(Snoozed, false);
}

void HoldGate::recheck()
{
    // Guards against a timeout or an outside call that arrives after the snooze has already ended.
    if (!holds(Snoozed)) return;
    if (wallClockUtc() >= m_snoozeEnd) endSnooze();
    else aimSnooze();
}

void HoldGate::aimSnooze()
{
    // One timer to the end; a monotonic timer stands still while the machine sleeps, so the
    // system's report of a resume (recheck) ends an overdue snooze.
    const qint64 ms = qBound<qint64>(0, wallClockUtc().msecsTo(m_snoozeEnd), 7LL * 24 * 3600 * 1000);
    m_snoozeTimer->start(int(ms) + 1);
}

QString HoldGate::describe() const
{
    QStringList lines;
    if (holds(Snoozed)) {
        const QTimeZone zone = systemZone();
        const QDateTime local = m_snoozeEnd.toTimeZone(zone);
        // When the end falls on another local date than today, the time gets a leading word before
        // it goes into the line.
        const bool today = local.date() == wallClockUtc().toTimeZone(zone).date();
        QString until = suite::localDigits(local.toString(QStringLiteral("HH:mm")));
        if (!today) until = QStringLiteral("الغد ") + until;
        lines << QStringLiteral("التذكير متوقف مؤقتاً حتى ") + until;
    }
    if (holds(FullScreen)) lines << QStringLiteral("التذكير متوقف ما دامت نافذة تملأ الشاشة");
    if (holds(DesktopQuiet)) lines << QStringLiteral("التذكير متوقف بطلب سطح المكتب (عدم الإزعاج)");
    if (holds(PrayerQuiet)) lines << QStringLiteral("التذكير متوقف وقت الصلاة");
    return lines.join(QLatin1Char('\n'));
}

} // namespace nudgewell
