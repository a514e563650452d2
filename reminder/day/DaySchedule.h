#pragma once
// The day's events, worked out from the prayer times and the day settings: which adhkar group
// is in force, when reminders keep quiet, when a notice is due. Pure: every question takes the
// instant it is asked about, so tests and the program's single timer ask the same way.
#include "reminder/day/DaySettings.h"
#include "reminder/day/HijriDate.h"
#include "reminder/day/PrayerTimes.h"

#include <QDateTime>
#include <QHash>
#include <optional>

namespace nudgewell::day {

enum class Group { BuiltIn = 1, Morning = 2, Evening = 3 };

struct DayEvent {
    enum Kind {
        GroupChange, // group: the group from now on
        QuietStart,  // prayer: the adhan it is quiet for
        QuietEnd,
        PreNotice,   // prayer: minutes before its adhan
        Adhan,       // prayer
        NewDay,      // local midnight or Maghrib: the date shown changes
    };
    QDateTime at; // UTC
    Kind kind = NewDay;
    Prayer prayer = Prayer::Fajr;
    Group group = Group::BuiltIn;

    bool operator==(const DayEvent& o) const
    {
        return at == o.at && kind == o.kind && prayer == o.prayer && group == o.group;
    }
};

class DaySchedule {
public:
    DaySchedule(const Location& where, const DaySettings& settings);

    const Location& location() const { return m_where; }
    const DaySettings& settings() const { return m_settings; }

    // The times of a local date at the location (kept once computed).
    const DayTimes& times(const QDate& localDate) const;
    // The location's local date at an instant.
    QDate localDate(const QDateTime& instant) const;

    // The group in force at an instant (only meaningful with autoGroup).
    Group groupAt(const QDateTime& instant) const;
    // True while reminders keep quiet for a prayer (false unless quiet is on).
    bool quietAt(const QDateTime& instant) const;
    // The next of Fajr, Dhuhr, Asr, Maghrib and Isha strictly after the instant.
    struct Next {
        Prayer prayer = Prayer::Fajr;
        QDateTime at;
    };
    std::optional<Next> nextPrayer(const QDateTime& instant) const;
    HijriDate hijriAt(const QDateTime& instant) const;

    // The first event strictly after the instant, of those the settings ask for (group
    // changes only with autoGroup, quiet bounds only with quiet, notices only when on; NewDay
    // always). Events at one instant come in the order of DayEvent::Kind.
    std::optional<DayEvent> nextEvent(const QDateTime& instant) const;
    // Every event in (from, to], in time order.
    QList<DayEvent> eventsBetween(const QDateTime& from, const QDateTime& to) const;

private:
    QList<DayEvent> eventsOfDay(const QDate& localDate) const;

    Location m_where;
    DaySettings m_settings;
    CalcSettings m_calc;
    mutable QHash<QDate, DayTimes> m_times;
};

} // namespace nudgewell::day
