// A year of prayer times for one city: the median over runs, in milliseconds (goal: 50 ms).
// bench_times [runs]
#include "reminder/day/PrayerTimes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace nudgewell::day;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // At least one run is made; the default of 21 is odd, so the median is a single run's time.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    struct Case {
        const char* name;
        Location where;
        Method method;
    };
    auto place = [](double lat, double lon, const char* zone) {
        Location l;
        l.latitude = lat;
        l.longitude = lon;
        l.zone = zone;
        return l;
    };
    const Case cases[] = {
        {"Makkah, Umm al-Qura (hijri month looked up daily)", place(21.4225, 39.8262, "Asia/Riyadh"), Method::UmmAlQura},
        {"London, MWL (high-latitude rule in summer)", place(51.5074, -0.1278, "Europe/London"), Method::Mwl},
    };
    for (const Case& c : cases) {
        CalcSettings how;
        how.method = c.method;
        std::vector<double> ms;
        int valid = 0;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            // Adds each day whose computed times are valid. The loop ends once addDays leaves
            // 2026, so a run covers 365 days.
            for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) valid += computeDay(c.where, how, d).isValid();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        // Valid days are summed over every run, so dividing by runs gives one year's count. The
        // median is the middle of the sorted run times.
        std::printf("%-52s median %.2f ms, min %.2f ms over %d runs (%d valid days)\n", c.name, ms[ms.size() / 2],
                    ms.front(), runs, valid / runs);
    }
    return 0;
}
