#include "reminder/day/PrayerTimes.h"

#include "reminder/day/HijriDate.h"

#include "common/ZoneId.h"

#include <QTimeZone>
#include <cmath>
#include <utility>
#include <itl/astro.h>
#include <itl/prayer.h>

namespace nudgewell::day {

QString prayerName(Prayer p)
{
    switch (p) {
    case Prayer::Fajr: return QStringLiteral("الفجر");
    case Prayer::Sunrise: return QStringLiteral("الشروق");
    case Prayer::Dhuhr: return QStringLiteral("الظهر");
    case Prayer::Asr: return QStringLiteral("العصر");
    case Prayer::Maghrib: return QStringLiteral("المغرب");
    case Prayer::Isha: return QStringLiteral("العشاء");
    }
    return QString();
}

const QList<Method>& allMethods()
{
    static const QList<Method> all{Method::UmmAlQura, Method::Mwl,    Method::Egyptian, Method::Karachi,
                                   Method::Isna,      Method::Kuwait, Method::Qatar};
    return all;
}

QString methodKey(Method m)
{
    switch (m) {
    case Method::Mwl: return QStringLiteral("mwl");
    case Method::Egyptian: return QStringLiteral("egyptian");
    case Method::Karachi: return QStringLiteral("karachi");
    case Method::UmmAlQura: return QStringLiteral("umm-al-qura");
    case Method::Isna: return QStringLiteral("isna");
    case Method::Kuwait: return QStringLiteral("kuwait");
    case Method::Qatar: return QStringLiteral("qatar");
    }
    return QString();
}

std::optional<Method> methodFromKey(const QString& key)
{
    for (Method m : allMethods())
        if (methodKey(m) == key) return m;
    return std::nullopt;
}

QString methodTitle(Method m)
{
    switch (m) {
    case Method::Mwl: return QStringLiteral("رابطة العالم الإسلامي");
    case Method::Egyptian: return QStringLiteral("الهيئة المصرية العامة للمساحة");
    case Method::Karachi: return QStringLiteral("جامعة العلوم الإسلامية بكراتشي");
    case Method::UmmAlQura: return QStringLiteral("تقويم أم القرى، مكة المكرمة");
    case Method::Isna: return QStringLiteral("الجمعية الإسلامية لأمريكا الشمالية");
    case Method::Kuwait: return QStringLiteral("وزارة الأوقاف الكويتية");
    case Method::Qatar: return QStringLiteral("وزارة الأوقاف القطرية");
    }
    return QString();
}

Method defaultMethodForCountry(const QString& countryCode)
{
    const QString c = countryCode.trimmed().toUpper();
    if (c == QLatin1String("SA") || c == QLatin1String("YE")) return Method::UmmAlQura;
    static const QStringList egyptian{QStringLiteral("EG"), QStringLiteral("SD"), QStringLiteral("LY"),
                                      QStringLiteral("SY"), QStringLiteral("LB"), QStringLiteral("IQ"),
                                      QStringLiteral("JO"), QStringLiteral("PS"), QStringLiteral("MY")};
    if (egyptian.contains(c)) return Method::Egyptian;
    static const QStringList karachi{QStringLiteral("PK"), QStringLiteral("IN"), QStringLiteral("BD"),
                                     QStringLiteral("AF")};
    if (karachi.contains(c)) return Method::Karachi;
    if (c == QLatin1String("US") || c == QLatin1String("CA")) return Method::Isna;
    if (c == QLatin1String("KW")) return Method::Kuwait;
    if (c == QLatin1String("QA")) return Method::Qatar;
    return Method::Mwl;
}

QString asrKey(AsrRule r) { return r == AsrRule::Hanafi ? QStringLiteral("hanafi") : QStringLiteral("shafii"); }

std::optional<AsrRule> asrFromKey(const QString& key)
{
    if (key == QLatin1String("shafii")) return AsrRule::Shafii;
    if (key == QLatin1String("hanafi")) return AsrRule::Hanafi;
    return std::nullopt;
}

QString asrTitle(AsrRule r)
{
    return r == AsrRule::Hanafi ? QStringLiteral("الحنفي (ظل مثلين)")
                                : QStringLiteral("الجمهور: الشافعي والمالكي والحنبلي (ظل مثل)");
}

const QList<HighLatitudeRule>& allHighLatitudeRules()
{
    static const QList<HighLatitudeRule> all{HighLatitudeRule::AngleBased, HighLatitudeRule::SeventhOfNight,
                                             HighLatitudeRule::MiddleOfNight, HighLatitudeRule::NearestLatitude,
                                             HighLatitudeRule::None};
    return all;
}

QString highLatitudeKey(HighLatitudeRule r)
{
    switch (r) {
    case HighLatitudeRule::AngleBased: return QStringLiteral("angle");
    case HighLatitudeRule::SeventhOfNight: return QStringLiteral("seventh");
    case HighLatitudeRule::MiddleOfNight: return QStringLiteral("middle");
    case HighLatitudeRule::NearestLatitude: return QStringLiteral("nearest");
    case HighLatitudeRule::None: return QStringLiteral("none");
    }
    return QString();
}

std::optional<HighLatitudeRule> highLatitudeFromKey(const QString& key)
{
    for (HighLatitudeRule r : allHighLatitudeRules())
        if (highLatitudeKey(r) == key) return r;
    return std::nullopt;
}

QString highLatitudeTitle(HighLatitudeRule r)
{
    switch (r) {
    case HighLatitudeRule::AngleBased: return QStringLiteral("جزء من الليل بنسبة زاوية الفجر والعشاء");
    case HighLatitudeRule::SeventhOfNight: return QStringLiteral("سُبع الليل");
    case HighLatitudeRule::MiddleOfNight: return QStringLiteral("منتصف الليل");
    case HighLatitudeRule::NearestLatitude: return QStringLiteral("أقرب خط عرض معتدل (٤٨٫٥ درجة)");
    case HighLatitudeRule::None: return QStringLiteral("بلا تقدير: يبقى الوقت الذي لا يقع فارغاً");
    }
    return QString();
}

bool DayTimes::isValid() const { return date.isValid() && at[int(Prayer::Dhuhr)].isValid(); }

QString DayTimes::clock(Prayer p, const QByteArray& zone) const
{
    const QDateTime t = at[int(p)];
    if (!t.isValid()) return QStringLiteral("--:--");
    const QTime local = t.toTimeZone(suite::zoneFromId(zone)).time();
    return QString::asprintf("%02d:%02d", local.hour(), local.minute());
}

namespace {

constexpr double kDay = 86400;

bool missing(const ::Prayer& p) { return p.hour == 99; }

double seconds(const ::Prayer& p) { return p.hour * 3600.0 + p.minute * 60.0 + p.second; }

// libitl works the sun out at the terrestrial time of the day's start (its julian day plus
// its delta T) but counts the times from that instant as if it were universal time, so every
// time comes out delta T early; the library's own delta T is read back and added.
double deltaTSeconds(const ::Date& day)
{
    ::Date d = day;
    return (getJulianDay(&d, 0) - (QDate(day.year, day.month, day.day).toJulianDay() - 0.5)) * kDay;
}

// The sun's topocentric declination (degrees) at an instant, from libitl's own ephemeris.
double declinationAt(const ::Location& loc, const QDate& localDate, double utcSeconds)
{
    ::Date d{localDate.day(), localDate.month(), localDate.year()};
    ::Location ut = loc;
    ut.gmtDiff = 0;
    Astro cache{};
    Astro top{};
    getAstroValuesByDay(getJulianDay(&d, 0) + utcSeconds / kDay, &ut, &cache, &top);
    return top.dec[1];
}

::Prayer fromSeconds(double s)
{
    const int at = int(std::fmod(std::fmod(s, kDay) + kDay, kDay));
    return ::Prayer{at / 3600, at / 60 % 60, at % 60, 1};
}

// The authorities' parameters, set one by one over libitl's neutral defaults so that no
// preset of the library's own can slip in.
::Method libitlMethod(const CalcSettings& how, bool ramadan)
{
    ::Method m;
    getMethod(0, &m);
    int dhuhrMinutes = 1; // the methods that publish Dhuhr a minute after the transit
    switch (how.method) {
    case Method::Mwl: m.fajrAng = 18; m.ishaaAng = 17; break;
    case Method::Egyptian: m.fajrAng = 19.5; m.ishaaAng = 17.5; break;
    case Method::Karachi: m.fajrAng = 18; m.ishaaAng = 18; break;
    case Method::Isna: m.fajrAng = 15; m.ishaaAng = 15; break;
    case Method::UmmAlQura:
        m.fajrAng = 18.5;
        m.ishaaAng = 0;
        m.ishaaInv = ramadan ? 120 : 90;
        dhuhrMinutes = 0;
        break;
    case Method::Kuwait: m.fajrAng = 18; m.ishaaAng = 17.5; dhuhrMinutes = 0; break;
    case Method::Qatar: m.fajrAng = 18; m.ishaaAng = 0; m.ishaaInv = 90; dhuhrMinutes = 0; break;
    }
    m.mathhab = how.asr == AsrRule::Hanafi ? 2 : 1;
    // libitl's times run early by its own delta T (see deltaTSeconds), so the nearest minute is
    // taken after that is put right.
    m.round = 0;
    m.extreme = 0;
    // libitl would otherwise replace Fajr and Isha above 55° even where they exist.
    m.extremeLat = 90;
    m.nearestLat = 48.5;
    m.offset = 1;
    for (int i = 0; i < kPrayerCount; ++i) m.offList[i] = how.adjust[i];
    m.offList[int(Prayer::Dhuhr)] += dhuhrMinutes;
    return m;
}

} // namespace

DayTimes computeDay(const Location& where, const CalcSettings& how, const QDate& localDate, bool ramadan)
{
    DayTimes out;
    out.date = localDate;
    if (!localDate.isValid() || !where.isValid()) return out;

    // The offset in force at local noon: DST days and half-hour zones come out right, and the
    // library's own daylight-saving switch stays off.
    const QTimeZone tz = suite::zoneFromId(where.zone);
    const int offsetSeconds = tz.offsetFromUtc(QDateTime(localDate, QTime(12, 0), tz));

    ::Location loc{};
    loc.degreeLat = where.latitude;
    loc.degreeLong = where.longitude;
    loc.gmtDiff = offsetSeconds / 3600.0;
    loc.dst = 0;
    loc.seaLevel = 0;
    loc.pressure = 1010;
    loc.temperature = 10;
    ::Date date{localDate.day(), localDate.month(), localDate.year()};

    ::Method m = libitlMethod(how, ramadan);
    ::Prayer pt[kPrayerCount];
    getPrayerTimes(&loc, &m, &date, pt);

    const int fajr = int(Prayer::Fajr), sunrise = int(Prayer::Sunrise), maghrib = int(Prayer::Maghrib),
              isha = int(Prayer::Isha);
    const bool ishaByAngle = m.ishaaInv == 0;
    const bool twilightMissing = missing(pt[fajr]) || (ishaByAngle && missing(pt[isha]));
    const bool nightKnown = !missing(pt[sunrise]) && !missing(pt[maghrib]);
    if (twilightMissing && nightKnown) {
        // A night share of Fajr and Isha, each counted from sunrise and sunset back and forth.
        std::optional<std::pair<double, double>> shares;
        switch (how.highLatitude) {
        case HighLatitudeRule::AngleBased:
        case HighLatitudeRule::SeventhOfNight: {
            ::Method ex = m;
            ex.extreme = how.highLatitude == HighLatitudeRule::AngleBased ? 15 : 7;
            ::Prayer byRule[kPrayerCount];
            getPrayerTimes(&loc, &ex, &date, byRule);
            for (int i : {fajr, isha})
                if (byRule[i].isExtreme && (i == fajr || ishaByAngle)) pt[i] = byRule[i];
            break;
        }
        case HighLatitudeRule::MiddleOfNight:
            // libitl's half-night rule measures from the wrong origin, so the middle is
            // worked out here.
            shares = std::make_pair(0.5, 0.5);
            break;
        case HighLatitudeRule::NearestLatitude: {
            // The shares of the night that Fajr and Isha take at 48.5°: libitl's own
            // nearest-latitude rule takes that latitude's clock times, which can fall after
            // the real sunrise.
            ::Location nearer = loc;
            nearer.degreeLat = where.latitude < 0 ? -48.5 : 48.5;
            ::Method plain = m;
            plain.offset = 0;
            plain.round = 0;
            ::Prayer n[kPrayerCount];
            getPrayerTimes(&nearer, &plain, &date, n);
            auto hours = [](const ::Prayer& p) { return p.hour + p.minute / 60.0 + p.second / 3600.0; };
            if (!missing(n[fajr]) && !missing(n[sunrise]) && !missing(n[maghrib]) && !missing(n[isha])) {
                const double night = std::fmod(hours(n[sunrise]) - hours(n[maghrib]) + 48, 24);
                const double fajrShare = std::fmod(hours(n[sunrise]) - hours(n[fajr]) + 48, 24) / night;
                const double ishaShare = std::fmod(hours(n[isha]) - hours(n[maghrib]) + 48, 24) / night;
                shares = std::make_pair(fajrShare, ishaShare);
            }
            break;
        }
        case HighLatitudeRule::None: break;
        }
        if (shares) {
            const double set = seconds(pt[maghrib]) - m.offList[maghrib] * 60;
            const double rise = seconds(pt[sunrise]) - m.offList[sunrise] * 60;
            const double night = std::fmod(rise - set + 2 * kDay, kDay);
            if (missing(pt[fajr])) pt[fajr] = fromSeconds(rise - shares->first * night + m.offList[fajr] * 60);
            if (ishaByAngle && missing(pt[isha]))
                pt[isha] = fromSeconds(set + shares->second * night + m.offList[isha] * 60);
        }
    }

    // libitl gives local clock times folded into 0…24 h; each is put back on its side of Dhuhr
    // and counted in seconds from 0h UTC of the local date, with the offset it was worked out
    // with.
    std::array<double, kPrayerCount> utc;
    const double dhuhr = seconds(pt[int(Prayer::Dhuhr)]);
    for (int i = 0; i < kPrayerCount; ++i) {
        double at = seconds(pt[i]);
        if (i < int(Prayer::Dhuhr) && at > dhuhr) at -= kDay;
        if (i > int(Prayer::Dhuhr) && at < dhuhr) at += kDay;
        utc[i] = at - offsetSeconds + deltaTSeconds(date);
    }

    // libitl takes the sun's declination at the start of the day for Fajr, Asr and Isha, which
    // puts Asr and Isha up to three minutes out around the equinoxes and near the end of
    // twilight. Started a minute before each first estimate instead, it gives that prayer's
    // hour angle (its distance from that frame's transit) with the declination of the moment,
    // which is then laid off from the day's own transit.
    ::Method plain = m;
    plain.offset = 0;
    auto hourAngle = [&](double aroundUtc, int i) -> std::optional<double> {
        const QDateTime start = QDateTime(localDate, QTime(0, 0), Qt::UTC).addSecs(qint64(std::floor(aroundUtc)) - 60);
        ::Location frame = loc;
        frame.gmtDiff = -start.time().msecsSinceStartOfDay() / 3600000.0;
        const QDate d = start.date();
        ::Date day{d.day(), d.month(), d.year()};
        ::Prayer p[kPrayerCount];
        getPrayerTimes(&frame, &plain, &day, p);
        if (missing(p[i])) return std::nullopt;
        const double apart = seconds(p[i]) - seconds(p[int(Prayer::Dhuhr)]);
        return std::fmod((i == fajr ? -apart : apart) + 2 * kDay, kDay);
    };
    const double transitUtc = utc[int(Prayer::Dhuhr)] - m.offList[int(Prayer::Dhuhr)] * 60;
    for (int i : {fajr, isha}) {
        if (missing(pt[i]) || pt[i].isExtreme || (i == isha && !ishaByAngle)) continue;
        if (const auto h = hourAngle(utc[i], i))
            utc[i] = transitUtc + (i == fajr ? -*h : *h) + m.offList[i] * 60;
    }
    // Asr: the shadow the noon shadow grows by is fixed by the declination at the transit,
    // the hour angle that reaches it by the declination at Asr itself; libitl takes one
    // declination of the day's start for both, which also finds an Asr in the polar night.
    pt[int(Prayer::Asr)].hour = 99;
    {
        const double rad = M_PI / 180;
        const double lat = where.latitude * rad;
        const double noonDec = declinationAt(loc, localDate, transitUtc) * rad;
        const double altitude = std::atan(1 / (m.mathhab + std::tan(std::abs(lat - noonDec))));
        double at = transitUtc + 3 * 3600;
        for (int pass = 0; pass < 2 && altitude > 0; ++pass) {
            const double dec = declinationAt(loc, localDate, at) * rad;
            const double c = (std::sin(altitude) - std::sin(lat) * std::sin(dec)) / (std::cos(lat) * std::cos(dec));
            if (c < -1 || c > 1) break;
            at = transitUtc + std::acos(c) / rad / 15 * 3600;
            if (pass == 1) {
                pt[int(Prayer::Asr)] = fromSeconds(0);
                pt[int(Prayer::Asr)].isExtreme = 0;
                utc[int(Prayer::Asr)] = at + m.offList[int(Prayer::Asr)] * 60;
            }
        }
    }

    const QDateTime midnightUtc(localDate, QTime(0, 0), Qt::UTC);
    for (int i = 0; i < kPrayerCount; ++i) {
        if (missing(pt[i])) continue;
        const qint64 minute = qint64(std::floor(utc[i] / 60 + 0.5));
        out.at[i] = midnightUtc.addSecs(minute * 60);
        out.extreme[i] = pt[i].isExtreme != 0;
    }
    return out;
}

DayTimes computeDay(const Location& where, const CalcSettings& how, const QDate& localDate)
{
    // Only Umm al-Qura's Isha depends on the month, so the others skip the calendar.
    const bool ramadan = how.method == Method::UmmAlQura && hijriFromGregorian(localDate).month == 9;
    return computeDay(where, how, localDate, ramadan);
}

} // namespace nudgewell::day
