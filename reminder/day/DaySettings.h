#pragma once
// The settings of the Muslim day, in their own file of the data folder ("prayer.txt"), so the
// three classic settings files keep their formats. Lines "key=value" in UTF-8, written
// atomically. A missing, damaged or out-of-range value falls back to its default and is named
// in problems, so a window can tell the user.
#include "reminder/day/Location.h"
#include "reminder/day/PrayerTimes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace nudgewell::day {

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
    QString soundFile;        // chosen by the user; none ships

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
