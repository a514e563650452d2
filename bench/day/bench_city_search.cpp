// Prints how long the city box takes per keystroke: the built-in list's load (resource read,
// parse, folding every name) and, for each word typed letter by letter, the worst and the median
// search over the whole list.
// Usage: bench_city_search [repetitions]
#include "reminder/day/CityIndex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using nudgewell::day::CityIndex;

namespace {

// Resident memory in kB, from /proc (0 elsewhere).
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    // Processor time too: on a busy machine the wall clock mostly measures the others.
    const long rssBefore = residentKb();
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    const CityIndex& index = CityIndex::builtIn();
    std::printf("load: %.1f ms (processor %.1f ms), %d cities, resident memory +%ld kB\n",
                timer.nsecsElapsed() / 1e6, (std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC, index.size(),
                residentKb() - rssBefore);

    const QStringList words = {QStringLiteral("القاهرة"), QStringLiteral("Makkah"), QStringLiteral("الإسكندرية"),
                               QStringLiteral("a")};
    for (const QString& word : words) {
        std::vector<double> all;
        std::printf("%s:\n", qPrintable(word));
        for (int n = 1; n <= word.size(); ++n) {
            const QString typed = word.left(n);
            std::vector<double> times;
            int hits = 0;
            for (int r = 0; r < reps; ++r) {
                timer.restart();
                hits = int(index.search(typed).size());
                times.push_back(timer.nsecsElapsed() / 1e6);
            }
            std::sort(times.begin(), times.end());
            std::printf("  %-12s median %6.2f ms  worst %6.2f ms  (%d shown)\n", qPrintable(typed),
                        times[times.size() / 2], times.back(), hits);
            all.insert(all.end(), times.begin(), times.end());
        }
        std::sort(all.begin(), all.end());
        std::printf("  per keystroke: median %.2f ms, worst %.2f ms\n", all[all.size() / 2], all.back());
    }
    return 0;
}
