// Idle cost of the reminder: the real program started with a saved interval of 59 minutes
// in a throw-away copy of its application directory, left alone for a while, then
// measured from /proc: wakeups (voluntary context switches) of the main thread and of
// the whole process per second, CPU use (threads' time on a CPU) and resident memory.
//   bench_idle [seconds] [--no-tray] [--no-location]   (runs under xvfb-run by itself when DISPLAY is unset)
// --no-tray leaves the display without a notification area. By default the program follows the
// Muslim day of a chosen city (group by the clock, quiet at prayer, notices); --no-location
// leaves it without a place, as a new user in a zone with no city.
#include "../startup/XWatch.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

using namespace xwatch;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

long field(const std::string& status, const char* key)
{
    const size_t at = status.find(key);
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + std::strlen(key));
}

struct Thread {
    std::string name;
    long wakeups = 0;
    double cpuNs = 0; // time on a CPU so far
};

struct Snapshot {
    double atMs = 0;
    std::map<int, Thread> threads; // by thread id
    long rssKb = 0;
};

Snapshot snapshot(pid_t pid)
{
    Snapshot s;
    s.atMs = nowMs();
    const fs::path proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const auto& t : fs::directory_iterator(proc / "task", ec)) {
        const std::string st = readFile(t.path() / "status");
        Thread th;
        th.name = readFile(t.path() / "comm");
        if (!th.name.empty() && th.name.back() == '\n') th.name.pop_back();
        th.wakeups = field(st, "voluntary_ctxt_switches:");
        std::ifstream sched(t.path() / "schedstat");
        sched >> th.cpuNs;
        s.threads[std::atoi(t.path().filename().c_str())] = th;
    }
    s.rssKb = field(readFile(proc / "status"), "VmRSS:");
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    ensureDisplay(argc, argv);
    double seconds = 60;
    bool tray = true;
    bool location = true;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-tray") tray = false;
        else if (std::string(argv[i]) == "--no-location") location = false;
        else seconds = std::max(5.0, std::atof(argv[i]));
    }

    AppCopy copy(NUDGEWELL_APP_DIR);
    copy.write("nudgewell/background.txt", kSavedIntervalLine);
    if (location)
        copy.write("nudgewell/prayer.txt",
                   "location.name=مكة المكرمة\nlocation.latitude=21.42664\nlocation.longitude=39.82563\n"
                   "location.zone=Asia/Riyadh\nlocation.country=SA\nmethod=auto\nasr=shafii\nhighlat=angle\n"
                   "adjust.fajr=0\nadjust.sunrise=0\nadjust.dhuhr=0\nadjust.asr=0\nadjust.maghrib=0\nadjust.isha=0\n"
                   "hijri.shift=0\nhijri.maghrib=false\ngroup.auto=true\ngroup.morning.start=0\n"
                   "group.morning.end=0\ngroup.evening.start=0\ngroup.evening.end=0\nquiet=true\n"
                   "quiet.before=0\nquiet.after=15\nnotice.adhan=true\nnotice.before=10\nsound=false\nsound.file=\n");
    Watcher w;
    if (tray) w.hostTray();
    const pid_t pid = spawn(copy.dir / "Nudgewell");

    // Waits for the program to settle behind its tray icon (or its window without one).
    const Watcher::Seen seen = w.wait(10000);
    w.wait(3000); // start-up work that follows the first sign of life
    std::vector<std::string> shown;
    const int windows = w.viewableTopLevels(&shown);

    const Snapshot a = snapshot(pid);
    w.wait(seconds * 1000);
    const Snapshot b = snapshot(pid);
    const int windowsAfter = w.viewableTopLevels();
    int status = 0;
    const bool alive = waitpid(pid, &status, WNOHANG) == 0;
    if (!alive || a.threads.empty()) {
        std::printf("the program ended before it was measured (%s %d)\n",
                    WIFSIGNALED(status) ? "signal" : "exit code", WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        return 2;
    }
    stop(pid);

    const double secs = (b.atMs - a.atMs) / 1000;
    long total = 0;
    double cpuNs = 0;
    std::printf("Nudgewell idle, saved interval 59 min, %s, %s, measured over %.1f s\n",
                tray ? "notification area present" : "no notification area",
                location ? "a city's prayer times followed" : "no location", secs);
    std::printf("  first sign: %s; top-level windows shown: %d at start, %d at end\n",
                seen == Watcher::Seen::Docked ? "tray icon docked"
                : seen == Watcher::Seen::Mapped ? "window mapped" : "none within 10 s",
                windows, windowsAfter);
    for (const std::string& n : shown) std::printf("    shown: %s\n", n.c_str());
    std::printf("  %-8s %-18s %10s %12s\n", "thread", "name", "wakeups/s", "CPU ms/s");
    for (const auto& [tid, t] : b.threads) {
        const auto before = a.threads.find(tid);
        const long d = t.wakeups - (before == a.threads.end() ? 0 : before->second.wakeups);
        const double ns = t.cpuNs - (before == a.threads.end() ? 0 : before->second.cpuNs);
        total += d;
        cpuNs += ns;
        std::printf("  %-8d %-18s %10.2f %12.3f%s\n", tid, t.name.c_str(), d / secs, ns / 1e6 / secs,
                    tid == pid ? "  (main)" : "");
    }
    const auto mainBefore = a.threads.find(pid), mainAfter = b.threads.find(pid);
    const double mainRate = (mainAfter->second.wakeups - mainBefore->second.wakeups) / secs;
    const double processRate = total / secs;
    // Nanoseconds on a CPU (schedstat), far finer than the clock ticks of stat.
    const double cpu = 100.0 * cpuNs / 1e9 / secs;
    const double rssMb = b.rssKb / 1024.0;
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("  main thread wakeups/s  %7.2f  [<= 0.1]  %s\n", mainRate, verdict(mainRate <= 0.1));
    std::printf("  process wakeups/s      %7.2f  [<= 0.2]  %s\n", processRate, verdict(processRate <= 0.2));
    std::printf("  CPU %% of a core        %7.3f  [<= 0.01] %s\n", cpu, verdict(cpu <= 0.01));
    std::printf("  RSS MB                 %7.1f  [<= 32]   %s\n", rssMb, verdict(rssMb <= 32));
    return mainRate <= 0.1 && processRate <= 0.2 && cpu <= 0.01 && rssMb <= 32 ? 0 : 1;
}
