// Soak of the reminder: the real program, in a throw-away copy of its application directory,
// shows a reminder every 6 seconds (stay 3) for a long time while its resident memory, open
// file descriptors and threads are sampled from /proc. After the warm-up, memory may grow by
// 1 MB at most and the descriptors and threads must stay where they were.
//   bench_soak [seconds]   (default 3600; runs under xvfb-run by itself when DISPLAY is unset)
// Samples are taken every minute (more often on a run shorter than 12 minutes); the warm-up is
// the first 5 minutes, or the first half of a shorter run.
#include "../startup/XWatch.h"

#include <cstdio>
#include <sstream>
#include <string>

using namespace xwatch;

namespace {

struct Sample {
    double atS = 0;
    long rssKb = 0;
    int fds = 0;
    int threads = 0;
    int popups = 0; // popups shown so far
};

long statusField(pid_t pid, const char* key)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n);
    return -1;
}

int entries(const fs::path& dir)
{
    std::error_code ec;
    int n = 0;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) ++n;
    return ec ? -1 : n;
}

} // namespace

int main(int argc, char** argv)
{
    ensureDisplay(argc, argv);
    const double seconds = argc > 1 ? std::max(20.0, std::atof(argv[1])) : 3600;
    const double warmUp = std::min(300.0, seconds / 2);
    const double every = std::min(60.0, std::max(5.0, seconds / 12));

    AppCopy copy(NUDGEWELL_APP_DIR);
    // Interval 6 seconds, stay 3: the cycle starts by itself behind the tray icon.
    copy.write("nudgewell/background.txt", "\"1\",\"Tahoma\",\"0\",\"6\",\"3\",#TRUE#,#FALSE#\r\n");
    // A chosen city, so the day's timer, group and tooltip are part of the run.
    copy.write("nudgewell/prayer.txt",
               "location.name=مكة المكرمة\nlocation.latitude=21.42664\nlocation.longitude=39.82563\n"
               "location.zone=Asia/Riyadh\nlocation.country=SA\nmethod=auto\nasr=shafii\nhighlat=angle\n"
               "hijri.shift=0\nhijri.maghrib=false\ngroup.auto=false\nquiet=false\nnotice.adhan=true\n"
               "notice.before=10\nsound=false\nsound.file=\n");
    Watcher w;
    w.hostTray();
    const pid_t pid = spawn(copy.dir / "Nudgewell");
    const std::string proc = "/proc/" + std::to_string(pid);

    const double start = nowMs();
    std::vector<Sample> samples;
    int popups = 0;
    bool alive = true;
    int status = 0;
    std::printf("Nudgewell soak: a reminder every 6 s (stay 3) for %.0f s, sampled every %.0f s, warm-up %.0f s\n",
                seconds, every, warmUp);
    std::printf("  %8s %10s %6s %8s %8s\n", "t s", "RSS kB", "fds", "threads", "popups");
    for (double next = 0; next <= seconds + 0.5; next += every) {
        // Counts the popup's appearances until the next sample is due.
        for (double left; (left = start + next * 1000 - nowMs()) > 0;)
            if (w.wait(left) == Watcher::Seen::Mapped) ++popups;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            alive = false;
            break;
        }
        Sample s;
        s.atS = (nowMs() - start) / 1000;
        s.rssKb = statusField(pid, "VmRSS:");
        s.fds = entries(proc + "/fd");
        s.threads = entries(proc + "/task");
        s.popups = popups;
        samples.push_back(s);
        std::printf("  %8.0f %10ld %6d %8d %8d\n", s.atS, s.rssKb, s.fds, s.threads, s.popups);
        std::fflush(stdout);
    }
    if (!alive) {
        std::printf("the program ended during the soak (%s %d): FAILED\n", WIFSIGNALED(status) ? "signal" : "exit code",
                    WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        return 2;
    }
    stop(pid);

    // The reference is the first sample at or after the warm-up.
    const auto ref = std::find_if(samples.begin(), samples.end(), [&](const Sample& s) { return s.atS >= warmUp - 0.5; });
    if (ref == samples.end() || ref + 1 == samples.end()) {
        std::printf("too short a run for a verdict\n");
        return 2;
    }
    long rssMax = ref->rssKb;
    int fdMin = ref->fds, fdMax = ref->fds, thMin = ref->threads, thMax = ref->threads;
    for (auto it = ref; it != samples.end(); ++it) {
        rssMax = std::max(rssMax, it->rssKb);
        fdMin = std::min(fdMin, it->fds);
        fdMax = std::max(fdMax, it->fds);
        thMin = std::min(thMin, it->threads);
        thMax = std::max(thMax, it->threads);
    }
    const Sample& last = samples.back();
    const long growth = rssMax - ref->rssKb;
    // The cycle must have gone on after the warm-up: the next interval starts when the popup
    // has left, so one cycle takes some 10 seconds; 15 leaves room for a loaded machine.
    const int expected = int((last.atS - ref->atS) / 15);
    const int shown = last.popups - ref->popups;
    const bool cycled = shown >= expected;
    const bool rssOk = growth <= 1024, fdOk = fdMin == fdMax, thOk = thMin == thMax;
    auto verdict = [](bool met) { return met ? "met" : "MISSED"; };
    std::printf("  after the warm-up (from %.0f s):\n", ref->atS);
    std::printf("  RSS growth kB     %7ld  [<= 1024]       %s  (%ld -> %ld, peak %ld)\n", growth, verdict(rssOk),
                ref->rssKb, last.rssKb, rssMax);
    std::printf("  open fds          %3d..%-3d [flat]        %s\n", fdMin, fdMax, verdict(fdOk));
    std::printf("  threads           %3d..%-3d [flat]        %s\n", thMin, thMax, verdict(thOk));
    std::printf("  popups shown      %7d  [>= %d]          %s  (%d in all)\n", shown, expected, verdict(cycled), last.popups);
    const bool ok = rssOk && fdOk && thOk && cycled;
    std::printf("verdict: %s\n", ok ? "PASSED" : "FAILED");
    return ok ? 0 : 1;
}
