/*
 * Keeps one day schedule, built from the settings file and the location, and one single-shot
 * precise timer aimed at the nearer of the next event and the next prayer time. reload builds
 * everything afresh and reports the current quiet state and group. onTimer replays the events
 * between m_aimedAt and now, skipping stale ones, reads quiet and group off the clock, moves
 * m_aimedAt on and aims the timer again. Resume, clock-set and zone reports reach the same path
 * through zoneChanged and timeJumped, so m_aimedAt is the one bookmark they all share.
 */
#include "reminder/core/DayWatch.h"

#include "common/CountedNoun.h"
#include "common/LocaleDigits.h"
#include "common/ZoneId.h"
#include "reminder/core/Clock.h"
#include "reminder/platform/ClockEvents.h"

#include <QTimeZone>

namespace nudgewell {

using namespace day;

namespace {

// A notice more than this late (the machine slept through it) is not shown any more.
constexpr qint64 kStaleMs = 2 * 60 * 1000;

} // namespace

DayWatch::DayWatch(QObject* parent) : QObject(parent)
{
    m_timer = new ClockTimer(this);
    m_timer->setObjectName(QStringLiteral("dayTimer"));
    m_timer->setSingleShot(true);
    m_timer->setPrecise(true);
    connect(m_timer, &ClockTimer::timeout, this, &DayWatch::onTimer);
    // Signals sent by this first reload reach no receiver yet, so owners read quiet() and
    // clockGroup() once construction returns.
    watchClockChanges();
    reload();
}

DayWatch::~DayWatch() = default;

void DayWatch::reload()
{
    const DaySettingsFile::ReadResult read = DaySettingsFile::read();
    m_settings = read.settings;
    m_problems = read.problems;
    const std::optional<Location> where = effectiveLocation(m_settings, systemZoneId());
    // No location, no schedule: every handler below returns early on a null m_schedule.
    m_schedule.reset(where ? new DaySchedule(*where, m_settings) : nullptr);
    m_group.reset();
    m_quiet = false;
    // Starting the bookmark at now means events from before a reload are never replayed as late
    // notices.
    m_aimedAt = wallClockUtc();
    if (!m_schedule) {
        m_timer->stop();
        Q_EMIT quietChanged(false);
        Q_EMIT dayChanged();
        return;
    }
    const QDateTime now = m_aimedAt;
    m_quiet = m_schedule->quietAt(now);
    Q_EMIT quietChanged(m_quiet);
    if (m_settings.autoGroup) {
        m_group = m_schedule->groupAt(now);
        // Sent on every reload, even when the group is unchanged.
        Q_EMIT groupDue(*m_group);
    }
    Q_EMIT dayChanged();
    aim();
}

std::optional<Group> DayWatch::clockGroup() const
{
    if (!m_schedule || !m_settings.autoGroup) return std::nullopt;
    return m_group;
}

void DayWatch::aim()
{
    if (!m_schedule) return;
    const QDateTime now = wallClockUtc();
    QDateTime wake;
    if (const auto e = m_schedule->nextEvent(now)) wake = e->at;
    // The tooltip names the next prayer, so each prayer time is an event of its own.
    if (const auto p = m_schedule->nextPrayer(now); p && (!wake.isValid() || p->at < wake)) wake = p->at;
    if (!wake.isValid()) {
        m_timer->stop();
        return;
    }
    // A wake already past gives 0 and fires at once; a wake beyond three days (259,200,000 ms,
    // within int range) fires early, finds nothing due and aims again.
    const qint64 ms = qBound<qint64>(0, now.msecsTo(wake), 3LL * 24 * 3600 * 1000);
    // The extra millisecond makes the timer fire just after the event's instant rather than on it.
    m_timer->start(int(ms) + 1);
}

void DayWatch::onTimer()
{
    if (!m_schedule) return;
    const QDateTime now = wallClockUtc();
    for (const DayEvent& e : m_schedule->eventsBetween(m_aimedAt, now)) {
        // For example, an event at 12:00:00 handled at 12:03:00 is 180,000 ms late, over the
        // 120,000 limit, and is dropped.
        if (e.at.msecsTo(now) > kStaleMs) continue;
        if (e.kind == DayEvent::PreNotice) {
            Q_EMIT notice(preNoticeText(e.prayer, m_settings.noticeBefore));
        } else if (e.kind == DayEvent::Adhan) {
            if (m_settings.adhanNotice) Q_EMIT notice(adhanText(e.prayer));
            // The adhan is reported whether or not its text notice is shown.
            Q_EMIT adhan(e.prayer);
        }
    }
    // States are read off the clock, not counted from events: a jump cannot leave them wrong.
    const bool quiet = m_schedule->quietAt(now);
    if (quiet != m_quiet) {
        m_quiet = quiet;
        Q_EMIT quietChanged(quiet);
    }
    if (m_settings.autoGroup) {
        const Group g = m_schedule->groupAt(now);
        if (!m_group || *m_group != g) {
            m_group = g;
            Q_EMIT groupDue(g);
        }
    }
    // Only ever moved forward here; timeJumped is what moves it back.
    if (now > m_aimedAt) m_aimedAt = now;
    Q_EMIT dayChanged();
    aim();
}

void DayWatch::timeJumped()
{
    Q_EMIT clockJumped();
    if (!m_schedule) return;
    // Backwards, the events from now on come again; forwards, those skipped are stale.
    const QDateTime now = wallClockUtc();
    // After a backward jump the bookmark is pulled back to now; after a forward one it stays, so
    // the gap's events pass through the stale check.
    if (now < m_aimedAt) m_aimedAt = now;
    // Also re-aims the timer, which was set against the old clock.
    onTimer();
}

void DayWatch::zoneChanged()
{
    // Only a guess follows the system; a chosen city keeps its own zone.
    if (!m_settings.location) {
        reload();
        // Sent after the reload so receivers see the new schedule.
        Q_EMIT clockJumped();
    } else {
        timeJumped();
    }
}

void DayWatch::prepareForSleep(bool sleeping)
{
    // Going to sleep does nothing; waking is handled as a clock jump.
    if (!sleeping) timeJumped();
}

QString DayWatch::adhanText(Prayer p)
{
    return QStringLiteral("حان الآن وقت صلاة ") + prayerName(p);
}

QString DayWatch::preNoticeText(Prayer p, int minutes)
{
    return QStringLiteral("بقيت %1 على صلاة %2").arg(suite::localDigits(suite::countedMinutes(minutes)), prayerName(p));
}

QString DayWatch::toolTip() const
{
    QString tip = QStringLiteral("برنامج Nudgewell");
    const QDateTime now = wallClockUtc();
    if (!m_schedule) {
        // Without a schedule the date comes from the system zone's day, moved by the hijri shift
        // setting.
        tip += QLatin1Char('\n') + formatHijri(hijriFromGregorian(now.toTimeZone(systemZone()).date(), m_settings.hijriShift));
        tip += QStringLiteral("\nاختر مدينتك في الإعدادات لتظهر مواقيت الصلاة");
        return suite::localDigits(tip);
    }
    tip += QLatin1Char('\n') + formatHijri(m_schedule->hijriAt(now));
    if (const auto next = m_schedule->nextPrayer(now)) {
        // The prayer time is shown in the location's zone, not the system's.
        const QString clock = next->at.toTimeZone(suite::zoneFromId(m_schedule->location().zone)).toString(QStringLiteral("HH:mm"));
        tip += QStringLiteral("\nصلاة %1 %2").arg(prayerName(next->prayer), clock);
        if (m_schedule->location().guessed) tip += QStringLiteral(" (تقديري)");
    }
    return suite::localDigits(tip);
}

// ---- The system's reports ----

void DayWatch::watchClockChanges()
{
    auto* events = new ClockEvents(this);
    connect(events, &ClockEvents::resumed, this, [this] { prepareForSleep(false); });
    // A new zone also comes with a set clock on some systems; both are worked out again.
    connect(events, &ClockEvents::clockSet, this, &DayWatch::zoneChanged);
    connect(events, &ClockEvents::zoneMayHaveChanged, this, &DayWatch::zoneChanged);
}

} // namespace nudgewell
