#include "reminder/day/HijriDate.h"

#include <QFile>
#include <QTimeZone>
#include <algorithm>
#include <memory>
#include <vector>
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace nudgewell::day {

namespace {

// Building an ICU calendar costs far more than a conversion, and a year of prayer times asks
// for one per day; one per thread keeps the threads apart.
icu::Calendar* ummAlQura()
{
    thread_local std::unique_ptr<icu::Calendar> calendar = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> c(icu::Calendar::createInstance(
            *icu::TimeZone::getGMT(), icu::Locale("en@calendar=islamic-umalqura"), status));
        if (U_FAILURE(status)) c.reset();
        return c;
    }();
    return calendar.get();
}

constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01

struct MonthTable {
    int firstYear = 0;
    std::vector<qint64> starts; // first day of each month, days since 1970-01-01
};

const MonthTable& monthTable()
{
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

HijriDate hijriFromIcu(const QDate& day)
{
    HijriDate h;
    icu::Calendar* cal = ummAlQura();
    if (!day.isValid() || !cal) return h;
    UErrorCode status = U_ZERO_ERROR;
    // Noon UTC stays inside the same civil day whatever ICU does with the day's start.
    cal->setTime(UDate(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch()), status);
    const int year = cal->get(UCAL_EXTENDED_YEAR, status);
    const int month = cal->get(UCAL_MONTH, status) + 1;
    const int dayOfMonth = cal->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return h;
    h.year = year;
    h.month = month;
    h.day = dayOfMonth;
    return h;
}

HijriDate hijriFromGregorian(const QDate& date, int shift)
{
    if (!date.isValid()) return HijriDate();
    const QDate day = date.addDays(shift);
    const MonthTable& table = monthTable();
    const qint64 n = day.toJulianDay() - kEpochJulianDay;
    if (table.starts.size() < 2 || n < table.starts.front() || n >= table.starts.back()) return hijriFromIcu(day);
    const auto next = std::upper_bound(table.starts.begin(), table.starts.end(), n);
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
    QDate local = instant.toTimeZone(QTimeZone(zone)).date();
    if (changeAtMaghrib && maghrib.isValid() && instant >= maghrib) local = local.addDays(1);
    return hijriFromGregorian(local, shift);
}

QString arabicDigits(const QString& latin)
{
    QString out = latin;
    for (QChar& c : out)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QChar(0x0660 + (c.unicode() - '0'));
    return out;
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
    return QString::fromUtf8(weekdays[d.dayOfWeek() - 1]) + QLatin1Char(' ') + arabicDigits(QString::number(d.day()))
        + QLatin1Char(' ') + QString::fromUtf8(months[d.month() - 1]) + QLatin1Char(' ')
        + arabicDigits(QString::number(d.year()));
}

} // namespace nudgewell::day
