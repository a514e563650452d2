// Reminders as desktop notifications, against a real server: Debian's dunst on an Xvfb of the
// test's own and a private session bus. What dunst received is read from a rule script it runs
// for each of our notifications (its DUNST_* variables), its history and its counts; its context
// menu runs a stand-in "dmenu" that picks one of our actions, so ActionInvoked comes from dunst
// itself. With NOTIFY_TRAFFIC_LOG set, dbus-monitor writes the bus traffic to that file.
#include "reminder/core/Clock.h"
#include "reminder/platform/NotifyRoute.h"
#include "reminder/popup/PhraseFit.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace nudgewell;

namespace {

constexpr int kWait = 5000;
// How long a signal that must not come is given to come anyway.
constexpr int kSettle = 300;

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDunst = QStringLiteral("org.dunstproject.cmd0");
const QString kMarkerInterface = QStringLiteral("org.example.NotifyRouteTest");

bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
    f.close();
    return !executable || f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A process of the test's own that says something on its standard output once it is ready.
std::unique_ptr<QProcess> startReporting(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                                         QByteArray* firstLine)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start(program, args);
    if (!p->waitForStarted(kWait)) return nullptr;
    QByteArray out;
    while (!out.contains('\n') && p->waitForReadyRead(kWait)) out += p->readAllStandardOutput();
    if (!out.contains('\n')) return nullptr;
    *firstLine = out.left(out.indexOf('\n')).trimmed();
    return p;
}

void stop(std::unique_ptr<QProcess>& p)
{
    if (!p) return;
    p->terminate();
    if (!p->waitForFinished(kWait)) {
        p->kill();
        p->waitForFinished(kWait);
    }
    p.reset();
}

// The X server and the session bus, for the whole run.
struct Desktop {
    QTemporaryDir dir;
    std::unique_ptr<QProcess> xvfb;
    std::unique_ptr<QProcess> bus;
    std::unique_ptr<QProcess> monitor;
    std::unique_ptr<QFile> log;
    QByteArray display;
    QString address;
    QString why; // empty when running

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    bool start()
    {
        for (const char* tool : {"Xvfb", "dbus-daemon", "dunst"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return false;
            }
        }
        why = QStringLiteral("Xvfb or dbus-daemon did not start");
        if (!dir.isValid()) return false;
        // Xvfb picks a free display itself and names it on the given descriptor.
        xvfb = startReporting(QStringLiteral("Xvfb"),
                              {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                              QProcessEnvironment::systemEnvironment(), &display);
        if (!xvfb) return false;
        display.prepend(':');
        // No service directories: nothing is started on demand, so "no server" means none.
        const QString config = dir.filePath(QStringLiteral("session.conf"));
        if (!writeFile(config, "<busconfig><type>session</type><listen>unix:dir=" + dir.path().toUtf8()
                               + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                                 "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n"))
            return false;
        QByteArray line;
        bus = startReporting(QStringLiteral("dbus-daemon"),
                             {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address")},
                             QProcessEnvironment::systemEnvironment(), &line);
        if (!bus) return false;
        address = QString::fromUtf8(line);
        why.clear();
        startMonitor();
        return true;
    }

    // Our calls and dunst's signals and answers, for reading afterwards.
    void startMonitor()
    {
        const QString path = qEnvironmentVariable("NOTIFY_TRAFFIC_LOG");
        if (path.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("dbus-monitor")).isEmpty()) return;
        log = std::make_unique<QFile>(path);
        if (!log->open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        QByteArray first;
        monitor = startReporting(QStringLiteral("dbus-monitor"),
                                 {QStringLiteral("--address"), address, QStringLiteral("--monitor"),
                                  QStringLiteral("interface='%1'").arg(kService), QStringLiteral("interface='%1'").arg(kDunst),
                                  QStringLiteral("interface='%1'").arg(kMarkerInterface),
                                  QStringLiteral("type='method_return'"), QStringLiteral("type='error'")},
                                 environment(), &first);
        if (!monitor) return;
        log->write(first + '\n');
        QObject::connect(monitor.get(), &QProcess::readyReadStandardOutput, [this] {
            log->write(monitor->readAllStandardOutput());
            log->flush();
        });
    }

    ~Desktop()
    {
        if (monitor) {
            monitor->waitForReadyRead(kSettle);
            log->write(monitor->readAllStandardOutput());
        }
        stop(monitor);
        stop(bus);
        stop(xvfb);
    }
};

Desktop* desktop = nullptr;

// What dunst received for one notification, as its rule script saw it.
struct Seen {
    uint id;
    QString app, summary, body, icon, urgency, timeout, desktopEntry;
};

// One dunst per test, configured for it.
struct Dunst {
    QTemporaryDir dir;
    QProcess process;
    QDBusConnection control;

    struct Options {
        bool markup = false;
        int lowTimeout = -1; // seconds dunst keeps a low-urgency notification that asks for its default
    };

    Dunst() : control(QDBusConnection::connectToBus(desktop->address, QStringLiteral("control"))) {}
    ~Dunst()
    {
        process.terminate();
        if (!process.waitForFinished(kWait)) process.kill();
        process.waitForFinished(kWait);
        QDBusConnection::disconnectFromBus(QStringLiteral("control"));
    }

    QString file(const QString& name) const { return dir.filePath(name); }

    bool start(const Options& o)
    {
        if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("icons"))) return false;
        // The icon as installed, so dunst's path for "nudgewell" shows the name we sent.
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        if (!icon.save(file(QStringLiteral("icons/nudgewell.png")))) return false;
        const QByteArray d = dir.path().toUtf8();
        if (!writeFile(file(QStringLiteral("seen.sh")),
                       "#!/bin/sh\nprintf '%s\\0%s\\0%s\\0%s\\0%s\\0%s\\0%s\\0%s\\0' \"$DUNST_ID\" \"$DUNST_APP_NAME\" "
                       "\"$DUNST_SUMMARY\" \"$DUNST_BODY\" \"$DUNST_ICON_PATH\" \"$DUNST_URGENCY\" \"$DUNST_TIMEOUT\" "
                       "\"$DUNST_DESKTOP_ENTRY\" >> '" + d + "/seen'\n",
                       true))
            return false;
        // The context menu: dunst writes one line per action, "#label (summary) [id,action]".
        if (!writeFile(file(QStringLiteral("menu.sh")),
                       "#!/bin/sh\ncat > '" + d + "/menu.part'\ngrep -F -- \"$(cat '" + d + "/want')\" '" + d + "/menu.part'\nmv '" + d
                           + "/menu.part' '" + d + "/menu.txt'\n",
                       true))
            return false;
        QByteArray rc = "[global]\nmarkup = " + QByteArray(o.markup ? "full" : "no") + "\nicon_path = " + d + "/icons\ndmenu = " + d
            + "/menu.sh\nshow_indicators = false\n[ours]\nappname = Nudgewell\nscript = " + d + "/seen.sh\n";
        if (o.lowTimeout >= 0) rc += "[urgency_low]\ntimeout = " + QByteArray::number(o.lowTimeout) + "\n";
        if (!writeFile(file(QStringLiteral("dunstrc")), rc)) return false;
        process.setProcessEnvironment(desktop->environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("dunst"), {QStringLiteral("-config"), file(QStringLiteral("dunstrc"))});
        if (!process.waitForStarted(kWait)) return false;
        return QTest::qWaitFor([this] { return control.interface()->isServiceRegistered(kService).value(); }, kWait);
    }

    QList<Seen> seen() const
    {
        QFile f(file(QStringLiteral("seen")));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QByteArray> fields = f.readAll().split('\0');
        fields.removeLast();
        QList<Seen> r;
        for (qsizetype i = 0; i + 8 <= fields.size(); i += 8) {
            auto s = [&](int k) { return QString::fromUtf8(fields.at(i + k)); };
            r << Seen{fields.at(i).toUInt(), s(1), s(2), s(3), s(4), s(5), s(6), s(7)};
        }
        return r;
    }

    QVariant call(const QString& interface, const QString& member, const QVariantList& args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, interface, member);
        m.setArguments(args);
        const QDBusMessage r = control.call(m, QDBus::Block, kWait);
        return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() ? r.arguments().first() : QVariant();
    }

    uint displayed() const
    {
        return call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {kDunst, QStringLiteral("displayedLength")})
            .value<QDBusVariant>()
            .variant()
            .toUInt();
    }

    // The bodies dunst keeps of closed notifications, newest first, with their ids.
    QList<QPair<uint, QString>> history() const
    {
        QList<QVariantMap> list;
        call(kDunst, QStringLiteral("NotificationListHistory")).value<QDBusArgument>() >> list;
        QList<QPair<uint, QString>> r;
        for (const QVariantMap& n : std::as_const(list)) r << qMakePair(n.value(QStringLiteral("id")).toUInt(), n.value(QStringLiteral("body")).toString());
        return r;
    }

    // What "dunstctl close" does: the user dismisses the newest bubble.
    void userCloses() const { call(kDunst, QStringLiteral("NotificationCloseLast")); }

    // What "dunstctl context" does, with the menu answering action of notification id; returns
    // the lines the menu was offered.
    QStringList chooseAction(uint id, const QString& action)
    {
        QFile::remove(file(QStringLiteral("menu.txt")));
        writeFile(file(QStringLiteral("want")), QStringLiteral("[%1,%2]").arg(id).arg(action).toUtf8());
        call(kDunst, QStringLiteral("ContextMenuCall"));
        QFile menu(file(QStringLiteral("menu.txt")));
        if (!QTest::qWaitFor([&] { return menu.exists(); }, kWait) || !menu.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(menu.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

struct RouteBus {
    QDBusConnection bus;
    explicit RouteBus(const QString& address = desktop->address)
        : bus(QDBusConnection::connectToBus(address, QStringLiteral("route")))
    {
    }
    ~RouteBus() { QDBusConnection::disconnectFromBus(QStringLiteral("route")); }
};

} // namespace

class TestNotifyRoute : public QObject {
    Q_OBJECT

    std::unique_ptr<Dunst> m_dunst;

    bool startDunst(const Dunst::Options& o = {})
    {
        m_dunst = std::make_unique<Dunst>();
        return m_dunst->start(o);
    }

    // The bubble is up: the server has answered with its id.
    static bool shown(const NotifyRoute& route, const Dunst& dunst, int records)
    {
        return QTest::qWaitFor([&] { return route.lastId() != 0 && dunst.seen().size() >= records; }, kWait);
    }

private slots:
    void initTestCase()
    {
        if (!desktop->why.isEmpty()) QSKIP(qPrintable(desktop->why));
    }

    void init()
    {
        // A mark between the tests in the traffic log.
        if (!desktop->monitor) return;
        QDBusConnection marker = QDBusConnection::connectToBus(desktop->address, QStringLiteral("marker"));
        marker.send(QDBusMessage::createSignal(QStringLiteral("/"), kMarkerInterface, QStringLiteral("Test"))
                    << QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(' ')
                           + QString::fromLatin1(QTest::currentDataTag()));
        QDBusConnection::disconnectFromBus(QStringLiteral("marker"));
    }

    void cleanup() { m_dunst.reset(); }

    // The phrase reaches the server as the body of a low-urgency notification of ours, escaped
    // only for a server that reads markup, cut as the popup cuts it, and never timed out by the
    // server when the program times the stay.
    void sendsThePhrase_data()
    {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stay");
        QTest::addColumn<QString>("body");
        const QString marked = QStringLiteral("<b>سبحان الله</b> & \"الحمد لله\"");
        QTest::newRow("plain server") << false << marked << 8 << marked;
        QTest::newRow("markup server") << true << marked << 8
                                       << QStringLiteral("&lt;b&gt;سبحان الله&lt;/b&gt; &amp; \"الحمد لله\"");
        const QString longText = QString(PhraseFit::MaxChars + 500, QChar(0x0628));
        QTest::newRow("long phrase") << false << longText << 8 << longText.left(PhraseFit::MaxChars);
        QTest::newRow("server's own stay") << false << QStringLiteral("لا إله إلا الله") << 0 << QStringLiteral("لا إله إلا الله");
    }

    void sendsThePhrase()
    {
        QFETCH(bool, markup);
        QFETCH(QString, text);
        QFETCH(int, stay);
        QFETCH(QString, body);
        QVERIFY2(startDunst({markup}), "dunst did not start");
        Dunst& dunst = *m_dunst;
        RouteBus bus;
        NotifyRoute route(bus.bus);
        QVERIFY(route.available());
        QCOMPARE(route.lastId(), 0u);
        route.show(text, stay);
        QVERIFY(route.showing());
        QVERIFY(shown(route, dunst, 1));
        const Seen s = dunst.seen().first();
        QCOMPARE(s.id, route.lastId());
        QCOMPARE(s.app, QStringLiteral("Nudgewell"));
        QCOMPARE(s.summary, QStringLiteral("تذكير"));
        QCOMPARE(s.body, body);
        QCOMPARE(s.icon, dunst.file(QStringLiteral("icons/nudgewell.png")));
        QCOMPARE(s.urgency, QStringLiteral("LOW"));
        QCOMPARE(s.desktopEntry, QStringLiteral("nudgewell"));
        QCOMPARE(s.timeout == QLatin1String("0"), stay > 0);
        QCOMPARE(dunst.displayed(), 1u);
    }

    // A second phrase takes the place of the first, also when it comes before the server has
    // answered for the first: one bubble, one id, the newer text.
    void secondPhraseReplaces_data()
    {
        QTest::addColumn<bool>("earlierBubble");
        QTest::addColumn<bool>("waitForFirst");
        QTest::addColumn<int>("sent");
        QTest::newRow("after the first is up") << false << true << 2;
        // Only the newer text is worth sending once the server's capabilities are known.
        QTest::newRow("while the server is asked what it offers") << false << false << 1;
        QTest::newRow("while the first is on its way") << true << false << 2;
    }

    void secondPhraseReplaces()
    {
        QFETCH(bool, earlierBubble);
        QFETCH(bool, waitForFirst);
        QFETCH(int, sent);
        ManualClock clock;
        QVERIFY2(startDunst(), "dunst did not start");
        Dunst& dunst = *m_dunst;
        RouteBus bus;
        NotifyRoute route(bus.bus);
        int before = 0;
        if (earlierBubble) {
            route.show(QStringLiteral("قبلهما"), 10);
            QVERIFY(shown(route, dunst, 1));
            route.close();
            QTRY_COMPARE_WITH_TIMEOUT(dunst.displayed(), 0u, kWait);
            before = 1;
        }
        QSignalSpy finished(&route, &NotifyRoute::finished);
        route.show(QStringLiteral("الأولى"), 10);
        if (waitForFirst) QVERIFY(shown(route, dunst, before + 1));
        route.show(QStringLiteral("الثانية"), 10);
        QVERIFY(QTest::qWaitFor(
            [&] { return !dunst.seen().isEmpty() && dunst.seen().last().body == QStringLiteral("الثانية"); }, kWait));
        QTest::qWait(kSettle);
        const QList<Seen> seen = dunst.seen().mid(before);
        QCOMPARE(seen.size(), sent);
        for (const Seen& s : seen) QCOMPARE(s.id, route.lastId());
        QCOMPARE(dunst.displayed(), 1u);
        QCOMPARE(finished.count(), 0);
        QVERIFY(route.showing());
    }

    // The program ends the stay: not a moment early, then the bubble is gone from the server,
    // finished() comes once (the server's own report of the close adds nothing), no timer is
    // left, and the next phrase shows for its whole stay.
    void stayEnds()
    {
        ManualClock clock;
        QVERIFY2(startDunst(), "dunst did not start");
        Dunst& dunst = *m_dunst;
        RouteBus bus;
        NotifyRoute route(bus.bus);
        QSignalSpy finished(&route, &NotifyRoute::finished);
        route.show(QStringLiteral("أستغفر الله"), 5);
        QVERIFY(shown(route, dunst, 1));
        const uint id = route.lastId();
        clock.advance(4999);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(dunst.displayed(), 1u);
        clock.advance(1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!route.showing());
        QTRY_COMPARE_WITH_TIMEOUT(dunst.displayed(), 0u, kWait);
        QCOMPARE(dunst.history().value(0), qMakePair(id, QStringLiteral("أستغفر الله")));
        QTest::qWait(kSettle);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!clock.fireNext());

        route.show(QStringLiteral("سبحان الله"), 5);
        QVERIFY(shown(route, dunst, 2));
        QTest::qWait(kSettle);
        QVERIFY(route.showing());
        QCOMPARE(dunst.displayed(), 1u);
        clock.advance(4999);
        QCOMPARE(finished.count(), 1);
        clock.advance(1);
        QCOMPARE(finished.count(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(dunst.displayed(), 0u, kWait);
    }

    // Pause and resume through dunst's own context menu: the bubble stays while paused, offers
    // "resume" instead, and after resuming stays the whole stay again.
    void pauseAndResume()
    {
        ManualClock clock;
        QVERIFY2(startDunst(), "dunst did not start");
        Dunst& dunst = *m_dunst;
        RouteBus bus;
        NotifyRoute route(bus.bus);
        QSignalSpy finished(&route, &NotifyRoute::finished);
        route.show(QStringLiteral("الله أكبر"), 10);
        QVERIFY(shown(route, dunst, 1));
        const uint id = route.lastId();
        clock.advance(6000);

        const QStringList offered = dunst.chooseAction(id, QStringLiteral("pause"));
        QVERIFY2(offered.contains(QStringLiteral("#إيقاف مؤقت (تذكير) [%1,pause]").arg(id)), qPrintable(offered.join(u'|')));
        QVERIFY(offered.contains(QStringLiteral("#إغلاق (تذكير) [%1,close]").arg(id)));
        QTRY_VERIFY_WITH_TIMEOUT(route.paused(), kWait);
        QVERIFY(shown(route, dunst, 2));
        QCOMPARE(dunst.seen().at(1).id, id);
        QCOMPARE(dunst.seen().at(1).body, QStringLiteral("الله أكبر"));
        clock.advance(3600 * 1000);
        QCOMPARE(finished.count(), 0);
        QVERIFY(route.showing());
        QCOMPARE(dunst.displayed(), 1u);

        const QStringList resumable = dunst.chooseAction(id, QStringLiteral("resume"));
        QVERIFY2(resumable.contains(QStringLiteral("#متابعة (تذكير) [%1,resume]").arg(id)), qPrintable(resumable.join(u'|')));
        QVERIFY(!resumable.join(u'\n').contains(QStringLiteral("pause")));
        QTRY_VERIFY_WITH_TIMEOUT(!route.paused(), kWait);
        QVERIFY(shown(route, dunst, 3));
        QCOMPARE(dunst.seen().at(2).id, id);
        clock.advance(9999);
        QCOMPARE(finished.count(), 0);
        clock.advance(1);
        QCOMPARE(finished.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(dunst.displayed(), 0u, kWait);
        // Paused and resumed, the bubble was replaced, never doubled.
        QCOMPARE(dunst.history().size(), 1);
    }

    // Every way the bubble leaves without the program's stay running out gives finished() once
    // and leaves no timer; the stay's end that was due does nothing more.
    void leavesEarly_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("stay");
        QTest::newRow("user dismisses it") << QStringLiteral("dismiss") << 30;
        QTest::newRow("close action") << QStringLiteral("close") << 30;
        QTest::newRow("close action while paused") << QStringLiteral("pause+close") << 30;
        QTest::newRow("server's own stay ends") << QStringLiteral("expire") << 0;
        QTest::newRow("server quits") << QStringLiteral("quit") << 30;
        QTest::newRow("program closes it") << QStringLiteral("program") << 30;
    }

    void leavesEarly()
    {
        QFETCH(QString, how);
        QFETCH(int, stay);
        ManualClock clock;
        Dunst::Options o;
        o.lowTimeout = 1;
        QVERIFY2(startDunst(o), "dunst did not start");
        Dunst& dunst = *m_dunst;
        RouteBus bus;
        NotifyRoute route(bus.bus);
        QSignalSpy finished(&route, &NotifyRoute::finished);
        QSignalSpy failed(&route, &NotifyRoute::failed);
        route.show(QStringLiteral("الحمد لله"), stay);
        QVERIFY(shown(route, dunst, 1));
        const uint id = route.lastId();

        if (how == QLatin1String("dismiss")) {
            dunst.userCloses();
        } else if (how.endsWith(QLatin1String("close"))) {
            if (how.startsWith(QLatin1String("pause"))) {
                dunst.chooseAction(id, QStringLiteral("pause"));
                QTRY_VERIFY_WITH_TIMEOUT(route.paused(), kWait);
                QVERIFY(shown(route, dunst, 2));
            }
            QVERIFY(!dunst.chooseAction(id, QStringLiteral("close")).isEmpty());
        } else if (how == QLatin1String("quit")) {
            dunst.process.terminate();
        } else if (how == QLatin1String("program")) {
            route.close();
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWait);
        QVERIFY(!route.showing());
        QVERIFY(!route.paused());
        if (how != QLatin1String("quit")) QTRY_COMPARE_WITH_TIMEOUT(dunst.displayed(), 0u, kWait);
        QTest::qWait(kSettle);
        QVERIFY(!clock.fireNext());
        clock.advance(60 * 1000);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 0);
        route.close();
        QCOMPARE(finished.count(), 1);
    }

    // Without a server, or without a bus, nothing shows: an Arabic reason, then finished() so the
    // cycle goes on.
    void noServer_data()
    {
        QTest::addColumn<bool>("busThere");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no notification server") << true << QStringLiteral("لا توجد خدمة إشعارات في سطح المكتب");
        QTest::newRow("no session bus") << false << QStringLiteral("تعذّر الوصول إلى ناقل الجلسة، فلا يمكن عرض التذكير إشعارًا");
    }

    void noServer()
    {
        QFETCH(bool, busThere);
        QFETCH(QString, reason);
        ManualClock clock;
        RouteBus bus(busThere ? desktop->address : QStringLiteral("unix:path=/nonexistent/bus"));
        NotifyRoute route(bus.bus);
        QVERIFY(!route.available());
        QStringList order;
        connect(&route, &NotifyRoute::failed, this, [&](const QString& why) { order << why; });
        connect(&route, &NotifyRoute::finished, this, [&] { order << QStringLiteral("finished"); });
        route.show(QStringLiteral("سبحان الله"), 5);
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, kWait);
        QCOMPARE(order, (QStringList{reason, QStringLiteral("finished")}));
        QVERIFY(!route.showing());
        QCOMPARE(route.lastId(), 0u);
        QVERIFY(!clock.fireNext());
        QTest::qWait(kSettle);
        QCOMPARE(order.size(), 2);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Desktop d;
    desktop = &d;
    d.start();
    TestNotifyRoute test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_notify_route.moc"
