#include "reminder/platform/FullScreenWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace nudgewell {

namespace {

constexpr quint32 kWindowEvents = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

xcb_atom_t atom(xcb_connection_t* c, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// A reply, or nothing when the window is gone. The error is taken here rather than left to
// Qt, which would print each one.
template <typename Reply, typename Cookie>
Reply* reply(xcb_connection_t* c, Cookie cookie, Reply* (*get)(xcb_connection_t*, Cookie, xcb_generic_error_t**))
{
    xcb_generic_error_t* e = nullptr;
    Reply* r = get(c, cookie, &e);
    if (e) {
        std::free(e);
        std::free(r);
        return nullptr;
    }
    return r;
}

// The event mask this client has on the window, or nothing when the window is gone.
std::optional<quint32> eventMask(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* r = reply(c, xcb_get_window_attributes(c, w), xcb_get_window_attributes_reply);
    if (!r) return std::nullopt;
    const quint32 mask = r->your_event_mask;
    std::free(r);
    return mask;
}

// Checked, so a window that closed meanwhile costs no error message on the terminal.
bool setEventMask(xcb_connection_t* c, xcb_window_t w, quint32 mask)
{
    const xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, w, XCB_CW_EVENT_MASK, &mask);
    xcb_generic_error_t* e = xcb_request_check(c, ck);
    std::free(e);
    return !e;
}

} // namespace

FullScreenWatch::FullScreenWatch(QObject* parent) : QObject(parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    m_connection = x11->connection();

    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screenNumber)) screenNumber = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && it.rem > 1; ++i) xcb_screen_next(&it);
    m_root = it.data->root;

    const auto ask = [&](const char* name) { return xcb_intern_atom(m_connection, 0, quint16(qstrlen(name)), name); };
    const auto active = ask("_NET_ACTIVE_WINDOW");
    const auto state = ask("_NET_WM_STATE");
    const auto full = ask("_NET_WM_STATE_FULLSCREEN");
    m_atomActive = atom(m_connection, active);
    m_atomState = atom(m_connection, state);
    m_atomFullScreen = atom(m_connection, full);

    // Qt listens on the root window too: its mask is added to, never replaced.
    if (const auto mask = eventMask(m_connection, m_root); mask && !(*mask & XCB_EVENT_MASK_PROPERTY_CHANGE))
        setEventMask(m_connection, m_root, *mask | XCB_EVENT_MASK_PROPERTY_CHANGE);
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
        if (!m_screen) evaluate();
    });
    followActiveWindow();
}

FullScreenWatch::~FullScreenWatch()
{
    if (!m_connection) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    watchWindow(0);
    xcb_flush(m_connection);
}

void FullScreenWatch::setScreen(QScreen* screen)
{
    if (m_screen) disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (screen) connect(screen, &QScreen::geometryChanged, this, &FullScreenWatch::evaluate);
    evaluate();
}

void FullScreenWatch::setGeometry(const QRect& nativeRect)
{
    m_geometry = nativeRect;
    evaluate();
}

QRect FullScreenWatch::area() const
{
    if (m_geometry.isValid()) return m_geometry;
    QScreen* s = m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
    if (!s) return {};
    // Qt scales a screen's size, not its origin.
    const QRect g = s->geometry();
    return QRect(g.topLeft(), g.size() * s->devicePixelRatio());
}

bool FullScreenWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* ev = static_cast<const xcb_generic_event_t*>(message);
    switch (ev->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->window == m_root && p->atom == m_atomActive) followActiveWindow();
        else if (p->window == m_window && m_window && p->atom == m_atomState) evaluate();
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        // Openbox goes on naming a closed window active when nothing else is left to focus: its
        // end is what ends the hold. Its number may come back on the next program's window.
        const auto* d = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (d->window == m_window && m_window) {
            forgetWindow();
            evaluate();
        }
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto* u = static_cast<const xcb_unmap_notify_event_t*>(message);
        if (u->window == m_window && m_window) evaluate();
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto* m = static_cast<const xcb_map_notify_event_t*>(message);
        if (m->window == m_window && m_window) evaluate();
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        // Moves and resizes only matter to a window that says it is full screen.
        const auto* c = static_cast<const xcb_configure_notify_event_t*>(message);
        if (c->window == m_window && m_window && m_stateFull) set(windowIsFullScreen());
        break;
    }
    default:
        break;
    }
    return false;
}

bool FullScreenWatch::ownFocuslessWindow(quint32 window) const
{
    // The popup never takes focus; were it reported active, the window under it still is.
    const auto windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        if (!w->handle() || quint32(w->winId()) != window) continue;
        return w->flags().testAnyFlags(Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    }
    return false;
}

void FullScreenWatch::followActiveWindow()
{
    xcb_window_t active = XCB_WINDOW_NONE;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, m_atomActive, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        active = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    if (active != XCB_WINDOW_NONE && ownFocuslessWindow(active)) return;
    if (active != m_window) watchWindow(active);
    evaluate();
}

void FullScreenWatch::watchWindow(quint32 window)
{
    if (m_window && m_addedMask) {
        // Only the bits added here: the window may be one of this program's, which Qt listens to.
        if (const auto mask = eventMask(m_connection, m_window)) setEventMask(m_connection, m_window, *mask & ~m_addedMask);
    }
    m_window = window;
    m_addedMask = 0;
    if (!window) return;
    const auto mask = eventMask(m_connection, window);
    if (!mask) {
        m_window = 0;
        return;
    }
    m_addedMask = kWindowEvents & ~*mask;
    if (m_addedMask && !setEventMask(m_connection, window, *mask | kWindowEvents)) {
        m_window = 0;
        m_addedMask = 0;
    }
}

void FullScreenWatch::forgetWindow()
{
    // Nothing is left to take back from a window that is gone.
    m_window = 0;
    m_addedMask = 0;
}

void FullScreenWatch::evaluate()
{
    if (!m_connection) return;
    m_stateFull = false;
    if (m_window) {
        const auto attributesAsked = xcb_get_window_attributes(m_connection, m_window);
        const auto stateAsked = xcb_get_property(m_connection, 0, m_window, m_atomState, XCB_ATOM_ATOM, 0, 64);
        xcb_get_window_attributes_reply_t* a = reply(m_connection, attributesAsked, xcb_get_window_attributes_reply);
        xcb_get_property_reply_t* r = reply(m_connection, stateAsked, xcb_get_property_reply);
        // Withdrawn, minimised or on another desktop, it covers nothing. The window's own map
        // state, not whether its frame shows yet: a window manager may map the frame after it.
        if (a && r && a->map_state != XCB_MAP_STATE_UNMAPPED && r->type == XCB_ATOM_ATOM && r->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            const int n = xcb_get_property_value_length(r) / 4;
            for (int i = 0; i < n; ++i)
                if (atoms[i] == m_atomFullScreen) m_stateFull = true;
        }
        if (!a || !r) forgetWindow();
        std::free(a);
        std::free(r);
    }
    set(m_stateFull && windowIsFullScreen());
}

bool FullScreenWatch::windowIsFullScreen() const
{
    const QRect screen = area();
    if (!screen.isValid()) return false;
    const auto geometryAsked = xcb_get_geometry(m_connection, m_window);
    const auto placeAsked = xcb_translate_coordinates(m_connection, m_window, m_root, 0, 0);
    xcb_get_geometry_reply_t* g = reply(m_connection, geometryAsked, xcb_get_geometry_reply);
    xcb_translate_coordinates_reply_t* t = reply(m_connection, placeAsked, xcb_translate_coordinates_reply);
    bool covers = false;
    if (g && t) {
        // A window full screen on another monitor misses this one's middle; one spread over
        // several monitors covers each of them.
        const QRect w(t->dst_x, t->dst_y, g->width, g->height);
        covers = w.contains(screen.center());
    }
    std::free(g);
    std::free(t);
    return covers;
}

void FullScreenWatch::set(bool fullScreen)
{
    if (fullScreen == m_fullScreen) return;
    m_fullScreen = fullScreen;
    Q_EMIT fullScreenChanged(fullScreen);
}

void FullScreenWatch::refresh() {}

} // namespace nudgewell
