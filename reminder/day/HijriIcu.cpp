// The hijri date from ICU's Umm al-Qura calendar, for the days the month table does not hold.
#include "reminder/day/HijriDate.h"

#include <QDateTime>
#include <memory>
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

} // namespace nudgewell::day
