#pragma once
// The alerts of a run of days at a place: the prayers' (before, at and after the adhan) and the
// year's occasions, each with its time, kind and Arabic text. Pure: the same list for the
// command line, a window that shows what is coming and the reminder's day watch.
//
// When they fire:
// - adhan.P at the prayer's time, when its notice or sound is on; before.P and iqama.P the
//   prayer's minutes before and after (DaySettings::beforeAt, iqamaAt).
// - friday: on Friday an hour after sunrise (three hours before Dhuhr where the sun does not
//   rise).
// - Announcements of a day, on the evening before, half an hour after Maghrib (none on an
//   evening without Maghrib): the voluntary fasts, ramadan.start before 1 Ramadan, eid.fitr
//   before 1 Shawwal, eid.adha before 10 Dhu al-Hijja.
// - imsak the chosen minutes before Fajr, iftar at Maghrib, on each day of Ramadan.
// A day's hijri date is its daytime date, Umm al-Qura moved by the user's shift. With the hijri
// day beginning at Maghrib the reminder already shows that date during the announcement; the
// day announced is the same either way.
// Fasts: at most one announcement a day, the most specific fast the settings keep: arafah, then
// ashura (9 and 10 Muharram), then the white days, then Monday or Thursday. None for a day
// of Ramadan (obligatory), 1 Shawwal or 10–13 Dhu al-Hijja (forbidden).
// Texts come from data/alerts/alerts.tsv, with Western digits: a window passes them through
// suite::localDigits.
#include "reminder/day/DaySettings.h"
#include "reminder/day/HijriDate.h"
#include "reminder/day/PrayerTimes.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace nudgewell::day {

// Alerts at one instant come in this order.
enum class AlertKind {
    Adhan,
    Before,
    Iqama,
    Friday,
    FastMonday,
    FastThursday,
    FastWhite,
    FastArafah,
    FastAshura,
    RamadanStart,
    Imsak,
    Iftar,
    EidFitr,
    EidAdha,
};

struct Alert {
    QDateTime at;              // in the place's zone
    AlertKind kind = AlertKind::Adhan;
    Prayer prayer = Prayer::Fajr; // of adhan, before and iqama
    int minutes = 0;              // of before, iqama and imsak
    QDate day;                    // the local date the alert is about (an announcement's is the next)
    HijriDate hijri;              // that date's hijri date
    QString text;

    // "adhan.fajr", "before.isha", "iqama.asr", "friday", "fast.monday", "fast.thursday",
    // "fast.white", "fast.arafah", "fast.ashura", "ramadan.start", "imsak", "iftar",
    // "eid.fitr", "eid.adha".
    QString kindKey() const;
    bool operator==(const Alert& o) const
    {
        return at == o.at && kind == o.kind && prayer == o.prayer && minutes == o.minutes && day == o.day
            && hijri == o.hijri && text == o.text;
    }
};

class PrayerAlerts {
public:
    static constexpr int kFridayAfterSunrise = 60;  // minutes
    static constexpr int kFridayBeforeDhuhr = 180;  // where there is no sunrise
    static constexpr int kEveningAfterMaghrib = 30; // minutes

    PrayerAlerts(const Location& where, const DaySettings& settings);

    // Every alert firing on the local dates first … first + days − 1, in time order.
    QList<Alert> ofDays(const QDate& first, int days) const;
    // Every alert in (from, to], in time order.
    QList<Alert> between(const QDateTime& from, const QDateTime& to) const;

    // The hijri date of a local date's daytime, as the reminder shows it.
    HijriDate hijriOf(const QDate& localDate) const;

private:
    // The alerts derived from one local date's times (some fall on the dates beside it).
    QList<Alert> derivedFrom(const QDate& localDate) const;

    Location m_where;
    DaySettings m_settings;
    CalcSettings m_calc;
};

// The text of an alert kind (fast.tasua for the 9th of Muharram) from the built-in file, with
// {prayer}, {minutes} and {date} filled in; empty for an unknown key.
QString alertText(const QString& key, Prayer prayer = Prayer::Fajr, int minutes = 0,
                  const HijriDate& date = HijriDate());
// The keys of the built-in texts file, in its order (for its check).
QStringList alertTextKeys();

} // namespace nudgewell::day
