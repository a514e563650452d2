// Where a portable and an installed copy keep their data, and how an installed copy's user data
// is laid out from the shipped defaults. Where the single-instance lock of the user lives.
#include "reminder/core/AppPaths.h"
#include "reminder/core/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace nudgewell;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(bytes);
    f.close();
    return f.setPermissions(mode);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestAppPaths : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_prefix, m_program, m_home;

    QString at(const QString& rel) const { return m_dir.path() + QLatin1Char('/') + rel; }

    // An installed layout: the program under lib/, read-only defaults under share/.
    AppPaths::Layout installed()
    {
        return AppPaths::Layout::resolve(m_program, QString(), m_home);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_prefix = at(QStringLiteral("usr"));
        m_program = m_prefix + QStringLiteral("/lib/nudgewell");
        m_home = at(QStringLiteral("home/user"));
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_program));
        QVERIFY(QDir().mkpath(m_home));
        const QFile::Permissions ro = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QString defaults = m_prefix + QStringLiteral("/share/nudgewell");
        QVERIFY(writeFile(defaults + QStringLiteral("/nudgewell/option.txt"), "defaults option\r\n", ro));
        QVERIFY(writeFile(defaults + QStringLiteral("/nudgewell/sc.txt"), "defaults sc\r\n", ro));
        QVERIFY(QDir().mkpath(defaults + QStringLiteral("/nudgewell/upd")));
        QVERIFY(writeFile(defaults + QStringLiteral("/nudgewell.nwd"), "phrases", ro));
        QVERIFY(writeFile(m_program + QStringLiteral("/installed"),
                          "defaults=../../share/nudgewell\ncommand=/usr/bin/nudgewell\n"));
    }

    void portableCopyKeepsDataBesideItself()
    {
        QVERIFY(QFile::remove(m_program + QStringLiteral("/installed")));
        const AppPaths::Layout l = AppPaths::Layout::resolve(m_program + QStringLiteral("/"), QString(), m_home);
        QVERIFY(!l.installed);
        QCOMPARE(l.dataHome, m_program);
        QCOMPARE(l.programDir, m_program);
        QVERIFY(l.layOutUserData());
        QVERIFY(QDir(m_home).isEmpty()); // nothing written elsewhere
    }

    void installedDataHome_data()
    {
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("expected"); // relative to the temporary folder
        QTest::newRow("unset") << QString() << QStringLiteral("home/user/.local/share/nudgewell");
        QTest::newRow("set") << QStringLiteral("@/xdg/") << QStringLiteral("xdg/nudgewell");
        QTest::newRow("relative is ignored") << QStringLiteral("xdg") << QStringLiteral("home/user/.local/share/nudgewell");
    }

    void installedDataHome()
    {
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, expected);
        xdgDataHome.replace(QLatin1Char('@'), m_dir.path());
        const AppPaths::Layout l = AppPaths::Layout::resolve(m_program, xdgDataHome, m_home);
        QVERIFY(l.installed);
        QCOMPARE(l.dataHome, at(expected));
        QCOMPARE(l.defaultsDir, m_prefix + QStringLiteral("/share/nudgewell"));
        QCOMPARE(l.command, QStringLiteral("/usr/bin/nudgewell"));
    }

    // First start: the user's copy of every default, writable; the defaults stay as they were.
    void firstStartCopiesTheDefaults()
    {
        const AppPaths::Layout l = installed();
        QVERIFY(l.layOutUserData());
        const QString user = l.dataHome;
        QCOMPARE(readFile(user + QStringLiteral("/nudgewell/option.txt")), QByteArray("defaults option\r\n"));
        QCOMPARE(readFile(user + QStringLiteral("/nudgewell.nwd")), QByteArray("phrases"));
        QVERIFY(QFileInfo(user + QStringLiteral("/nudgewell/upd")).isDir());
        QFile option(user + QStringLiteral("/nudgewell/option.txt"));
        QVERIFY(option.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(QFile(user + QStringLiteral("/nudgewell.nwd")).open(QIODevice::ReadWrite));
        QCOMPARE(readFile(m_prefix + QStringLiteral("/share/nudgewell/nudgewell/option.txt")), QByteArray("defaults option\r\n"));
    }

    // A later start keeps what the user changed, damaged or not, and brings back what is missing.
    void laterStartRestoresOnlyWhatIsMissing()
    {
        const AppPaths::Layout l = installed();
        QVERIFY(l.layOutUserData());
        const QString user = l.dataHome;
        QVERIFY(writeFile(user + QStringLiteral("/nudgewell/option.txt"), "\xff\xfe damaged"));
        QVERIFY(QFile::remove(user + QStringLiteral("/nudgewell.nwd")));
        QVERIFY(QDir(user + QStringLiteral("/nudgewell/upd")).removeRecursively());
        QVERIFY(QFile::remove(user + QStringLiteral("/nudgewell/sc.txt")));

        QVERIFY(l.layOutUserData());
        QCOMPARE(readFile(user + QStringLiteral("/nudgewell/option.txt")), QByteArray("\xff\xfe damaged"));
        QCOMPARE(readFile(user + QStringLiteral("/nudgewell/sc.txt")), QByteArray("defaults sc\r\n"));
        QCOMPARE(readFile(user + QStringLiteral("/nudgewell.nwd")), QByteArray("phrases"));
        QVERIFY(QFileInfo(user + QStringLiteral("/nudgewell/upd")).isDir());

        QVERIFY(QDir(user).removeRecursively());
        QVERIFY(l.layOutUserData());
        QCOMPARE(readFile(user + QStringLiteral("/nudgewell/option.txt")), QByteArray("defaults option\r\n"));
    }

    // Defaults kept in the program's own folder (an older Windows installation said
    // "defaults=."): only the data reach the user's folder, never the program, its libraries,
    // its plugins or the marker.
    void onlyTheDataReachTheUser()
    {
        const QString program = at(QStringLiteral("Program Files/suite/Nudgewell"));
        QVERIFY(writeFile(program + QStringLiteral("/installed"), "defaults=.\r\n"));
        for (const char* f : {"Nudgewell.exe", "Qt6Core.dll", "platforms/qwindows.dll", "fonts/Amiri-Regular.ttf",
                              "qt.conf", "LICENSE", "nudgewell/option.txt", "nudgewell.nwd"})
            QVERIFY(writeFile(program + QLatin1Char('/') + QLatin1String(f), "x"));
        QVERIFY(QDir().mkpath(program + QStringLiteral("/nudgewell/upd")));
        const AppPaths::Layout l = AppPaths::Layout::resolveIn(program, at(QStringLiteral("AppData/Roaming")));
        QVERIFY(l.installed);
        QVERIFY(l.layOutUserData());
        QCOMPARE(QDir(l.dataHome).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("nudgewell"), QStringLiteral("nudgewell.nwd")}));
        QCOMPARE(QDir(l.dataHome + QStringLiteral("/nudgewell")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral("option.txt"), QStringLiteral("upd")}));
    }

    // Two users of one installation never share a file.
    void usersHaveTheirOwnData()
    {
        const QString other = at(QStringLiteral("home/other"));
        QVERIFY(QDir().mkpath(other));
        const AppPaths::Layout a = installed();
        const AppPaths::Layout b = AppPaths::Layout::resolve(m_program, QString(), other);
        QVERIFY(a.layOutUserData() && b.layOutUserData());
        QVERIFY(a.dataHome != b.dataHome);
        QVERIFY(writeFile(a.dataHome + QStringLiteral("/nudgewell/option.txt"), "mine"));
        QCOMPARE(readFile(b.dataHome + QStringLiteral("/nudgewell/option.txt")), QByteArray("defaults option\r\n"));
    }

    // Missing defaults or an unwritable home: reported, and still nothing lands beside the program.
    void failuresAreReported()
    {
        QVERIFY(QDir(m_prefix + QStringLiteral("/share")).removeRecursively());
        QVERIFY(!installed().layOutUserData());

        QVERIFY(writeFile(at(QStringLiteral("home/file")), "not a folder"));
        const AppPaths::Layout blocked = AppPaths::Layout::resolve(m_program, QString(), at(QStringLiteral("home/file")));
        QVERIFY(!blocked.layOutUserData());
        QCOMPARE(QDir(m_program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("installed")});
    }

    // A test's folder is a portable copy: data and log-on command beside it.
    void overrideIsPortable()
    {
        AppPaths::setAppDirOverride(m_program + QStringLiteral("//"));
        QCOMPARE(AppPaths::appDir(), m_program);
        QCOMPARE(AppPaths::phraseDatabase(), m_program + QStringLiteral("/nudgewell.nwd"));
        QCOMPARE(AppPaths::startupCommand(QStringLiteral("Nudgewell")), m_program + QStringLiteral("/Nudgewell" SUITE_EXE_SUFFIX));
        QVERIFY(AppPaths::prepareUserData());
        AppPaths::setAppDirOverride(QString());
    }

    // The lock is the user's, whichever folder the program runs from: in the session's own
    // folder, else in the temporary folder that every user shares, under a name with the user's
    // id. (The Windows side: test_windows_services.)
    void instanceLockIsTheUsers_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("the session's folder") << QStringLiteral("private");
        QTest::newRow("none") << QStringLiteral("unset");
        QTest::newRow("relative, so none") << QStringLiteral("relative");
        QTest::newRow("a folder that is not there") << QStringLiteral("missing");
        // Carried over by su or sudo -u: a lock there could not be written and would hold nothing.
        QTest::newRow("another user's folder") << QStringLiteral("foreign");
    }

    void instanceLockIsTheUsers()
    {
#ifndef Q_OS_UNIX
        QSKIP("the Windows side has a test of its own");
#else
        QFETCH(QString, runtime);
        const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
        auto restore = qScopeGuard([&] {
            if (had) qputenv("XDG_RUNTIME_DIR", before);
            else qunsetenv("XDG_RUNTIME_DIR");
            InstanceLock::setDirOverride(QString());
        });
        InstanceLock::setDirOverride(QString());
        QTemporaryDir run;
        if (runtime == QLatin1String("private")) qputenv("XDG_RUNTIME_DIR", run.path().toUtf8());
        else if (runtime == QLatin1String("unset")) qunsetenv("XDG_RUNTIME_DIR");
        else if (runtime == QLatin1String("relative")) qputenv("XDG_RUNTIME_DIR", "run");
        else if (runtime == QLatin1String("foreign")) {
            if (::getuid() != 0) {
                // Without root no folder can be given away; one that cannot be written stands in.
                QVERIFY(QFile::setPermissions(run.path(), QFile::ReadOwner | QFile::ExeOwner));
            } else {
                QVERIFY(::chown(QFile::encodeName(run.path()).constData(), 65534, 65534) == 0);
            }
            qputenv("XDG_RUNTIME_DIR", run.path().toUtf8());
        } else qputenv("XDG_RUNTIME_DIR", (run.path() + QStringLiteral("/gone")).toUtf8());

        const QString expected = runtime == QLatin1String("private")
            ? run.path() + QStringLiteral("/nudgewell.lock")
            : QDir::tempPath() + QStringLiteral("/nudgewell-%1.lock").arg(::getuid());
        QCOMPARE(InstanceLock::path(), expected);
        // Nothing of the application's folder in it: every copy of this user meets the same lock.
        AppPaths::setAppDirOverride(m_program);
        QCOMPARE(InstanceLock::path(), expected);
        AppPaths::setAppDirOverride(QString());
        if (runtime != QLatin1String("private")) return; // the real temporary folder is left alone
        InstanceLock first, second;
        QVERIFY(first.take());
        QVERIFY(QFile::exists(expected));
        QVERIFY(!second.take());
#endif
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "test_app_paths.moc"
