// A notice on the desktop's notification route, in the main window on the manual clock: the
// test serves a stand-in notification server on a private session bus and records what the
// program asks of it. The notice holds the one bubble for a whole stay wherever in the cycle it
// falls, and the next reminder waits until the bubble has gone.
#include "common/MsgBox.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/core/Form2.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/ScreenSettings.h"
#include "tests/reminder/TestProcesses.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QApplication>
#include <QDBusConnection>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace nudgewell;

namespace {

pid_t g_bus = 0;
QString g_why = QStringLiteral("dbus-daemon is not installed");

// A session bus that starts no service of its own.
bool startBus(const QTemporaryDir& dir)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() || !dir.isValid()) return false;
    QFile config(dir.filePath(QStringLiteral("session.conf")));
    if (!config.open(QIODevice::WriteOnly)) return false;
    config.write("<busconfig><type>session</type><listen>unix:dir=" + dir.path().toUtf8()
                 + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                   "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    const QByteArray address = testproc::spawnAndReadLine(
        [&](int fd) {
            return std::vector<std::string>{"dbus-daemon", "--config-file=" + config.fileName().toStdString(), "--nofork",
                                            "--print-address=" + std::to_string(fd)};
        },
        g_bus);
    if (address.isEmpty()) {
        g_why = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    g_why.clear();
    return true;
}

} // namespace

// The stand-in server: one bubble id, and each call with the manual time it came at.
class Server : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    ManualClock* clock = nullptr;
    struct Call {
        qint64 t;
        QString what; // the body shown, or "close"
    };
    QList<Call> calls;
    int requests = 0; // every call, the capabilities included

public Q_SLOTS:
    QStringList GetCapabilities()
    {
        ++requests;
        return {QStringLiteral("body")};
    }
    uint Notify(const QString&, uint, const QString&, const QString&, const QString& body, const QStringList&,
                const QVariantMap&, int)
    {
        ++requests;
        if (clock) calls.append({clock->now(), body});
        return 7;
    }
    void CloseNotification(uint)
    {
        ++requests;
        if (clock) calls.append({clock->now(), QStringLiteral("close")});
    }
};

class TestNoticeBubble : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!g_why.isEmpty()) QSKIP(qPrintable(g_why));
        TrayArea::setAvailableOverride(1);
        QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                                            QStringLiteral("server"));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &m_server,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    void noticeHoldsTheBubble_data()
    {
        QTest::addColumn<QString>("phase");
        for (const char* phase : {"waiting", "reminder due", "bubble showing", "held"})
            QTest::newRow(phase) << QString::fromLatin1(phase);
    }

    void noticeHoldsTheBubble()
    {
        QFETCH(QString, phase);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#TRUE#,#FALSE#\r\n");
        ScreenSettings s;
        s.route = ScreenSettings::Route::Notifications;
        s.holdFullScreen = s.holdDoNotDisturb = s.holdSessionInhibitors = false;
        QVERIFY(ScreenSettingsFile::write(s));

        Server& server = m_server;
        server.calls.clear();
        server.clock = &clock;
        const auto forget = qScopeGuard([&] { server.clock = nullptr; });

        Form2 f;
        QVERIFY(f.running());
        // The bus answers in real time: each step of the manual clock waits until the calls
        // it started have been answered.
        auto settle = [&] {
            int seen;
            do {
                seen = server.requests;
                QTest::qWait(40);
            } while (seen != server.requests);
        };
        auto run = [&](qint64 ms) {
            clock.advanceUntil([&] {
                settle();
                return false;
            }, ms);
            settle();
        };
        const qint64 stay = 10000, interval = 5000;
        if (phase == QLatin1String("waiting")) {
            run(1000);
        } else if (phase == QLatin1String("reminder due")) {
            run(interval - 100);
        } else if (phase == QLatin1String("bubble showing")) {
            run(interval + 2000);
            QVERIFY(!server.calls.isEmpty());
        } else if (phase == QLatin1String("held")) {
            run(1000);
            f.holdGate()->set(HoldGate::PrayerQuiet, true);
        }
        const QString notice = DayWatch::adhanText(day::Prayer::Asr);
        const qint64 arrived = clock.now();
        Q_EMIT f.dayWatch()->notice(notice);
        run(3 * stay);

        int shown = -1;
        for (int i = 0; i < server.calls.size(); ++i)
            if (server.calls[i].what == notice) shown = i;
        QVERIFY(shown >= 0);
        QVERIFY(server.calls[shown].t - arrived <= 100);
        // The next call closes the notice's bubble, a whole stay later.
        QVERIFY(shown + 1 < server.calls.size());
        const Server::Call& closed = server.calls[shown + 1];
        QCOMPARE(closed.what, QStringLiteral("close"));
        QVERIFY2(closed.t - server.calls[shown].t >= stay, qPrintable(QString::number(closed.t - server.calls[shown].t)));
        if (phase == QLatin1String("held")) {
            QCOMPARE(server.calls.size(), shown + 2);
        } else {
            // The next reminder a whole interval after the bubble has gone.
            QVERIFY(shown + 2 < server.calls.size());
            QCOMPARE(server.calls[shown + 2].t - closed.t, interval);
        }
        QVERIFY(boxes.shown().empty());
    }

private:
    Server m_server;
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    startBus(dir);
    QApplication app(argc, argv);
    TestNoticeBubble test;
    const int result = QTest::qExec(&test, argc, argv);
    testproc::stop(g_bus);
    return result;
}

#include "test_notice_bubble.moc"
