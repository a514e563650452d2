// Which platform the reminder asks Qt for in each kind of session, and then which way a
// reminder takes on it: the popup, the desktop's notifications, or none.
#include "reminder/core/ReminderRoute.h"
#include "reminder/core/SessionPlatform.h"

#include <QtTest>

using namespace nudgewell;

class TestSessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void choice_data()
    {
        QTest::addColumn<QByteArray>("qpa");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("expected");
        // An empty expected value means the reminder asks Qt for no particular platform.
        QTest::newRow("plain X11") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray("x11") << QByteArray();
        // A Wayland session that also offers a display asks for xcb, so the popup runs through
        // XWayland.
        QTest::newRow("Wayland with XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland") << QByteArray("xcb");
        // The session type alone marks Wayland; with a display present, xcb is still chosen.
        QTest::newRow("session type only") << QByteArray() << QByteArray() << QByteArray(":1") << QByteArray("wayland") << QByteArray("xcb");
        // Without a display there is no X11 to fall back on, so nothing is asked for.
        QTest::newRow("Wayland without XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray("wayland") << QByteArray();
        // Whenever the qpa column is already set, nothing is chosen over it, whatever the session.
        QTest::newRow("user chose Wayland") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland") << QByteArray();
        QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray() << QByteArray();
        QTest::newRow("no display at all") << QByteArray() << QByteArray() << QByteArray() << QByteArray("tty") << QByteArray();
    }

    void choice()
    {
        QFETCH(QByteArray, qpa);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, expected);
        // The four inputs are brace-initialised in the order of the columns.
        QCOMPARE(SessionPlatform::choose({qpa, wayland, display, session}), expected);
    }

    void route_data()
    {
        // Routes and ways as their numbers: popup 0, notifications 1, none 2.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<bool>("service");
        QTest::addColumn<int>("expected");
        // These numbers index the ways array in route(), so their order must match it.
        const int popup = 0, notifications = 1, none = 2;
        auto row = [](const char* name, const char* platform, int wanted, bool service, int expected) {
            QTest::newRow(name) << QString::fromLatin1(platform) << wanted << service << expected;
        };
        row("X11, popup", "xcb", popup, true, popup);
        row("X11, notifications", "xcb", notifications, true, notifications);
        // The user's wish cannot be met: the popup still works.
        row("X11, notifications, no service", "xcb", notifications, false, popup);
        // Without X11 the popup would land wherever the compositor puts it.
        row("Wayland, popup wanted", "wayland", popup, true, notifications);
        // wayland-egl is treated like wayland: the popup is not placeable there, so the desktop's
        // notifications are used.
        row("Wayland EGL", "wayland-egl", popup, true, notifications);
        // There is neither a placeable popup nor a notification service, so no way is left.
        row("Wayland, no service", "wayland", notifications, false, none);
        // offscreen counts as placeable, so the popup stays even without a service.
        row("offscreen", "offscreen", popup, false, popup);
    }

    void route()
    {
        QFETCH(QString, platform);
        QFETCH(int, wanted);
        QFETCH(bool, service);
        QFETCH(int, expected);
        // A nonzero wanted value means Notifications; the rows use only 0 and 1.
        const auto way = ReminderRoute::choose(wanted ? ScreenSettings::Route::Notifications : ScreenSettings::Route::Popup,
                                               ReminderRoute::popupPlaceable(platform), service);
        const ReminderRoute::Way ways[] = {ReminderRoute::Way::Popup, ReminderRoute::Way::Notifications,
                                           ReminderRoute::Way::None};
        // ways lists the three ways in the same order as the numbers in route_data.
        QVERIFY(way == ways[expected]);
    }
};

QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
