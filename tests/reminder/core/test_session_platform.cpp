// Which platform the reminder asks Qt for in each kind of session.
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
        QTest::newRow("plain X11") << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray("x11") << QByteArray();
        QTest::newRow("Wayland with XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland") << QByteArray("xcb");
        QTest::newRow("session type only") << QByteArray() << QByteArray() << QByteArray(":1") << QByteArray("wayland") << QByteArray("xcb");
        QTest::newRow("Wayland without XWayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << QByteArray("wayland") << QByteArray();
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
        QCOMPARE(SessionPlatform::choose({qpa, wayland, display, session}), expected);
    }
};

QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "test_session_platform.moc"
