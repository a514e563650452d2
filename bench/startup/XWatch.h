#pragma once
// Helpers of the start-up and idle benchmarks: watching an X display from outside the
// programs (windows mapped, tray icons docked), a stand-in notification area, throw-away
// copies of an application directory and running under a virtual display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace xwatch {

namespace fs = std::filesystem;

inline double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Without a display, runs this program again under a fresh virtual display.
inline void ensureDisplay(int argc, char** argv)
{
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return;
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x800x24 -nolisten tcp -noreset")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(2);
}

// A copy of an application directory in a new temporary folder; removed by the destructor.
struct AppCopy {
    fs::path dir;
    explicit AppCopy(const fs::path& source)
    {
        char tmpl[] = "/tmp/suite-bench-XXXXXX";
        if (!mkdtemp(tmpl)) {
            std::perror("mkdtemp");
            std::exit(2);
        }
        dir = fs::path(tmpl) / source.filename();
        fs::copy(source, dir, fs::copy_options::recursive);
    }
    ~AppCopy()
    {
        std::error_code ec;
        fs::remove_all(dir.parent_path(), ec);
    }
    void write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(dir / relative, std::ios::binary | std::ios::trunc) << bytes;
    }
};

// The reminder waiting hidden with a cycle of 59 minutes.
inline const char* kSavedIntervalLine = "\"1\",\"Tahoma\",\"0\",\"59\",\"10\",#FALSE#,#TRUE#\r\n";

// An X connection that sees every top-level window mapped and, when asked, owns the
// notification area selection so that programs dock their tray icons with it.
class Watcher {
public:
    Watcher()
    {
        // Windows of a program that just ended vanish under our requests: not an error here.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_dpy = XOpenDisplay(nullptr);
        if (!m_dpy) {
            std::fprintf(stderr, "cannot open the display\n");
            std::exit(2);
        }
        m_root = DefaultRootWindow(m_dpy);
        XSelectInput(m_dpy, m_root, SubstructureNotifyMask);
        XFlush(m_dpy);
    }
    ~Watcher() { XCloseDisplay(m_dpy); }

    Display* display() const { return m_dpy; }

    // Takes the notification area of screen 0, as a panel would.
    void hostTray()
    {
        m_trayOpcode = XInternAtom(m_dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
        const Atom selection = XInternAtom(m_dpy, "_NET_SYSTEM_TRAY_S0", False);
        m_tray = XCreateSimpleWindow(m_dpy, m_root, 0, 770, 200, 30, 0, 0, 0);
        XSelectInput(m_dpy, m_tray, SubstructureNotifyMask);
        const long horizontal = 0;
        XChangeProperty(m_dpy, m_tray, XInternAtom(m_dpy, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&horizontal), 1);
        XMapWindow(m_dpy, m_tray);
        XSetSelectionOwner(m_dpy, selection, m_tray, CurrentTime);
        XClientMessageEvent m{};
        m.type = ClientMessage;
        m.window = m_root;
        m.message_type = XInternAtom(m_dpy, "MANAGER", False);
        m.format = 32;
        m.data.l[0] = CurrentTime;
        m.data.l[1] = long(selection);
        m.data.l[2] = long(m_tray);
        XSendEvent(m_dpy, m_root, False, StructureNotifyMask, reinterpret_cast<XEvent*>(&m));
        XSync(m_dpy, False);
    }

    enum class Seen { Nothing, Mapped, Docked };

    // Handles events until one of interest arrives or the time is up. Docked icons are
    // embedded in the stand-in area and shown, as a panel does.
    Seen wait(double timeoutMs)
    {
        const double end = nowMs() + timeoutMs;
        for (;;) {
            while (XPending(m_dpy)) {
                XEvent e;
                XNextEvent(m_dpy, &e);
                if (e.type == MapNotify && e.xmap.event == m_root && e.xmap.window != m_tray) {
                    ++m_mapped;
                    return Seen::Mapped;
                }
                if (e.type == ClientMessage && m_tray && e.xclient.message_type == m_trayOpcode
                    && e.xclient.data.l[1] == 0 /* SYSTEM_TRAY_REQUEST_DOCK */) {
                    const Window icon = Window(e.xclient.data.l[2]);
                    XReparentWindow(m_dpy, icon, m_tray, 0, 0);
                    XMapWindow(m_dpy, icon);
                    XFlush(m_dpy);
                    ++m_docked;
                    return Seen::Docked;
                }
            }
            const double left = end - nowMs();
            if (left <= 0) return Seen::Nothing;
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(m_dpy), &fds);
            timeval tv{long(left / 1000), long(std::fmod(left, 1000.0) * 1000)};
            select(ConnectionNumber(m_dpy) + 1, &fds, nullptr, nullptr, &tv);
        }
    }

    // Forgets what happened so far (the windows of a program that ended).
    void drain()
    {
        XSync(m_dpy, False);
        while (XPending(m_dpy)) {
            XEvent e;
            XNextEvent(m_dpy, &e);
        }
    }

    // Top-level windows currently viewable, the stand-in area left out.
    int viewableTopLevels(std::vector<std::string>* names = nullptr)
    {
        Window rootRet, parent, *children = nullptr;
        unsigned n = 0;
        int count = 0;
        if (XQueryTree(m_dpy, m_root, &rootRet, &parent, &children, &n)) {
            for (unsigned i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (children[i] != m_tray && XGetWindowAttributes(m_dpy, children[i], &a) && a.map_state == IsViewable
                    && !a.override_redirect) {
                    ++count;
                    if (names) {
                        char* name = nullptr;
                        XFetchName(m_dpy, children[i], &name);
                        names->push_back(std::string(name ? name : "(no name)") + " " + std::to_string(a.width)
                                         + "x" + std::to_string(a.height) + "+" + std::to_string(a.x) + "+"
                                         + std::to_string(a.y));
                        if (name) XFree(name);
                    }
                }
            }
            if (children) XFree(children);
        }
        return count;
    }

private:
    Display* m_dpy = nullptr;
    Window m_root = 0;
    Window m_tray = 0;
    Atom m_trayOpcode = 0;
    int m_mapped = 0;
    int m_docked = 0;
};

// Starts a program with its own directory as the working directory.
inline pid_t spawn(const fs::path& exe)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(exe.parent_path().c_str()) != 0) _exit(127);
        // A lock folder of the copy's own: a reminder the user runs meanwhile is another instance.
        setenv("XDG_RUNTIME_DIR", exe.parent_path().parent_path().c_str(), 1);
        // Quiet: the programs' own messages would mix with the figures.
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

inline void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// CPU time all threads of a process have used so far, in milliseconds: unlike the time on
// the wall it does not grow when other work shares the machine.
inline double cpuMs(pid_t pid)
{
    double ns = 0;
    std::error_code ec;
    for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream f(t.path() / "schedstat");
        double v = 0;
        if (f >> v) ns += v;
    }
    return ns / 1e6;
}

inline double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace xwatch
