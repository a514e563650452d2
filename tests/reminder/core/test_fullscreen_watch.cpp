// The full-screen watch on a real X server: Xvfb split into two monitors side by side (RandR
// monitors, which Qt reports as two screens), openbox as the window manager, and xterm as another
// program's window made full screen through _NET_WM_STATE, as a film player does. Then the whole
// main window on it: a film on the popup's screen holds the reminders, one on the other does not.
#include "reminder/core/Clock.h"
#include "reminder/core/Form2.h"
#include "reminder/platform/FullScreenWatch.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/ScreenSettings.h"
#include "reminder/popup/Form1.h"
#include "tests/reminder/TestProcesses.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

using namespace nudgewell;

namespace {

constexpr int kWait = 10000;

// The X server and its window manager, started before the application connects to them.
struct XServer {
    pid_t xvfb = 0;
    pid_t wm = 0;
    QString why; // empty when running

    bool start()
    {
        why = QStringLiteral("the X server could not be started");
        for (const char* tool : {"Xvfb", "openbox", "xterm", "xrandr"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return false;
            }
        }
        // -noreset: the monitors defined below would go with the server's reset between clients.
        xvfb = testproc::startXvfb({"-screen", "0", "2560x800x24", "-noreset"});
        if (!xvfb) return false;
        // Two monitors on the one X screen, left and right.
        if (!testproc::runQuietly({"xrandr", "--setmonitor", "L", "1280/338x800/270+0+0", "screen"})
            || !testproc::runQuietly({"xrandr", "--setmonitor", "R", "1280/338x800/270+1280+0", "none"})) {
            why = QStringLiteral("xrandr could not split the screen");
            return false;
        }
        wm = testproc::spawn({"openbox", "--sm-disable"});
        if (!wm) return false;
        why.clear();
        return true;
    }

    ~XServer()
    {
        testproc::stop(wm);
        testproc::stop(xvfb);
    }
};

XServer* server = nullptr;

xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

QList<xcb_window_t> windowList(xcb_window_t w, const char* property)
{
    QList<xcb_window_t> list;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, w, atom(property), XCB_ATOM_WINDOW, 0, 1024), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) list << v[i];
    }
    std::free(r);
    return list;
}

xcb_window_t activeWindow()
{
    const auto l = windowList(root(), "_NET_ACTIVE_WINDOW");
    return l.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : l.first();
}

quint32 eventMask(xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), w), nullptr);
    const quint32 mask = r ? r->your_event_mask : 0;
    std::free(r);
    return mask;
}

// A request to the window manager, as a pager or the program itself sends it.
void clientMessage(xcb_window_t w, const char* type, std::initializer_list<quint32> data)
{
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = atom(type);
    int i = 0;
    for (quint32 d : data) ev.data.data32[i++] = d;
    xcb_send_event(connection(), 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(connection());
}

void setFullScreen(xcb_window_t w, bool on)
{
    clientMessage(w, "_NET_WM_STATE", {on ? 1u : 0u, atom("_NET_WM_STATE_FULLSCREEN"), 0, 1});
}

void activate(xcb_window_t w)
{
    clientMessage(w, "_NET_ACTIVE_WINDOW", {2, XCB_CURRENT_TIME, 0});
}

QScreen* screenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

} // namespace

class TestFullScreenWatch : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<QProcess>> m_terms;

    // Another program's window at a position on the desktop; returns it once the window manager
    // manages it.
    xcb_window_t openTerminal(int x, int y)
    {
        const QList<xcb_window_t> before = windowList(root(), "_NET_CLIENT_LIST");
        auto term = std::make_unique<QProcess>();
        term->start(QStringLiteral("xterm"), {QStringLiteral("-geometry"), QStringLiteral("80x24+%1+%2").arg(x).arg(y),
                                               QStringLiteral("-e"), QStringLiteral("sleep"), QStringLiteral("600")});
        m_terms.push_back(std::move(term));
        xcb_window_t added = XCB_WINDOW_NONE;
        const auto appeared = [&] {
            for (xcb_window_t w : windowList(root(), "_NET_CLIENT_LIST"))
                if (!before.contains(w)) added = w;
            return added != XCB_WINDOW_NONE;
        };
        if (!QTest::qWaitFor(appeared, kWait)) return XCB_WINDOW_NONE;
        activate(added);
        (void)QTest::qWaitFor([&] { return activeWindow() == added; }, kWait);
        return added;
    }

private slots:
    void initTestCase()
    {
        if (!server->why.isEmpty()) QSKIP(qPrintable(server->why));
        QVERIFY(QTest::qWaitFor([] { return !windowList(root(), "_NET_SUPPORTING_WM_CHECK").isEmpty(); }, kWait));
        QVERIFY2(screenNamed(QStringLiteral("L")) && screenNamed(QStringLiteral("R")), "Qt does not see the two monitors");
    }

    void cleanup()
    {
        for (const auto& term : m_terms) {
            term->kill();
            term->waitForFinished(kWait);
        }
        m_terms.clear();
        (void)QTest::qWaitFor([] { return windowList(root(), "_NET_CLIENT_LIST").isEmpty(); }, kWait);
    }

    // Full screen counts only on the monitor it fills, and leaving it is reported.
    void onlyTheScreenItFills_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("left");
        QTest::newRow("left monitor") << 100 << true;
        QTest::newRow("right monitor") << 1400 << false;
    }

    void onlyTheScreenItFills()
    {
        QFETCH(int, x);
        QFETCH(bool, left);
        FullScreenWatch onLeft;
        onLeft.setScreen(screenNamed(QStringLiteral("L")));
        FullScreenWatch onRight;
        onRight.setScreen(screenNamed(QStringLiteral("R")));
        QVERIFY(onLeft.active());
        QSignalSpy leftSpy(&onLeft, &FullScreenWatch::fullScreenChanged);
        QSignalSpy rightSpy(&onRight, &FullScreenWatch::fullScreenChanged);

        const xcb_window_t term = openTerminal(x, 100);
        QVERIFY(term);
        QVERIFY(!onLeft.fullScreen() && !onRight.fullScreen());
        setFullScreen(term, true);
        FullScreenWatch& filled = left ? onLeft : onRight;
        FullScreenWatch& other = left ? onRight : onLeft;
        QTRY_VERIFY_WITH_TIMEOUT(filled.fullScreen(), kWait);
        QTest::qWait(200);
        QVERIFY(!other.fullScreen());
        QCOMPARE((left ? rightSpy : leftSpy).count(), 0);

        setFullScreen(term, false);
        QTRY_VERIFY_WITH_TIMEOUT(!filled.fullScreen(), kWait);
        QCOMPARE((left ? leftSpy : rightSpy).count(), 2);
        QCOMPARE((left ? leftSpy : rightSpy).at(0).at(0).toBool(), true);
    }

    // The watch moves with the focus: another window in front ends it, coming back starts it again.
    void followsTheActiveWindow()
    {
        FullScreenWatch watch;
        watch.setScreen(screenNamed(QStringLiteral("L")));
        const xcb_window_t film = openTerminal(100, 100);
        QVERIFY(film);
        setFullScreen(film, true);
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), kWait);

        const xcb_window_t editor = openTerminal(200, 200);
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.fullScreen(), kWait);

        activate(film);
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), kWait);
        // Still followed after the round trip: its leaving full screen is seen.
        setFullScreen(film, false);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.fullScreen(), kWait);
    }

    // A film that goes away while full screen and in front lets go at once, whatever the window
    // manager says afterwards (openbox goes on naming the closed window when nothing else is
    // left to focus). Later films are still seen.
    void goneWindowNeverHolds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("activeAfter");
        QTest::newRow("closed, still named active") << "close" << "unchanged";
        QTest::newRow("closed, none active") << "close" << "none";
        QTest::newRow("closed, named active again") << "close" << "again";
        QTest::newRow("withdrawn, still open") << "unmap" << "unchanged";
    }

    void goneWindowNeverHolds()
    {
        QFETCH(QString, how);
        QFETCH(QString, activeAfter);
        FullScreenWatch watch;
        watch.setScreen(screenNamed(QStringLiteral("L")));
        const xcb_window_t film = openTerminal(100, 100);
        QVERIFY(film);
        setFullScreen(film, true);
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), kWait);

        QSignalSpy spy(&watch, &FullScreenWatch::fullScreenChanged);
        if (how == QLatin1String("close")) {
            m_terms.back()->kill();
            QVERIFY(m_terms.back()->waitForFinished(kWait));
        } else {
            xcb_unmap_window(connection(), film);
            xcb_flush(connection());
        }
        if (activeAfter != QLatin1String("unchanged")) {
            // Said by hand once the window manager has let the window go, as another might say it.
            QVERIFY(QTest::qWaitFor([&] { return !windowList(root(), "_NET_CLIENT_LIST").contains(film); }, kWait));
            const xcb_window_t reported = activeAfter == QLatin1String("none") ? xcb_window_t(XCB_WINDOW_NONE) : film;
            xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW,
                                32, 1, &reported);
            xcb_flush(connection());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!watch.fullScreen(), kWait);
        QTest::qWait(200);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!watch.fullScreen());

        const xcb_window_t next = openTerminal(100, 100);
        QVERIFY(next);
        setFullScreen(next, true);
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), kWait);
    }

    // A window reported active that is this program's focusless popup leaves the verdict alone;
    // any other window ends it.
    void ownPopupIsIgnored_data()
    {
        QTest::addColumn<bool>("ownPopup");
        QTest::newRow("the reminder's popup") << true;
        QTest::newRow("a window that takes focus") << false;
    }

    void ownPopupIsIgnored()
    {
        QFETCH(bool, ownPopup);
        FullScreenWatch watch;
        watch.setScreen(screenNamed(QStringLiteral("L")));
        const xcb_window_t film = openTerminal(100, 100);
        QVERIFY(film);
        setFullScreen(film, true);
        QTRY_VERIFY_WITH_TIMEOUT(watch.fullScreen(), kWait);

        QWidget window(nullptr, ownPopup ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                         | Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint
                                         : Qt::Window);
        if (ownPopup) window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.setGeometry(900, 600, 300, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!ownPopup) {
            // The window manager may give it focus late, after the film's return below: it is
            // made to have focus first, and the focus left to settle on the film afterwards.
            activate(xcb_window_t(window.winId()));
            QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == xcb_window_t(window.winId()), kWait);
        }
        activate(film);
        QTRY_VERIFY_WITH_TIMEOUT(activeWindow() == film && watch.fullScreen(), kWait);
        QTest::qWait(200);
        QVERIFY(activeWindow() == film && watch.fullScreen());

        // Said the way a confused window manager would say it. The real one may soon say the
        // film again, so what counts is whether the watch let go in between.
        QSignalSpy spy(&watch, &FullScreenWatch::fullScreenChanged);
        const auto reported = xcb_window_t(window.winId());
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                            &reported);
        xcb_flush(connection());
        if (ownPopup) {
            QTest::qWait(500);
            QCOMPARE(spy.count(), 0);
            QVERIFY(watch.fullScreen());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), kWait);
            QCOMPARE(spy.first().first().toBool(), false);
        }
    }

    // The popup goes to the right monitor by name: a film there holds every reminder and its end
    // (leaving full screen, or the player closing) lets exactly one through within the interval;
    // a film on the left one changes nothing.
    void mainWindowHoldsForThePopupsScreen_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("closed");
        QTest::newRow("film on the popup's screen, leaves full screen") << 1400 << true << false;
        QTest::newRow("film on the popup's screen, closed") << 1400 << true << true;
        QTest::newRow("film on the other screen") << 100 << false << false;
    }

    void mainWindowHoldsForThePopupsScreen()
    {
        QFETCH(int, x);
        QFETCH(bool, held);
        QFETCH(bool, closed);
        CoreFixture fx;
        ManualClock clock;
        clock.setWallClock(QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC));
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"1\",\"3\",#FALSE#,#TRUE#\r\n");
        ScreenSettings s;
        s.screen = ScreenSettings::Screen::Named;
        s.screenName = QStringLiteral("R");
        QVERIFY(ScreenSettingsFile::write(s));
        Form2 main;
        int shown = 0;
        connect(main.popup()->Timer4, &ClockTimer::timeout, this, [&] { ++shown; });
        QTest::qWait(50); // start-up's watches
        HoldGate* gate = main.holdGate();

        const xcb_window_t film = openTerminal(x, 100);
        QVERIFY(film);
        setFullScreen(film, true);
        if (held) {
            QTRY_VERIFY_WITH_TIMEOUT(gate->holds(HoldGate::FullScreen), kWait);
        } else {
            QTest::qWait(300);
            QVERIFY(!gate->holds(HoldGate::FullScreen));
        }
        clock.advance(5 * 60000);
        if (held) QCOMPARE(shown, 0);
        else QVERIFY(shown >= 4);
        if (!held) return;

        if (closed) m_terms.back()->kill();
        else setFullScreen(film, false);
        QTRY_VERIFY_WITH_TIMEOUT(!gate->holds(HoldGate::FullScreen), kWait);
        clock.advance(61000);
        QCOMPARE(shown, 1);
    }

    // The watch only adds to event masks: Qt's own on the root window stays, and what it added to
    // another program's window goes with it.
    void eventMasksAreAddedTo()
    {
        const quint32 rootBefore = eventMask(root());
        const xcb_window_t term = openTerminal(100, 100);
        QVERIFY(term);
        const quint32 termBefore = eventMask(term);
        {
            FullScreenWatch watch;
            QCOMPARE(eventMask(root()) & rootBefore, rootBefore);
            QVERIFY(eventMask(root()) & XCB_EVENT_MASK_PROPERTY_CHANGE);
            QVERIFY(eventMask(term) & XCB_EVENT_MASK_PROPERTY_CHANGE);
        }
        QCOMPARE(eventMask(term), termBefore);
        QCOMPARE(eventMask(root()) & rootBefore, rootBefore);
    }
};

int main(int argc, char** argv)
{
    XServer x;
    server = &x;
    // Without an X server of its own the test still runs, to say why it skips.
    qputenv("QT_QPA_PLATFORM", x.start() ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    TestFullScreenWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fullscreen_watch.moc"
