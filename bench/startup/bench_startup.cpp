// Start-up time of the three programs: from exec to the first window mapped on the
// display (for the reminder with a saved interval: to its tray icon docking), watched
// from outside the program. Median of several runs after one warm-up run. The CPU time the
// program used until then is shown beside it: on a busy machine the wall time grows with
// the load, the CPU time does not.
//   bench_startup [runs]        (runs under xvfb-run by itself when DISPLAY is unset)
#include "XWatch.h"

#include <cstdio>
#include <string>

using namespace xwatch;

namespace {

struct Case {
    const char* label;
    fs::path appDir;
    const char* exe;
    bool savedInterval; // reminder only: waits hidden behind its tray icon
    Watcher::Seen expected;
    double goalMs;
};

struct Run {
    double wallMs = -1;
    double cpuMs = 0;
};

Run runOnce(Watcher& w, const Case& c)
{
    AppCopy copy(c.appDir);
    if (c.savedInterval) copy.write("nudgewell/background.txt", kSavedIntervalLine);
    else if (fs::exists(copy.dir / "nudgewell")) fs::remove(copy.dir / "nudgewell/background.txt");
    w.drain();
    const double t0 = nowMs();
    const pid_t pid = spawn(copy.dir / c.exe);
    Run took;
    for (;;) {
        const Watcher::Seen s = w.wait(t0 + 10000 - nowMs());
        if (s == Watcher::Seen::Nothing) break;
        if (s == c.expected) {
            took.wallMs = nowMs() - t0;
            took.cpuMs = cpuMs(pid);
            break;
        }
    }
    stop(pid);
    w.drain();
    return took;
}

} // namespace

int main(int argc, char** argv)
{
    ensureDisplay(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const Case cases[] = {
        {"Nudgewell, saved interval, to its tray icon", NUDGEWELL_APP_DIR, "Nudgewell", true, Watcher::Seen::Docked, 200},
        {"Nudgewell, first run, to its window", NUDGEWELL_APP_DIR, "Nudgewell", false, Watcher::Seen::Mapped, 250},
        {"Quran, to its window", QURAN_APP_DIR, "Quran", false, Watcher::Seen::Mapped, 250},
        {"الأذكار, to its window", ADHKAR_APP_DIR, "adhkar", false, Watcher::Seen::Mapped, 250},
    };
    // One connection for all runs, holding the notification area all along.
    Watcher w;
    w.hostTray();
    std::printf("start-up, median of %d runs (ms), goal in brackets\n", runs);
    bool allMet = true;
    for (const Case& c : cases) {
        runOnce(w, c); // warm-up: font and disk caches
        std::vector<double> times, cpu;
        bool failed = false;
        for (int i = 0; i < runs; ++i) {
            const Run r = runOnce(w, c);
            if (r.wallMs < 0) failed = true;
            else {
                times.push_back(r.wallMs);
                cpu.push_back(r.cpuMs);
            }
        }
        if (failed || times.empty()) {
            std::printf("  %-48s  no window within 10 s\n", c.label);
            allMet = false;
            continue;
        }
        const double m = median(times);
        const bool met = m <= c.goalMs;
        allMet = allMet && met;
        std::printf("  %-48s %7.1f  (min %.1f, max %.1f) [<= %.0f] %s; CPU time %.1f\n", c.label, m,
                    *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
                    c.goalMs, met ? "met" : "MISSED", median(cpu));
    }
    return allMet ? 0 : 1;
}
