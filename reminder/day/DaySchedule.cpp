/*
 * Answers questions about a location's prayer day from one instant. Each query turns the instant
 * into the location's local date, then reads the prayer times of that date and its neighbours
 * through times(), which computes a date once and keeps it in a small cache. groupAt, quietAt and
 * nextPrayer scan neighbouring dates' prayers in day order. eventsOfDay lists one date's timed
 * events, eventsBetween gathers several dates' events into a window and sorts them, and nextEvent
 * takes the first of a three-day window. An invalid time, such as a prayer missing far north, adds
 * no window and no event.
 */
#include "reminder/day/DaySchedule.h"

#include "common/ZoneId.h"

#include <QTimeZone>
#include <algorithm>

namespace nudgewell::day {

namespace {

// The prayers in the order of the day, without sunrise, so sunrise is never a quiet bound, an
// event or a next prayer.
constexpr Prayer kPrayers[] = {Prayer::Fajr, Prayer::Dhuhr, Prayer::Asr, Prayer::Maghrib, Prayer::Isha};

// An invalid time stays invalid rather than shifted, so every window built on a missing prayer
// stays empty; Fajr 04:30 with morningStart 15 gives 04:45.
QDateTime plusMinutes(const QDateTime& t, int minutes) { return t.isValid() ? t.addSecs(qint64(minutes) * 60) : t; }

bool within(const QDateTime& instant, const QDateTime& from, const QDateTime& to)
{
    // Half-open, so an instant equal to the end already belongs to what follows; false when either
    // bound is missing.
    return from.isValid() && to.isValid() && from <= instant && instant < to;
}

} // namespace

DaySchedule::DaySchedule(const Location& where, const DaySettings& settings)
    : m_where(where), m_settings(settings), m_calc(settings.calcSettings(where))
{
}

// The cache is mutable so const queries can fill it; the reference returned points into it, so a
// caller finishes with it before calling times() again.
const DayTimes& DaySchedule::times(const QDate& localDate) const
{
    auto it = m_times.find(localDate);
    if (it == m_times.end()) {
        // A long-running program asks about a handful of days; old ones need not stay.
        if (m_times.size() > 16) m_times.clear();
        it = m_times.insert(localDate, computeDay(m_where, m_calc, localDate));
    }
    return *it;
}

QDate DaySchedule::localDate(const QDateTime& instant) const
{
    return instant.toTimeZone(suite::zoneFromId(m_where.zone)).date();
}

Group DaySchedule::groupAt(const QDateTime& instant) const
{
    const QDate today = localDate(instant);
    // An evening that runs past midnight (Isha late in a northern summer) belongs to the day
    // it began on.
    for (const QDate& d : {today.addDays(-1), today}) {
        // Yesterday is tried before today, and each date's morning window before its evening one,
        // so an evening running past midnight still reports Evening.
        const DayTimes& t = times(d);
        if (within(instant, plusMinutes(t.time(Prayer::Fajr), m_settings.morningStart),
                   plusMinutes(t.time(Prayer::Dhuhr), m_settings.morningEnd)))
            return Group::Morning;
        if (within(instant, plusMinutes(t.time(Prayer::Asr), m_settings.eveningStart),
                   plusMinutes(t.time(Prayer::Isha), m_settings.eveningEnd)))
            return Group::Evening;
    }
    // Outside every morning and evening window of both dates.
    return Group::BuiltIn;
}

bool DaySchedule::quietAt(const QDateTime& instant) const
{
    if (!m_settings.quiet) return false;
    const QDate today = localDate(instant);
    // Three dates because the quiet before tomorrow's Fajr can begin tonight, and the quiet after
    // yesterday's Isha can run past midnight.
    for (const QDate& d : {today.addDays(-1), today, today.addDays(1)}) {
        const DayTimes& t = times(d);
        for (Prayer p : kPrayers) {
            const QDateTime at = t.time(p);
            if (within(instant, plusMinutes(at, -m_settings.quietBefore), plusMinutes(at, m_settings.quietAfter)))
                return true;
        }
    }
    return false;
}

std::optional<DaySchedule::Next> DaySchedule::nextPrayer(const QDateTime& instant) const
{
    const QDate today = localDate(instant);
    // Two days ahead: far north a prayer may be missing for a day.
    for (const QDate& d : {today.addDays(-1), today, today.addDays(1), today.addDays(2)}) {
        const DayTimes& t = times(d);
        for (Prayer p : kPrayers) {
            const QDateTime at = t.time(p);
            if (at.isValid() && at > instant) return Next{p, at};
        }
    }
    return std::nullopt;
}

HijriDate DaySchedule::hijriAt(const QDateTime& instant) const
{
    // The Maghrib of the instant's local date is passed so that, with hijriAtMaghrib, the hijri
    // day can turn at sunset.
    return day::hijriAt(instant, m_where.zone, times(localDate(instant)).time(Prayer::Maghrib),
                        m_settings.hijriShift, m_settings.hijriAtMaghrib);
}

QList<DayEvent> DaySchedule::eventsOfDay(const QDate& localDate) const
{
    QList<DayEvent> out;
    const DayTimes& t = times(localDate);
    // The prayer and group arguments default to Fajr and BuiltIn for events that carry neither; an
    // invalid time adds nothing; times are stored in UTC.
    auto add = [&out](const QDateTime& at, DayEvent::Kind kind, Prayer prayer = Prayer::Fajr,
                      Group group = Group::BuiltIn) {
        if (at.isValid()) out.append(DayEvent{at.toUTC(), kind, prayer, group});
    };

    // Local midnight in the location's zone, the NewDay every date has.
    const QDateTime midnight(localDate, QTime(0, 0), suite::zoneFromId(m_where.zone));
    add(midnight, DayEvent::NewDay);
    if (m_settings.hijriAtMaghrib) add(t.time(Prayer::Maghrib), DayEvent::NewDay, Prayer::Maghrib);

    // Four switches: Morning at Fajr+morningStart, back to BuiltIn at Dhuhr+morningEnd, Evening at
    // Asr+eveningStart, BuiltIn at Isha+eveningEnd; Asr 15:40 with eveningStart −10 turns Evening
    // at 15:30.
    if (m_settings.autoGroup) {
        add(plusMinutes(t.time(Prayer::Fajr), m_settings.morningStart), DayEvent::GroupChange, Prayer::Fajr,
            Group::Morning);
        add(plusMinutes(t.time(Prayer::Dhuhr), m_settings.morningEnd), DayEvent::GroupChange, Prayer::Dhuhr,
            Group::BuiltIn);
        add(plusMinutes(t.time(Prayer::Asr), m_settings.eveningStart), DayEvent::GroupChange, Prayer::Asr,
            Group::Evening);
        add(plusMinutes(t.time(Prayer::Isha), m_settings.eveningEnd), DayEvent::GroupChange, Prayer::Isha,
            Group::BuiltIn);
    }
    for (Prayer p : kPrayers) {
        const QDateTime at = t.time(p);
        // With both margins zero the quiet window is empty, so no bound events are added.
        if (m_settings.quiet && (m_settings.quietBefore > 0 || m_settings.quietAfter > 0)) {
            add(plusMinutes(at, -m_settings.quietBefore), DayEvent::QuietStart, p);
            add(plusMinutes(at, m_settings.quietAfter), DayEvent::QuietEnd, p);
        }
        // beforeAt is 0 unless the prayer's notice is in force, so a pre-notice only follows a
        // prayer that notifies.
        if (const int before = m_settings.beforeAt(p); before > 0)
            add(plusMinutes(at, -before), DayEvent::PreNotice, p);
        if (m_settings.noticeAt(p) || m_settings.soundAt(p)) add(at, DayEvent::Adhan, p);
    }
    return out;
}

QList<DayEvent> DaySchedule::eventsBetween(const QDateTime& from, const QDateTime& to) const
{
    QList<DayEvent> out;
    // An empty or reversed window gives no events.
    if (!(from < to)) return out;
    // Events of a day can fall on the neighbouring dates (offsets, quiet before Fajr).
    for (QDate d = localDate(from).addDays(-1); d <= localDate(to).addDays(1); d = d.addDays(1)) {
        for (const DayEvent& e : eventsOfDay(d))
            if (from < e.at && e.at <= to) out.append(e);
    }
    // Stable, so events with the same time and kind keep the order of their dates and of their
    // adding.
    std::stable_sort(out.begin(), out.end(), [](const DayEvent& a, const DayEvent& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.kind < b.kind;
    });
    return out;
}

std::optional<DayEvent> DaySchedule::nextEvent(const QDateTime& instant) const
{
    // Local midnight comes every day, so three days always hold one.
    const QList<DayEvent> events = eventsBetween(instant, instant.addDays(3));
    if (events.isEmpty()) return std::nullopt;
    return events.first();
}

} // namespace nudgewell::day
