#pragma once
// The settings of the Muslim day, in their own file of the data folder ("prayer.txt"), so the
// three classic settings files keep their formats. Lines "key=value" in UTF-8, written
// atomically. A missing, damaged or out-of-range value falls back to its default and is named
// in problems, so a window can tell the user.
//
// The alerts' keys, per prayer P in fajr, dhuhr, asr, maghrib, isha: notice.P and sound.P
// (true/false, each with the global notice.adhan and sound), notice.before.P (minutes, written
// only when the prayer has its own; else notice.before counts) and iqama.P (minutes). Then
// occasion.friday, .monday, .thursday, .white, .arafah, .ashura, .ramadan, .eid; imsak (minutes);
// sound.volume, sound.file.fajr, sound.held. The global keys are written as held, so a window
// that sets prayers through setNoticeAt/setSoundAt keeps them "on if any prayer has it", and an
// older version reading the file sounds and notices wherever any prayer does.
// A key this version added, missing from a file (an older version's), reads as that version
// behaved: every prayer's switches on under the global ones, no iqama notice, no occasions,
// full volume, and the adhan silent while reminders are held. A new user (no file) gets the
// defaults below.
#include "reminder/day/Location.h"
#include "reminder/day/PrayerTimes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace nudgewell::day {

// The five prayers an alert follows, in the order of the day (no sunrise).
constexpr int kAlertPrayerCount = 5;
constexpr std::array<Prayer, kAlertPrayerCount> kAlertPrayers = {Prayer::Fajr, Prayer::Dhuhr, Prayer::Asr,
                                                                 Prayer::Maghrib, Prayer::Isha};
// 0…4 in kAlertPrayers, −1 for sunrise.
int alertIndex(Prayer p);
// "fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha": the words of the keys and alert kinds.
QString prayerKey(Prayer p);

// One prayer's own alerts. The switches are refinements of the global ones (adhanNotice,
// adhanSound): a notice is due when both are on, so a file or a window that knows only the
// global switches keeps its meaning.
struct PrayerAlert {
    bool notice = true;
    bool sound = true;
    std::optional<int> before; // minutes (0…60, 0: none); none: the global noticeBefore
    int iqama = 15;            // minutes after the adhan (0…60, 0: none)
    bool operator==(const PrayerAlert& o) const
    {
        return notice == o.notice && sound == o.sound && before == o.before && iqama == o.iqama;
    }
};

// The year's occasions, each announced once (see PrayerAlerts).
struct Occasions {
    bool friday = true;
    bool monday = true;   // voluntary fasts
    bool thursday = true;
    bool white = true;    // 13, 14, 15 of each hijri month
    bool arafah = true;
    bool ashura = true;   // 9 and 10 Muharram
    bool ramadan = true;  // its start, imsak and iftar
    bool eids = true;
    bool operator==(const Occasions& o) const
    {
        return friday == o.friday && monday == o.monday && thursday == o.thursday && white == o.white
            && arafah == o.arafah && ashura == o.ashura && ramadan == o.ramadan && eids == o.eids;
    }
    static Occasions none() { return {false, false, false, false, false, false, false, false}; }
};

struct DaySettings {
    // The location the user confirmed; none until then (the system zone's guess is used).
    std::optional<Location> location;
    // Empty: the method of the location's country.
    std::optional<Method> method;
    AsrRule asr = AsrRule::Shafii;
    HighLatitudeRule highLatitude = HighLatitudeRule::AngleBased;
    std::array<int, kPrayerCount> adjust{}; // −30…30 minutes each

    int hijriShift = 0;           // −2…2 days
    bool hijriAtMaghrib = false;  // the hijri day begins at Maghrib

    // The adhkar group follows the clock: morning from Fajr to Dhuhr, evening from Asr to
    // Isha, the built-in group otherwise; each bound moved by its minutes (−120…120).
    bool autoGroup = false;
    int morningStart = 0; // from Fajr
    int morningEnd = 0;   // from Dhuhr
    int eveningStart = 0; // from Asr
    int eveningEnd = 0;   // from Isha

    // No reminder from quietBefore minutes before each adhan until quietAfter after (0…60).
    bool quiet = false;
    int quietBefore = 0;
    int quietAfter = 15;

    bool adhanNotice = false; // a popup at each adhan
    int noticeBefore = 0;     // a popup this many minutes before (0: none; up to 60)
    bool adhanSound = false;  // a sound at each adhan
    QString soundFile;        // the adhan; empty: the one shipped with the program
    QString fajrSoundFile;    // Fajr's adhan; empty: the shipped Fajr adhan
    int volume = 80;          // 0…100
    // The adhan sounds even while reminders are held: an adhan is no reminder.
    bool soundWhileHeld = true;

    // In kAlertPrayers order; iqama 20 after Fajr, 10 after Maghrib, 15 after the others.
    std::array<PrayerAlert, kAlertPrayerCount> prayerAlerts = defaultPrayerAlerts();
    Occasions occasions;
    int imsakBefore = 10; // minutes before Fajr in Ramadan (0: no imsak notice; up to 60)

    static std::array<PrayerAlert, kAlertPrayerCount> defaultPrayerAlerts();

    // What is in force for one prayer (false or 0 for sunrise). The notices before the adhan
    // and at the iqama go with the prayer's notice, as the notice before always has.
    bool noticeAt(Prayer p) const;
    bool soundAt(Prayer p) const;
    int beforeAt(Prayer p) const; // 0 unless noticeAt
    int iqamaAt(Prayer p) const;  // 0 unless noticeAt
    // Setting one prayer keeps the global switch "on if any prayer has it", and all-off leaves
    // every prayer's own switch on so that turning the global one on again means every prayer.
    void setNoticeAt(Prayer p, bool on);
    void setSoundAt(Prayer p, bool on);

    // The method in force: the chosen one, else the default of the location's country.
    Method effectiveMethod(const Location& where) const;
    CalcSettings calcSettings(const Location& where) const;

    bool operator==(const DaySettings& o) const;
};

namespace DaySettingsFile {

// dataFile("prayer.txt") of the reminder's data folder.
QString path();

struct ReadResult {
    DaySettings settings;
    // Arabic descriptions of the values that fell back to their defaults; empty when the
    // file is missing (a new user) or wholly sound.
    QStringList problems;
};
ReadResult parse(const QByteArray& bytes);
ReadResult read(const QString& path = path());

QByteArray format(const DaySettings& s);
// Atomic: the old file stays whole when the write fails. False when nothing was written.
bool write(const DaySettings& s, const QString& path = path());

} // namespace DaySettingsFile

// The location in force: the confirmed one, else the guess from the system zone (marked as a
// guess), else none.
std::optional<Location> effectiveLocation(const DaySettings& s, const QByteArray& systemZoneId);

} // namespace nudgewell::day
