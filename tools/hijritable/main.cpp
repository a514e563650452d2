// hijri_table OUT.txt
//
// The first day of each month of ICU's Umm al-Qura calendar, from 1 Muharram of the first
// year ICU has observed months for to 1 Muharram of the year after its last:
//   line 1: the first hijri year
//   then one line a month: its first day as days since 1970-01-01 (UTC)
// Every month start is read back through ICU before it is written.
#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFirstYear = 1300; // ICU's table of observed months starts here
constexpr int kLastYear = 1600;  // and ends with this year
constexpr double kDayMs = 86400000.0;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: hijri_table OUT.txt\n");
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(icu::Calendar::createInstance(
        *icu::TimeZone::getGMT(), icu::Locale("en@calendar=islamic-umalqura"), status));
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "hijri_table: no Umm al-Qura calendar: %s\n", u_errorName(status));
        return 1;
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "%d\n", kFirstYear);
    long previous = 0;
    for (int year = kFirstYear; year <= kLastYear + 1; ++year) {
        for (int month = 0; month < 12; ++month) {
            cal->clear();
            cal->set(UCAL_EXTENDED_YEAR, year);
            cal->set(UCAL_MONTH, month);
            cal->set(UCAL_DATE, 1);
            const double ms = cal->getTime(status);
            const long day = long(std::floor(ms / kDayMs));
            // Read back at noon: the day must be the first of that very month.
            cal->setTime((double(day) + 0.5) * kDayMs, status);
            const bool same = cal->get(UCAL_EXTENDED_YEAR, status) == year && cal->get(UCAL_MONTH, status) == month
                && cal->get(UCAL_DATE, status) == 1;
            const long length = day - previous;
            if (U_FAILURE(status) || !same || (previous != 0 && (length < 29 || length > 30))) {
                std::fprintf(stderr, "hijri_table: month %d-%d does not read back (%s)\n", year, month + 1,
                             u_errorName(status));
                std::fclose(out);
                std::remove(argv[1]);
                return 1;
            }
            previous = day;
            std::fprintf(out, "%ld\n", day);
            if (year == kLastYear + 1) break; // 1 Muharram after the last year closes the table
        }
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
