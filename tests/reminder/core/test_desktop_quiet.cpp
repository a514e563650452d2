// The desktop's own calls for quiet, on a private session bus started by the test:
// - a notification server with the inhibitions extension (a stand-in: Debian 12's dunst 1.9 and
//   xfce4-notifyd 0.7 have neither the Inhibited property nor the capability);
// - the real dunst paused and resumed by dunstctl, on an Xvfb of the test's own;
// - GNOME's session manager and its idle inhibitors (a stand-in with the real interface);
// - GNOME's "do not disturb" switch, through the real dconf service and the gsettings tool.
#include "reminder/platform/DesktopQuietWatch.h"
#include "tests/reminder/TestProcesses.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace nudgewell;

namespace {

constexpr int kWait = 5000;
// How long a change that must not come is given to come anyway.
constexpr int kSettle = 300;

const QString kNotify = QStringLiteral("org.freedesktop.Notifications");
const QString kSession = QStringLiteral("org.gnome.SessionManager");

// A session bus of the test's own, in a throw-away home, started before Qt first asks for the bus.
struct PrivateBus {
    QTemporaryDir home;
    pid_t daemon = 0;
    QString why;

    bool start()
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (exe.isEmpty()) {
            why = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        why = QStringLiteral("dbus-daemon did not start");
        if (!home.isValid()) return false;
        // dconf keeps its database under these, and the bus passes them to what it starts.
        for (const char* dir : {"config", "runtime", "cache", "services"}) QDir(home.path()).mkpath(QLatin1String(dir));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        qunsetenv("GSETTINGS_BACKEND");

        // A notification server that the bus would start on demand, leaving a mark when it does.
        QFile service(home.filePath(QStringLiteral("services/org.freedesktop.Notifications.service")));
        if (!service.open(QIODevice::WriteOnly)) return false;
        service.write("[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/sh -c 'touch " + home.filePath(QStringLiteral("started")).toUtf8() + "'\n");
        service.close();
        QFile config(home.filePath(QStringLiteral("session.conf")));
        if (!config.open(QIODevice::WriteOnly)) return false;
        config.write("<busconfig><type>session</type><listen>unix:dir=" + home.path().toUtf8()
                     + "</listen><auth>EXTERNAL</auth><servicedir>" + home.filePath(QStringLiteral("services")).toUtf8()
                     + "</servicedir><standard_session_servicedirs/><policy context=\"default\"><allow send_destination=\"*\" "
                       "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();

        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const QByteArray exe8 = exe.toUtf8();
        const QByteArray configArg = "--config-file=" + config.fileName().toUtf8();
        const QByteArray printArg = "--print-address=" + QByteArray::number(fds[1]);
        char* argv[] = {const_cast<char*>(exe8.constData()), const_cast<char*>(configArg.constData()), const_cast<char*>("--nofork"),
                        const_cast<char*>(printArg.constData()), nullptr};
        if (posix_spawn(&daemon, exe8.constData(), &actions, nullptr, argv, environ) != 0) daemon = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        QByteArray address;
        pollfd p{fds[0], POLLIN, 0};
        while (daemon && !address.endsWith('\n') && poll(&p, 1, kWait) > 0) {
            char c;
            if (::read(fds[0], &c, 1) != 1) break;
            address += c;
        }
        ::close(fds[0]);
        if (address.trimmed().isEmpty()) return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        why.clear();
        return true;
    }

    bool serverWasStarted() const { return QFile::exists(home.filePath(QStringLiteral("started"))); }

    ~PrivateBus()
    {
        if (!daemon) return;
        // GLib's own connection to the bus (dconf's) ends the process when the bus goes away.
        std::signal(SIGTERM, SIG_IGN);
        ::kill(daemon, SIGTERM);
        waitpid(daemon, nullptr, 0);
    }
};

PrivateBus* bus = nullptr;

// Each stand-in is a program of its own on the bus: a connection of its own, holding the name.
QDBusConnection newPeer()
{
    static int n = 0;
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("peer%1").arg(++n));
}

} // namespace

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
    Q_PROPERTY(bool Inhibited READ inhibited)
public:
    NotificationServer(const QStringList& capabilities, bool inhibited)
        : m_capabilities(capabilities), m_inhibited(inhibited), m_bus(newPeer())
    {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                             QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties);
        m_bus.registerService(kNotify);
    }
    ~NotificationServer() override { QDBusConnection::disconnectFromBus(m_bus.name()); }

    bool inhibited() const { return m_inhibited; }
    void setInhibited(bool on)
    {
        m_inhibited = on;
        m_bus.send(QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"))
                   << kNotify << QVariantMap{{QStringLiteral("Inhibited"), on}} << QStringList());
    }

public slots:
    Q_SCRIPTABLE QStringList GetCapabilities() { return m_capabilities; }

private:
    QStringList m_capabilities;
    bool m_inhibited;
    QDBusConnection m_bus;
};

// gnome-session's inhibitors: each with its flags (4 suspend, 8 idle, ...).
class SessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public:
    explicit SessionManager(bool registerName = true) : m_bus(newPeer())
    {
        m_bus.registerObject(QStringLiteral("/org/gnome/SessionManager"), this,
                             QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals);
        if (registerName) m_bus.registerService(kSession);
    }
    ~SessionManager() override { QDBusConnection::disconnectFromBus(m_bus.name()); }

    void claimName() { m_bus.registerService(kSession); }

    QDBusObjectPath add(uint flags)
    {
        const QDBusObjectPath path(QStringLiteral("/org/gnome/SessionManager/Inhibitor%1").arg(++m_next));
        m_inhibitors.insert(path.path(), flags);
        Q_EMIT InhibitorAdded(path);
        return path;
    }
    void remove(const QDBusObjectPath& path)
    {
        m_inhibitors.remove(path.path());
        Q_EMIT InhibitorRemoved(path);
    }

public slots:
    Q_SCRIPTABLE bool IsInhibited(uint flags)
    {
        for (uint f : std::as_const(m_inhibitors))
            if (f & flags) return true;
        return false;
    }

signals:
    Q_SCRIPTABLE void InhibitorAdded(const QDBusObjectPath& inhibitor);
    Q_SCRIPTABLE void InhibitorRemoved(const QDBusObjectPath& inhibitor);

private:
    QDBusConnection m_bus;
    QHash<QString, uint> m_inhibitors;
    int m_next = 0;
};

class TestDesktopQuiet : public QObject {
    Q_OBJECT

    static bool gsettings(const QString& value)
    {
        QProcess p;
        p.start(QStringLiteral("gsettings"), {QStringLiteral("set"), QStringLiteral("org.gnome.desktop.notifications"),
                                              QStringLiteral("show-banners"), value});
        return p.waitForFinished(kWait) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        if (!bus->why.isEmpty()) QSKIP(qPrintable(bus->why));
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kNotify), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kSession), kWait);
    }

    // The server's inhibition counts only where it offers the extension, at start and as it changes.
    void notificationServer_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<bool>("inhibitedAtStart");
        QTest::addColumn<bool>("quietAtStart");
        QTest::addColumn<bool>("quietAfterToggle");
        const QStringList with{QStringLiteral("body"), QStringLiteral("inhibitions")};
        QTest::newRow("inhibited before the watch") << with << true << true << false;
        QTest::newRow("inhibited after the watch") << with << false << false << true;
        QTest::newRow("no inhibitions capability") << QStringList{QStringLiteral("body")} << true << false << false;
    }

    void notificationServer()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(bool, inhibitedAtStart);
        QFETCH(bool, quietAtStart);
        QFETCH(bool, quietAfterToggle);
        NotificationServer server(capabilities, inhibitedAtStart);
        DesktopQuietWatch watch(DesktopQuietWatch::NotificationServer);
        QVERIFY(watch.busAvailable());
        QSignalSpy spy(&watch, &DesktopQuietWatch::quietChanged);
        if (quietAtStart) QTRY_VERIFY_WITH_TIMEOUT(watch.quiet(), kWait);
        QTest::qWait(kSettle);
        QCOMPARE(watch.quiet(), quietAtStart);
        QCOMPARE(watch.reasons().size(), quietAtStart ? 1 : 0);

        server.setInhibited(!inhibitedAtStart);
        if (quietAfterToggle != quietAtStart) QTRY_COMPARE_WITH_TIMEOUT(watch.quiet(), quietAfterToggle, kWait);
        QTest::qWait(kSettle);
        QCOMPARE(watch.quiet(), quietAfterToggle);
        QCOMPARE(spy.count(), int(quietAtStart) + int(quietAfterToggle != quietAtStart));
    }

    // A server that comes later is heard; one that goes takes its inhibition with it; and the
    // watch never starts a server the bus could start on demand.
    void notificationServerComesAndGoes()
    {
        DesktopQuietWatch watch(DesktopQuietWatch::NotificationServer);
        QTest::qWait(kSettle);
        QVERIFY(!watch.quiet());
        QVERIFY2(!bus->serverWasStarted(), "the watch started a notification server");

        auto server = std::make_unique<NotificationServer>(QStringList{QStringLiteral("inhibitions")}, true);
        QTRY_VERIFY_WITH_TIMEOUT(watch.quiet(), kWait);
        QCOMPARE(watch.reasons(), QStringList{QStringLiteral("الإشعارات موقوفة في سطح المكتب")});
        server.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.quiet(), kWait);
        QVERIFY(watch.reasons().isEmpty());
        QTest::qWait(kSettle);
        QVERIFY(!bus->serverWasStarted());
    }

    // dunst's pause is its do-not-disturb: it holds from the start or from when it comes, and ends
    // when dunst resumes, each heard from dunst's own signal.
    void dunstPaused_data()
    {
        QTest::addColumn<bool>("pausedAtStart");
        QTest::newRow("paused before the watch") << true;
        QTest::newRow("paused after the watch") << false;
    }

    void dunstPaused()
    {
        QFETCH(bool, pausedAtStart);
        for (const char* tool : {"Xvfb", "dunst", "dunstctl"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
        const pid_t xvfb = testproc::startXvfb({"-screen", "0", "640x480x24"});
        QVERIFY2(xvfb, "Xvfb did not start");
        auto stopXvfb = qScopeGuard([xvfb] { testproc::stop(xvfb); });
        QProcess dunst;
        dunst.setStandardOutputFile(QProcess::nullDevice());
        dunst.setStandardErrorFile(QProcess::nullDevice());
        dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), QStringLiteral("/dev/null")});
        auto stopDunst = qScopeGuard([&dunst] {
            dunst.terminate();
            if (!dunst.waitForFinished(kWait)) dunst.kill();
            dunst.waitForFinished(kWait);
        });
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(kNotify), kWait);
        const auto setPaused = [](bool on) {
            QProcess ctl;
            ctl.start(QStringLiteral("dunstctl"), {QStringLiteral("set-paused"), on ? QStringLiteral("true") : QStringLiteral("false")});
            return ctl.waitForFinished(kWait) && ctl.exitStatus() == QProcess::NormalExit && ctl.exitCode() == 0;
        };
        if (pausedAtStart) QVERIFY(setPaused(true));

        DesktopQuietWatch watch(DesktopQuietWatch::NotificationServer);
        QSignalSpy spy(&watch, &DesktopQuietWatch::quietChanged);
        if (!pausedAtStart) {
            QTest::qWait(kSettle);
            QVERIFY(!watch.quiet());
            QVERIFY(setPaused(true));
        }
        QTRY_VERIFY_WITH_TIMEOUT(watch.quiet(), kWait);
        QCOMPARE(watch.reasons(), QStringList{QStringLiteral("الإشعارات موقوفة في سطح المكتب")});

        QVERIFY(setPaused(false));
        QTRY_VERIFY_WITH_TIMEOUT(!watch.quiet(), kWait);
        QVERIFY(watch.reasons().isEmpty());
        QCOMPARE(spy.count(), 2);
    }

    // Only an inhibitor of idleness (a film, a slide show) asks for quiet.
    void sessionInhibitors_data()
    {
        QTest::addColumn<uint>("flags");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("idle") << 8u << true;
        QTest::newRow("suspend only") << 4u << false;
        QTest::newRow("log-out and switch user") << 3u << false;
        QTest::newRow("idle and suspend") << 12u << true;
    }

    void sessionInhibitors()
    {
        QFETCH(uint, flags);
        QFETCH(bool, quiet);
        SessionManager manager;
        DesktopQuietWatch watch(DesktopQuietWatch::SessionInhibitors);
        QTest::qWait(kSettle);
        QVERIFY(!watch.quiet());

        const QDBusObjectPath film = manager.add(flags);
        if (quiet) QTRY_VERIFY_WITH_TIMEOUT(watch.quiet(), kWait);
        QTest::qWait(kSettle);
        QCOMPARE(watch.quiet(), quiet);
        // A second one going leaves the first in force.
        manager.remove(manager.add(4));
        QTest::qWait(kSettle);
        QCOMPARE(watch.quiet(), quiet);

        manager.remove(film);
        QTRY_VERIFY_WITH_TIMEOUT(!watch.quiet(), kWait);
    }

    // Inhibitors in place before the session manager is seen count; its leaving ends them.
    void sessionManagerComesAndGoes()
    {
        DesktopQuietWatch watch(DesktopQuietWatch::SessionInhibitors);
        auto manager = std::make_unique<SessionManager>(false);
        manager->add(8);
        QTest::qWait(kSettle);
        QVERIFY(!watch.quiet());
        manager->claimName();
        QTRY_VERIFY_WITH_TIMEOUT(watch.quiet(), kWait);
        QCOMPARE(watch.reasons().size(), 1);
        manager.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.quiet(), kWait);
    }

    // A source turned off stops counting at once and counts again when turned back on.
    void sourcesCanBeTurnedOff()
    {
        NotificationServer server({QStringLiteral("inhibitions")}, true);
        SessionManager manager;
        manager.add(8);
        DesktopQuietWatch watch;
        QTRY_COMPARE_WITH_TIMEOUT(watch.reasons().size(), 2, kWait);
        QSignalSpy quiet(&watch, &DesktopQuietWatch::quietChanged);
        QSignalSpy reasons(&watch, &DesktopQuietWatch::reasonsChanged);

        watch.setSourceEnabled(DesktopQuietWatch::NotificationServer, false);
        QCOMPARE(watch.reasons().size(), 1);
        QVERIFY(watch.quiet());
        QCOMPARE(quiet.count(), 0);
        QCOMPARE(reasons.count(), 1);
        watch.setSourceEnabled(DesktopQuietWatch::SessionInhibitors, false);
        QVERIFY(!watch.quiet());
        QCOMPARE(quiet.count(), 1);
        QCOMPARE(quiet.at(0).at(0).toBool(), false);
        // Still off while the desktop changes its mind.
        server.setInhibited(false);
        server.setInhibited(true);
        manager.add(8);
        QTest::qWait(kSettle);
        QVERIFY(!watch.quiet());

        watch.setSources(DesktopQuietWatch::NotificationServer);
        QTRY_VERIFY_WITH_TIMEOUT(watch.quiet(), kWait);
        QCOMPARE(watch.sources(), DesktopQuietWatch::Sources(DesktopQuietWatch::NotificationServer));
    }

    // Without a bus the watch says so, stays not quiet and prints nothing.
    void noBus()
    {
        const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        DesktopQuietWatch watch(none, DesktopQuietWatch::AllSources);
        QVERIFY(!watch.busAvailable());
        QTest::qWait(kSettle);
        QVERIFY(!watch.quiet());
        QVERIFY(watch.reasons().isEmpty());
        QDBusConnection::disconnectFromBus(QStringLiteral("none"));
    }

    // GNOME's switch, set by another program through dconf as the desktop's panel does.
    void doNotDisturb_data()
    {
        QTest::addColumn<bool>("bannersAtStart");
        QTest::newRow("switched on before the watch") << false;
        QTest::newRow("switched on after the watch") << true;
    }

    void doNotDisturb()
    {
        QFETCH(bool, bannersAtStart);
        if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()
            || !QFile::exists(QStringLiteral("/usr/share/glib-2.0/schemas/org.gnome.desktop.notifications.gschema.xml"))
            || QStandardPaths::findExecutable(QStringLiteral("dconf-service"), {QStringLiteral("/usr/libexec")}).isEmpty())
            QSKIP("gsettings, the GNOME notification schema or the dconf service is not installed");
        QVERIFY(gsettings(bannersAtStart ? QStringLiteral("true") : QStringLiteral("false")));
        DesktopQuietWatch watch(DesktopQuietWatch::DoNotDisturb);
        // Read at once, not on a later change.
        QCOMPARE(watch.quiet(), !bannersAtStart);

        QVERIFY(gsettings(bannersAtStart ? QStringLiteral("false") : QStringLiteral("true")));
        QTRY_COMPARE_WITH_TIMEOUT(watch.quiet(), bannersAtStart, kWait);
        if (watch.quiet()) QCOMPARE(watch.reasons(), QStringList{QStringLiteral("وضع «عدم الإزعاج» مفعّل في سطح المكتب")});

        watch.setSourceEnabled(DesktopQuietWatch::DoNotDisturb, false);
        QVERIFY(!watch.quiet());
        QVERIFY(gsettings(QStringLiteral("true")));
    }
};

int main(int argc, char** argv)
{
    PrivateBus privateBus;
    bus = &privateBus;
    privateBus.start();
    QCoreApplication app(argc, argv);
    TestDesktopQuiet test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_desktop_quiet.moc"
