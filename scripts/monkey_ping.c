/* The monkey test's hang probe: asks a program's window to answer _NET_WM_PING, as a window
 * manager does, and waits for the answer. Qt answers from the event loop of its main thread,
 * so a missing answer means that loop is stuck.
 *   monkey_ping PID TIMEOUT_MS [CLASS]
 * asks a window of the process (_NET_WM_PID) that takes the ping, else one whose WM_CLASS is
 * CLASS (the tray icon of a program hidden in the notification area: Qt names every window of
 * its own so, and answers the ping on any of them).
 * Exit 0: answered; 1: no answer in time; 3: no window to ask (yet, or any more); 2: no display.
 *   monkey_ping --tray TIMEOUT_MS
 * waits until a notification area owns its selection: exit 0 when one does, 1 when none came. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

static Atom netWmPid, wmProtocols, netWmPing;
static const char *wantedClass;

static int ignoreErrors(Display *d, XErrorEvent *e) { (void)d; (void)e; return 0; }

static long windowPid(Display *d, Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(d, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
        && data && n == 1 && format == 32)
        pid = (long)*(unsigned long *)data;
    if (data) XFree(data);
    return pid;
}

static int takesPing(Display *d, Window w)
{
    Atom *protocols = NULL;
    int n = 0, found = 0;
    if (XGetWMProtocols(d, w, &protocols, &n)) {
        for (int i = 0; i < n; ++i) found |= protocols[i] == netWmPing;
        XFree(protocols);
    }
    return found;
}

/* Depth first: top-level windows are children of the root, or of a frame of the window manager
 * or of the notification area. */
static int ofClass(Display *d, Window w)
{
    XClassHint h = {0};
    int found = 0;
    if (wantedClass && XGetClassHint(d, w, &h)) {
        found = h.res_class && strcmp(h.res_class, wantedClass) == 0;
        if (h.res_name) XFree(h.res_name);
        if (h.res_class) XFree(h.res_class);
    }
    return found;
}

static Window find(Display *d, Window w, long pid, int byClass, int depth)
{
    if (byClass ? ofClass(d, w) : windowPid(d, w) == pid && takesPing(d, w)) return w;
    if (depth == 5) return 0;
    Window root, parent, *children = NULL, found = 0;
    unsigned n = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = find(d, children[i], pid, byClass, depth + 1);
        if (children) XFree(children);
    }
    return found;
}

static double nowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        fprintf(stderr, "usage: %s PID TIMEOUT_MS [CLASS] | --tray TIMEOUT_MS\n", argv[0]);
        return 2;
    }
    const double timeout = atof(argv[2]);
    Display *d = XOpenDisplay(NULL);
    if (!d) return 2;
    if (strcmp(argv[1], "--tray") == 0) {
        char name[64];
        snprintf(name, sizeof name, "_NET_SYSTEM_TRAY_S%d", DefaultScreen(d));
        const Atom selection = XInternAtom(d, name, False);
        for (const double end = nowMs() + timeout; nowMs() < end; usleep(50000))
            if (XGetSelectionOwner(d, selection) != None) return 0;
        return 1;
    }
    const long pid = atol(argv[1]);
    wantedClass = argc == 4 ? argv[3] : NULL;
    XSetErrorHandler(ignoreErrors);
    netWmPid = XInternAtom(d, "_NET_WM_PID", False);
    wmProtocols = XInternAtom(d, "WM_PROTOCOLS", False);
    netWmPing = XInternAtom(d, "_NET_WM_PING", False);
    const Window root = DefaultRootWindow(d);
    /* The answer goes to the root window with these masks. */
    XSelectInput(d, root, SubstructureNotifyMask | StructureNotifyMask);
    XGrabServer(d);
    Window w = find(d, root, pid, 0, 0);
    if (!w && wantedClass) w = find(d, root, pid, 1, 0);
    XUngrabServer(d);
    if (!w) return 3;

    const long stamp = (long)(getpid() ^ (long)nowMs()) & 0x7fffffff;
    XClientMessageEvent m = {0};
    m.type = ClientMessage;
    m.window = w;
    m.message_type = wmProtocols;
    m.format = 32;
    m.data.l[0] = (long)netWmPing;
    m.data.l[1] = stamp;
    m.data.l[2] = (long)w;
    XSendEvent(d, w, False, NoEventMask, (XEvent *)&m);
    XSync(d, False);

    const double end = nowMs() + timeout;
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && e.xclient.message_type == wmProtocols
                && (Atom)e.xclient.data.l[0] == netWmPing && e.xclient.data.l[1] == stamp)
                return 0;
            if (e.type == DestroyNotify && e.xdestroywindow.window == w) return 3;
        }
        const double left = end - nowMs();
        if (left <= 0) {
            /* A window closed after the question was sent never answers: not a hang. */
            XWindowAttributes a;
            return XGetWindowAttributes(d, w, &a) ? 1 : 3;
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        struct timeval tv = {(long)(left / 1000), (long)((long)left % 1000) * 1000};
        select(ConnectionNumber(d) + 1, &fds, NULL, NULL, &tv);
    }
}
