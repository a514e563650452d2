/*
 * Turns a Gregorian day into its Umm al-Qura date and writes both calendars as Arabic text.
 * hijriFromGregorian looks the shifted day up in a month table read once from a built-in resource,
 * and hands days outside it to hijriFromIcu. hijriAt first picks the local date of an instant,
 * taking the next day after Maghrib when asked. The formatters join a date's parts and turn its
 * digits Arabic-Indic through arabicDigits.
 */
#include "reminder/day/HijriDate.h"

#include "common/LocaleDigits.h"
#include "common/ZoneId.h"

#include <QFile>
#include <QTimeZone>
#include <algorithm>
#include <vector>

namespace nudgewell::day {

namespace {

// Subtracted from QDate::toJulianDay to give the day numbers the table holds: 1970-01-02 becomes
// 1.
constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01

struct MonthTable {
    int firstYear = 0;
    std::vector<qint64> starts; // first day of each month, days since 1970-01-01
};

const MonthTable& monthTable()
{
    // Built on the first call and kept. Line one is firstYear, and each further non-empty line is
    // a month's first day, strictly rising. A line that fails to parse or does not rise leaves
    // starts empty. A file that cannot be opened gives firstYear 0 and no starts.
    static const MonthTable table = [] {
        MonthTable t;
        QFile f(QStringLiteral(":/nudgewell/day/hijri-months.txt"));
        if (!f.open(QIODevice::ReadOnly)) return t;
        const QList<QByteArray> lines = f.readAll().split('\n');
        bool ok = !lines.isEmpty();
        t.firstYear = ok ? lines.front().toInt(&ok) : 0;
        for (qsizetype i = 1; ok && i < lines.size(); ++i) {
            if (lines[i].isEmpty()) continue;
            const qint64 day = lines[i].toLongLong(&ok);
            if (ok && !t.starts.empty() && day <= t.starts.back()) ok = false;
            t.starts.push_back(day);
        }
        // A damaged table is no table: ICU answers instead.
        if (!ok) t.starts.clear();
        return t;
    }();
    return table;
}

} // namespace

HijriDate hijriFromGregorian(const QDate& date, int shift)
{
    if (!date.isValid()) return HijriDate();
    const QDate day = date.addDays(shift);
    const MonthTable& table = monthTable();
    const qint64 n = day.toJulianDay() - kEpochJulianDay;
    // The last entry only bounds the final month, so at least two entries are needed. A day on or
    // after the last entry goes to ICU, and so does a day before the first.
    if (table.starts.size() < 2 || n < table.starts.front() || n >= table.starts.back()) return hijriFromIcu(day);
    const auto next = std::upper_bound(table.starts.begin(), table.starts.end(), n);
    // Entry 0 is month 1 of firstYear, so index 14 gives firstYear + 1, month 3; a day four days
    // after starts[14] is day 5.
    const int index = int(next - table.starts.begin()) - 1;
    HijriDate h;
    h.year = table.firstYear + index / 12;
    h.month = index % 12 + 1;
    h.day = int(n - table.starts[index]) + 1;
    return h;
}

HijriDate hijriAt(const QDateTime& instant, const QByteArray& zone, const QDateTime& maghrib, int shift,
                  bool changeAtMaghrib)
{
    if (!instant.isValid()) return HijriDate();
    QDate local = instant.toTimeZone(suite::zoneFromId(zone)).date();
    // The user's shift is added after this move, inside hijriFromGregorian.
    if (changeAtMaghrib && maghrib.isValid() && instant >= maghrib) local = local.addDays(1);
    return hijriFromGregorian(local, shift);
}

QString arabicDigits(const QString& latin)
{
    return suite::localDigits(latin, QLocale(QLocale::Arabic, QLocale::SaudiArabia));
}

QString hijriMonthName(int month)
{
    static const char* const names[12] = {"محرم",   "صفر",   "ربيع الأول", "ربيع الآخر", "جمادى الأولى", "جمادى الآخرة",
                                          "رجب",    "شعبان", "رمضان",      "شوال",       "ذو القعدة",   "ذو الحجة"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString formatHijri(const HijriDate& d)
{
    if (!d.isValid()) return QString();
    return arabicDigits(QString::number(d.day)) + QLatin1Char(' ') + hijriMonthName(d.month) + QLatin1Char(' ')
        + arabicDigits(QString::number(d.year)) + QStringLiteral(" هـ");
}

QString isoHijri(const HijriDate& d)
{
    if (!d.isValid()) return QString();
    return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
}

QString formatGregorian(const QDate& d)
{
    if (!d.isValid()) return QString();
    static const char* const weekdays[7] = {"الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"};
    static const char* const months[12] = {"يناير",   "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
                                           "يوليو",   "أغسطس",  "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    // The weekday table starts at Monday because Qt numbers Monday 1 through Sunday 7.
    return QString::fromUtf8(weekdays[d.dayOfWeek() - 1]) + QLatin1Char(' ') + arabicDigits(QString::number(d.day()))
        + QLatin1Char(' ') + QString::fromUtf8(months[d.month() - 1]) + QLatin1Char(' ')
        + arabicDigits(QString::number(d.year()));
}

} // namespace nudgewell::day
