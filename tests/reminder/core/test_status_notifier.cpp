// The tray icon on a desktop whose panel only hosts status-notifier items: an X server of the
// test's own with no XEmbed tray on it, and a private session bus with a stand-in watcher of the
// real interface. Qt asks the watcher with blocking calls from the main thread, so the watcher
// answers from a thread of its own. The test itself plays the panel: it reads the item and its
// menu over the bus and clicks them, as a host would.
#include "common/MsgBox.h"
#include "reminder/core/Clock.h"
#include "reminder/core/Form2.h"
#include "reminder/core/TrayArea.h"
#include "tests/reminder/AppDirFixture.h"
#include "tests/reminder/TestProcesses.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <csignal>
#include <string>
#include <vector>

using namespace nudgewell;

namespace {

constexpr int kWait = 5000;
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItem = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenu = QStringLiteral("com.canonical.dbusmenu");

// An X server with nothing on it (no tray, no window manager) and a session bus that starts no
// service of its own, both up before the application connects to them.
struct Desktop {
    QTemporaryDir home;
    pid_t xvfb = 0;
    pid_t bus = 0;
    QString why = QStringLiteral("the X server or the session bus could not be started");

    bool start()
    {
        for (const char* tool : {"Xvfb", "dbus-daemon"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return false;
            }
        }
        if (!home.isValid()) return false;
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", home.filePath(QStringLiteral("runtime")).toUtf8());
        xvfb = testproc::startXvfb({"-screen", "0", "1024x768x24"});
        if (!xvfb) return false;

        QFile config(home.filePath(QStringLiteral("session.conf")));
        if (!config.open(QIODevice::WriteOnly)) return false;
        config.write("<busconfig><type>session</type><listen>unix:dir=" + home.path().toUtf8()
                     + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                       "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        const QByteArray address = testproc::spawnAndReadLine(
            [&](int fd) {
                return std::vector<std::string>{"dbus-daemon", "--config-file=" + config.fileName().toStdString(), "--nofork",
                                                "--print-address=" + std::to_string(fd)};
            },
            bus);
        if (address.isEmpty()) return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // A desktop named in the environment would choose a platform theme of its own.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("QT_QPA_PLATFORMTHEME");
        why.clear();
        return true;
    }

    ~Desktop()
    {
        // GLib's connection to the bus (the program's GSettings reader) ends the process when
        // the bus goes away.
        if (bus) std::signal(SIGTERM, SIG_IGN);
        testproc::stop(bus);
        testproc::stop(xvfb);
    }
};

Desktop* desktop = nullptr;

} // namespace

// The panel's watcher: it keeps the list of items that registered and says whether a host
// (the panel that draws them) is there.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    bool hostRegistered() const { return m_host.loadRelaxed(); }
    void setHostRegistered(bool on) { m_host.storeRelaxed(on); }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_items << service;
        }
        Q_EMIT StatusNotifierItemRegistered(service);
    }
    Q_SCRIPTABLE void RegisterStatusNotifierHost(const QString&) { Q_EMIT StatusNotifierHostRegistered(); }

Q_SIGNALS:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierItemUnregistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierHostRegistered();
    Q_SCRIPTABLE void StatusNotifierHostUnregistered();

private:
    mutable QMutex m_mutex;
    QStringList m_items;
    QAtomicInt m_host = 1;
};

namespace {

// The watcher on a connection of its own, answering in a thread of its own.
struct WatcherService {
    QThread thread;
    Watcher* watcher = new Watcher;
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));

    WatcherService()
    {
        // Registered first: the signal relay it makes goes along to the thread.
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), watcher,
                           QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals
                               | QDBusConnection::ExportAllProperties);
        watcher->moveToThread(&thread);
        thread.start();
    }
    ~WatcherService()
    {
        bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(bus.name());
        QObject::connect(&thread, &QThread::finished, watcher, &QObject::deleteLater);
        thread.quit();
        thread.wait();
    }
    bool claim() { return bus.registerService(kWatcher); }
    bool release() { return bus.unregisterService(kWatcher); }
};

WatcherService* service = nullptr;

// The panel's own connection. Its calls wait in an event loop: the item answers from this thread.
QDBusConnection panel()
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"));
}

QDBusMessage ask(const QDBusMessage& call)
{
    QDBusPendingCallWatcher pending(panel().asyncCall(call, kWait));
    if (!pending.isFinished()) {
        QEventLoop loop;
        QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return pending.reply();
}

QVariantMap itemProperties(const QString& item)
{
    const QDBusMessage reply = ask(QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"),
                                                                  QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"))
                                   << kItem);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first());
}

// ToolTip is (icon name, icon pictures, title, text).
QString toolTipTitle(const QVariant& v)
{
    const QDBusArgument arg = v.value<QDBusArgument>();
    QString icon, title, text;
    arg.beginStructure();
    arg >> icon;
    arg.beginArray();
    while (!arg.atEnd()) {
        int w = 0, h = 0;
        QByteArray data;
        arg.beginStructure();
        arg >> w >> h >> data;
        arg.endStructure();
    }
    arg.endArray();
    arg >> title >> text;
    arg.endStructure();
    return title;
}

// IconPixmap: (width, height, ARGB bytes) at each size; the sides of the well-formed ones.
QList<int> pictureSides(const QVariant& v)
{
    QList<int> sides;
    const QDBusArgument arg = v.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        int w = 0, h = 0;
        QByteArray data;
        arg.beginStructure();
        arg >> w >> h >> data;
        arg.endStructure();
        if (w > 0 && w == h && data.size() == w * h * 4) sides << w;
    }
    arg.endArray();
    return sides;
}

struct MenuNode {
    int id = 0;
    QString label;
    QString type;
    QList<MenuNode> children;
};

// A layout node is (id, properties, children as variants).
MenuNode readNode(const QDBusArgument& arg)
{
    MenuNode node;
    arg.beginStructure();
    arg >> node.id;
    QVariantMap props;
    arg >> props;
    node.label = props.value(QStringLiteral("label")).toString();
    node.type = props.value(QStringLiteral("type")).toString();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        node.children << readNode(child.variant().value<QDBusArgument>());
    }
    arg.endArray();
    arg.endStructure();
    return node;
}

QStringList labels(const MenuNode& node)
{
    QStringList list;
    for (const MenuNode& c : node.children)
        if (c.type != QLatin1String("separator")) list << c.label;
    return list;
}

const MenuNode* find(const MenuNode& node, const QString& label)
{
    for (const MenuNode& c : node.children) {
        if (c.label == label) return &c;
        if (const MenuNode* in = find(c, label)) return in;
    }
    return nullptr;
}

// The reminder as a session starts it: a saved cycle, so start-up hides it behind its icon.
struct Reminder {
    AppDirFixture fx;
    ManualClock clock;
    suite::MsgBoxRecorder boxes;
    std::unique_ptr<Form2> f;

    Reminder()
    {
        clock.setWallClock(QDateTime(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC));
        fx.writeFile(QStringLiteral("nudgewell/option.txt"), "#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.writeFile(QStringLiteral("nudgewell/background.txt"), "\"1\",\"MS Sans Serif\",\"0\",\"1\",\"3\",#FALSE#,#TRUE#\r\n");
        f = std::make_unique<Form2>();
    }

    // The item's bus name, once the icon has registered with the watcher.
    QString item(int before) const
    {
        const QStringList items = service->watcher->items();
        return items.size() > before ? items.last() : QString();
    }
};

// What a fresh process on this desktop answers (Qt decides on the tray once per process).
QString askChild()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--tray-answer")});
    if (!child.waitForFinished(kWait * 2)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("no answer");
    }
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

} // namespace

class TestStatusNotifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!desktop->why.isEmpty()) QSKIP(qPrintable(desktop->why));
        service = new WatcherService;
    }
    void cleanupTestCase()
    {
        delete service;
        service = nullptr;
    }

    // In other processes, before this one asks: no tray of either kind means no notification
    // area; a watcher counts only with a host behind it.
    void answerOfTheDesktop_data()
    {
        QTest::addColumn<bool>("watcher");
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("answer");
        QTest::newRow("neither tray") << false << false << QStringLiteral("no");
        QTest::newRow("watcher without a host") << true << false << QStringLiteral("no");
        QTest::newRow("watcher with a host") << true << true << QStringLiteral("yes");
    }

    void answerOfTheDesktop()
    {
        QFETCH(bool, watcher);
        QFETCH(bool, host);
        QFETCH(QString, answer);
        service->watcher->setHostRegistered(host);
        auto restore = qScopeGuard([] {
            service->watcher->setHostRegistered(true);
            service->claim();
        });
        if (watcher) QVERIFY(service->claim());
        else service->release();
        QVERIFY(panel().interface()->isServiceRegistered(kWatcher) == watcher);
        QCOMPARE(askChild(), answer);
    }

    // From here on this process has met the watcher with its host.
    void iconIsAStatusNotifierItem()
    {
        QVERIFY(service->claim());
        QVERIFY(TrayArea::available());
        Reminder r;
        QVERIFY(r.f->isHidden());
        QVERIFY(r.f->TA1->Visible());
        QTRY_VERIFY_WITH_TIMEOUT(!r.item(0).isEmpty(), kWait);
        QVERIFY(r.boxes.shown().empty());
        const QString item = r.item(0);
        QVERIFY2(panel().interface()->isServiceRegistered(item), qPrintable(item));

        const QVariantMap props = itemProperties(item);
        QVERIFY2(!props.isEmpty(), "the item does not answer");
        QVERIFY2(toolTipTitle(props.value(QStringLiteral("ToolTip"))).startsWith(QStringLiteral("برنامج Nudgewell")),
                 qPrintable(toolTipTitle(props.value(QStringLiteral("ToolTip")))));
        QVERIFY(!props.value(QStringLiteral("Title")).toString().isEmpty());
        QCOMPARE(props.value(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        // The program's icon has no theme name: the pictures go over the bus, the panel's size among them.
        QVERIFY(props.value(QStringLiteral("IconName")).toString().isEmpty());
        QVERIFY(pictureSides(props.value(QStringLiteral("IconPixmap"))).contains(22));

        // The host asks for the menu before it shows it, as the panel does on a click.
        const QString menuPath = props.value(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        QVERIFY2(!menuPath.isEmpty() && menuPath != QLatin1String("/NO_DBUSMENU"), qPrintable(menuPath));
        QCOMPARE(ask(QDBusMessage::createMethodCall(item, menuPath, kMenu, QStringLiteral("AboutToShow")) << 0).type(),
                 QDBusMessage::ReplyMessage);
        const QDBusMessage layout =
            ask(QDBusMessage::createMethodCall(item, menuPath, kMenu, QStringLiteral("GetLayout")) << 0 << -1 << QStringList());
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(layout.arguments().size(), 2);
        const MenuNode root = readNode(layout.arguments().at(1).value<QDBusArgument>());
        QCOMPARE(labels(root), (QStringList{QStringLiteral("خروج"), QStringLiteral("تكبير"), QStringLiteral("مواقيت الصلاة"),
                                            QStringLiteral("إيقاف مؤقت")}));
        const MenuNode* snooze = find(root, QStringLiteral("إيقاف مؤقت"));
        QVERIFY(snooze);
        QCOMPARE(labels(*snooze), (QStringList{QStringLiteral("نصف ساعة"), QStringLiteral("ساعة"), QStringLiteral("حتى الغد"),
                                               QStringLiteral("استئناف التذكير")}));
    }

    // What the panel sends on the icon: its main action and the menu's "تكبير" bring the window
    // back, and the icon leaves the panel; a request for the menu shows the program's own.
    void panelBringsWindowBack_data()
    {
        QTest::addColumn<QString>("method"); // on the item, or
        QTest::addColumn<QString>("menuItem"); // clicked in its menu
        QTest::addColumn<bool>("back");
        QTest::newRow("Activate") << QStringLiteral("Activate") << QString() << true;
        QTest::newRow("menu item") << QString() << QStringLiteral("تكبير") << true;
        QTest::newRow("ContextMenu") << QStringLiteral("ContextMenu") << QString() << false;
    }

    void panelBringsWindowBack()
    {
        QFETCH(QString, method);
        QFETCH(QString, menuItem);
        QFETCH(bool, back);
        const int before = int(service->watcher->items().size());
        Reminder r;
        QVERIFY(r.f->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!r.item(before).isEmpty(), kWait);
        const QString item = r.item(before);

        QDBusMessage reply;
        if (!method.isEmpty()) {
            reply = ask(QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"), kItem, method) << 10 << 10);
        } else {
            const QVariantMap props = itemProperties(item);
            const QString menuPath = props.value(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
            const QDBusMessage layout =
                ask(QDBusMessage::createMethodCall(item, menuPath, kMenu, QStringLiteral("GetLayout")) << 0 << -1 << QStringList());
            QCOMPARE(layout.arguments().size(), 2);
            const MenuNode root = readNode(layout.arguments().at(1).value<QDBusArgument>());
            const MenuNode* node = find(root, menuItem);
            QVERIFY2(node, qPrintable(menuItem));
            reply = ask(QDBusMessage::createMethodCall(item, menuPath, kMenu, QStringLiteral("Event"))
                        << node->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(QString())) << 0u);
        }
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));

        if (back) {
            QTRY_VERIFY_WITH_TIMEOUT(r.f->isVisible(), kWait);
            QVERIFY(!r.f->TA1->Visible());
            QTRY_VERIFY_WITH_TIMEOUT(!panel().interface()->isServiceRegistered(item), kWait);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(r.f->tary->isVisible(), kWait);
            QVERIFY(r.f->isHidden());
            r.f->tary->hide();
        }
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--tray-answer") == 0) {
        QApplication app(argc, argv);
        std::puts(TrayArea::available() ? "yes" : "no");
        return 0;
    }
    Desktop d;
    desktop = &d;
    // Without a desktop of its own the test still runs, to say why it skips.
    qputenv("QT_QPA_PLATFORM", d.start() ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    TestStatusNotifier test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_status_notifier.moc"
