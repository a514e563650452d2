#pragma once
// One day's prayer times from Debian's libitl, with the parameters each method's authority
// publishes. Each day's UTC offset comes from the location's IANA zone, so daylight saving
// and half-hour zones come out right.
#include "reminder/day/Location.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace nudgewell::day {

enum class Prayer { Fajr = 0, Sunrise = 1, Dhuhr = 2, Asr = 3, Maghrib = 4, Isha = 5 };
constexpr int kPrayerCount = 6;

// "الفجر", "الشروق", "الظهر", "العصر", "المغرب", "العشاء"
QString prayerName(Prayer p);

enum class Method { Mwl, Egyptian, Karachi, UmmAlQura, Isna, Kuwait, Qatar };
// In the order the settings offer them.
const QList<Method>& allMethods();
// "mwl", "egyptian", "karachi", "umm-al-qura", "isna", "kuwait", "qatar"
QString methodKey(Method m);
std::optional<Method> methodFromKey(const QString& key);
// The Arabic name shown in the settings, e.g. "رابطة العالم الإسلامي".
QString methodTitle(Method m);
// The method a country's authorities use (SA → Umm al-Qura, EG → Egyptian, …; MWL otherwise).
Method defaultMethodForCountry(const QString& countryCode);

enum class AsrRule { Shafii, Hanafi };
QString asrKey(AsrRule r); // "shafii", "hanafi"
std::optional<AsrRule> asrFromKey(const QString& key);
// The Arabic name shown in the settings.
QString asrTitle(AsrRule r);

// How Fajr and Isha are found where twilight does not end (libitl's extreme methods).
enum class HighLatitudeRule { AngleBased, SeventhOfNight, MiddleOfNight, NearestLatitude, None };
const QList<HighLatitudeRule>& allHighLatitudeRules();
QString highLatitudeKey(HighLatitudeRule r); // "angle", "seventh", "middle", "nearest", "none"
std::optional<HighLatitudeRule> highLatitudeFromKey(const QString& key);
QString highLatitudeTitle(HighLatitudeRule r);

struct CalcSettings {
    Method method = Method::Mwl;
    AsrRule asr = AsrRule::Shafii;
    HighLatitudeRule highLatitude = HighLatitudeRule::AngleBased;
    // Minutes added to each time, in Prayer order; within ±30.
    std::array<int, kPrayerCount> adjust{};
};

struct DayTimes {
    QDate date; // the local date at the location
    // The instants (UTC) of the six times; an invalid QDateTime where none exists.
    std::array<QDateTime, kPrayerCount> at;
    // True where libitl found the time through the high-latitude rule.
    std::array<bool, kPrayerCount> extreme{};

    bool isValid() const;
    QDateTime time(Prayer p) const { return at[int(p)]; }
    // "HH:mm" in the location's zone, or "--:--".
    QString clock(Prayer p, const QByteArray& zone) const;
};

// Ramadan (the month of the Umm al-Qura calendar) lengthens Umm al-Qura's Isha interval.
DayTimes computeDay(const Location& where, const CalcSettings& how, const QDate& localDate, bool ramadan);
// computeDay with Ramadan looked up from the hijri date of localDate.
DayTimes computeDay(const Location& where, const CalcSettings& how, const QDate& localDate);

} // namespace nudgewell::day
