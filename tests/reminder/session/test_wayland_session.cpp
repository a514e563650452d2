// The reminder in a session without X11, run as its users run it: a Wayland compositor (weston,
// headless) and no DISPLAY, with a notification server (dunst, drawing on an X server of its own
// that the reminder is not told of) on a private session bus. The reminders must arrive as the
// server's notifications: the phrase as the body, the program's icon and desktop entry, the
// bubble closed after the stay and replaced, never a second one beside it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Default limit in milliseconds for waitFor.
constexpr int kWait = 20000;

// One call or signal of org.freedesktop.Notifications as dbus-monitor printed it.
struct Message {
    // The call or signal name from the header line, or "<reply>" for a return or an error.
    QString member;
    // Argument lines trimmed, nested ones included, e.g. string "Nudgewell" for the app name.
    QStringList lines; // the arguments, one a line
};

QList<Message> parseMonitor(const QString& text)
{
    // Each header line starts a Message; lines indented by three spaces are arguments of the last
    // one; all other lines are dropped.
    QList<Message> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Captures the member= field. Returns and errors carry no member, so they fail this match and
    // fall to the next branch.
    static const QRegularExpression header(QStringLiteral("^(method call|signal|method return|error) .*member=(\\w+)"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            out.append({m.captured(2), {}});
        } else if (line.startsWith(QLatin1String("method return")) || line.startsWith(QLatin1String("error"))) {
            out.append({QStringLiteral("<reply>"), {}});
        } else if (!out.isEmpty() && line.startsWith(QLatin1String("   "))) {
            out.last().lines << line.trimmed();
        }
    }
    return out;
}

// Owns the temporary home, the runtime folder and every child process of one test; start() brings
// them up in the order each needs the last, and the destructor stops the reminder first and the
// compositor last.
class Session {
public:
    QTemporaryDir dir;
    // Set by start() when it gives up; the test skips when it mentions something not installed,
    // otherwise fails with it.
    QString why; // empty while running
    QString busAddress;
    QProcess weston, xvfb, bus, dunst, monitor, program;

    // Each process still running is asked to end, then killed if it has not ended within three
    // seconds.
    ~Session()
    {
        for (QProcess* p : {&program, &monitor, &dunst, &bus, &xvfb, &weston}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    bool start()
    {
        // A missing tool makes the test skip rather than fail.
        for (const char* tool : {"weston", "Xvfb", "dbus-daemon", "dbus-monitor", "dunst"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
                why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
                return false;
            }
        }
        // The reminder can run under Wayland only if Qt has its Wayland platform plugin.
        const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
        if (QDir(plugins).entryList({QStringLiteral("libqwayland*")}).isEmpty()) {
            why = QStringLiteral("Qt's Wayland platform plugin is not installed");
            return false;
        }
        QDir().mkpath(path(QStringLiteral("run")));
        // The runtime folder readable and writable by its owner only, as the XDG base directory
        // rules require of XDG_RUNTIME_DIR.
        QFile::setPermissions(path(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
        // None of the surrounding session's display, bus or platform settings may reach the
        // children.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE"})
            base.remove(QLatin1String(v));
        base.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        base.insert(QStringLiteral("HOME"), dir.path());

        weston.setProcessEnvironment(base);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.setStandardOutputFile(path(QStringLiteral("weston.log")));
        // Headless, with no user config, and listening on a named socket in the private runtime
        // folder.
        weston.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=nudgewell-test"),
                                                QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
        // The socket file appearing is taken as weston being ready.
        if (!waitFor([&] { return QFile::exists(path(QStringLiteral("run/nudgewell-test"))); })) {
            why = QStringLiteral("weston did not start");
            return false;
        }

        // Xvfb writes the display it took; dunst draws there.
        xvfb.setProcessEnvironment(base);
        // -displayfd 1 makes Xvfb choose a free display and write its number, ended by a newline,
        // on standard output.
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray display;
        // Output is gathered until the newline, as it may arrive in pieces.
        if (!waitFor([&] { display += xvfb.readAllStandardOutput(); return display.endsWith('\n'); })) {
            why = QStringLiteral("Xvfb did not start");
            return false;
        }

        bus.setProcessEnvironment(base);
        // The bus listens on a socket in the temporary folder and prints its address, ended by a
        // newline, on standard output.
        bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                                  QStringLiteral("--address=unix:path=") + path(QStringLiteral("bus"))});
        QByteArray address;
        if (!waitFor([&] { address += bus.readAllStandardOutput(); return address.endsWith('\n'); })) {
            why = QStringLiteral("the bus did not start");
            return false;
        }
        busAddress = QString::fromLatin1(address.trimmed());
        // Every child started from here on uses the private bus.
        base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);

        // Everything the server and the reminder say to each other.
        monitor.setProcessEnvironment(base);
        // The interface rule catches calls and signals; returns and errors carry no interface, so
        // they are matched by type instead.
        monitor.start(QStringLiteral("dbus-monitor"), {QStringLiteral("interface='org.freedesktop.Notifications'"),
                                                       QStringLiteral("type='method_return'"), QStringLiteral("type='error'")});
        if (!monitor.waitForStarted()) return false;

        // A config of one empty section, passed with -config so dunst reads no other.
        QFile rc(path(QStringLiteral("dunstrc")));
        if (!rc.open(QIODevice::WriteOnly)) return false;
        rc.write("[global]\n");
        rc.close();
        QProcessEnvironment x = base;
        // Only dunst gets DISPLAY, made from ":" and the number Xvfb wrote.
        x.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.trimmed()));
        dunst.setProcessEnvironment(x);
        dunst.setProcessChannelMode(QProcess::MergedChannels);
        dunst.setStandardOutputFile(path(QStringLiteral("dunst.log")));
        dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), rc.fileName()});
        // Ready when either the monitor has printed the service name or the bus says the name has
        // an owner, whichever comes first.
        if (!waitFor([&] { return monitorText().contains(QLatin1String("org.freedesktop.Notifications")) || owned(base); })) {
            why = QStringLiteral("dunst did not take the notification service");
            return false;
        }

        // A portable copy of the reminder, cycling every 3 seconds with a stay of 3.
        const QString app = path(QStringLiteral("app"));
        QDir().mkpath(app + QStringLiteral("/nudgewell"));
        // The folder of the built reminder, given to the compiler as a macro.
        const QString from = QStringLiteral(NUDGEWELL_APP_DIR);
        for (const char* f : {"Nudgewell", "nudgewell-phrases.so", "nudgewell-net.so", "nudgewell-sound.so", "nudgewell.nwd"})
            QFile::copy(from + QLatin1Char('/') + QLatin1String(f), app + QLatin1Char('/') + QLatin1String(f));
        for (const char* f : {"option.txt", "sc.txt"})
            QFile::copy(from + QStringLiteral("/nudgewell/") + QLatin1String(f), app + QStringLiteral("/nudgewell/") + QLatin1String(f));
        QFile bg(app + QStringLiteral("/nudgewell/background.txt"));
        if (!bg.open(QIODevice::WriteOnly)) return false;
        // The cycle and stay fields of the saved settings, 3 seconds each, so two reminders come
        // well inside the wait.
        bg.write("\"1\",\"Tahoma\",\"0\",\"3\",\"3\",#TRUE#,#FALSE#\r\n");
        bg.close();

        QProcessEnvironment w = base;
        w.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("nudgewell-test"));
        w.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        // A fixed UTF-8 locale for the reminder, whatever the machine's own.
        w.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        program.setProcessEnvironment(w);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(path(QStringLiteral("program.log")));
        program.start(app + QStringLiteral("/Nudgewell"), {});
        if (!program.waitForStarted()) {
            why = QStringLiteral("the reminder did not start");
            return false;
        }
        return true;
    }

    QString monitorText()
    {
        // Reading drains the process buffer, so the text is kept and each call returns all traffic
        // so far.
        m_monitor += QString::fromUtf8(monitor.readAllStandardOutput());
        return m_monitor;
    }

    template <typename F>
    static bool waitFor(F done, int ms = kWait)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms) return false;
            QTest::qWait(50);
        }
        return true;
    }

private:
    // Asks the bus daemon whether the notification name has an owner, waiting up to three seconds
    // for the answer.
    static bool owned(const QProcessEnvironment& env)
    {
        QProcess ask;
        ask.setProcessEnvironment(env);
        ask.start(QStringLiteral("dbus-send"), {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                                                QStringLiteral("string:org.freedesktop.Notifications")});
        ask.waitForFinished(3000);
        return ask.readAllStandardOutput().contains("boolean true");
    }

    QString m_monitor;
};

// Keeps only the messages of one member, in the order they came.
QList<Message> calls(const QList<Message>& all, const QString& member)
{
    QList<Message> out;
    for (const Message& m : all)
        if (m.member == member) out << m;
    return out;
}

} // namespace

class TestWaylandSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void remindersArriveAsNotifications()
    {
        Session s;
        if (!s.start()) {
            // A missing tool skips the test; any other failure to start fails it.
            if (s.why.contains(QLatin1String("installed"))) QSKIP(qPrintable(s.why));
            QFAIL(qPrintable(s.why));
        }
        // Two reminders: shown, closed after the stay, shown again in the same bubble.
        const bool two = Session::waitFor([&] { return calls(parseMonitor(s.monitorText()), QStringLiteral("Notify")).size() >= 2; }, 25000);
        const QString traffic = s.monitorText();
        // Writes the whole traffic to the named file when the variable is set.
        if (qEnvironmentVariableIsSet("WAYLAND_TRAFFIC_LOG")) {
            QFile log(qEnvironmentVariable("WAYLAND_TRAFFIC_LOG"));
            if (log.open(QIODevice::WriteOnly)) log.write(traffic.toUtf8());
        }
        QVERIFY2(two, qPrintable(traffic.right(3000)));
        // The reminder must still be running after two reminders.
        QCOMPARE(s.program.state(), QProcess::Running);

        const QList<Message> all = parseMonitor(traffic);
        const QList<Message> notify = calls(all, QStringLiteral("Notify"));
        // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout.
        const Message& first = notify.at(0);
        QVERIFY2(first.lines.size() >= 5, qPrintable(first.lines.join(QLatin1Char('\n'))));
        QCOMPARE(first.lines.at(0), QStringLiteral("string \"Nudgewell\""));
        // A replaces_id of 0 asks the server for a new bubble.
        QCOMPARE(first.lines.at(1), QStringLiteral("uint32 0"));
        QCOMPARE(first.lines.at(2), QStringLiteral("string \"nudgewell\""));
        const QString body = first.lines.at(4);
        // At least four characters of body between the quotes: "string" plus two quotes and a
        // space make 9.
        QVERIFY2(body.startsWith(QLatin1String("string \"")) && body.size() > 12, qPrintable(body));
        const QString joined = first.lines.join(QLatin1Char(' '));
        // The hints dictionary spans several lines, so they are joined before looking for the
        // desktop-entry key and its value.
        QVERIFY2(joined.contains(QLatin1String("string \"desktop-entry\"")) && joined.contains(QLatin1String("string \"nudgewell\"")),
                 qPrintable(joined));
        // The stay ended with a close, before the next reminder.
        int firstAt = -1, closeAt = -1, secondAt = -1;
        // closeAt ends as the last CloseNotification between the first and second Notify.
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].member == QLatin1String("Notify")) {
                if (firstAt < 0) firstAt = i;
                else if (secondAt < 0) secondAt = i;
            }
            if (all[i].member == QLatin1String("CloseNotification") && firstAt >= 0 && secondAt < 0) closeAt = i;
        }
        // A close must fall strictly between the two reminders.
        QVERIFY2(closeAt > firstAt && secondAt > closeAt, qPrintable(traffic.right(3000)));
        // The second reminder replaces the first bubble.
        QVERIFY2(notify.at(1).lines.at(1) != QStringLiteral("uint32 0"), qPrintable(notify.at(1).lines.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestWaylandSession)
#include "test_wayland_session.moc"
