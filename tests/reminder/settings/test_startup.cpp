/*
 * Tests the autostart layer, where StartUP turns a name and a program path into desktop entry
 * text, execArguments parses that text back into an argument list, and WriteStartupValue,
 * StartupValueExists and DeleteStartupValue manage the entry file in the autostart folder. Each
 * test points StartUP at a folder under a temporary directory through setAutostartDirOverride.
 * That folder is removed in init, so the test starts with no entries. The override is cleared in
 * cleanup. Most tests check a round trip: a written entry, once parsed, must give back exactly the
 * path that went in.
 */
#include "reminder/settings/StartUP.h"
#include "reminder/platform/linux/Autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace nudgewell;

namespace {
// An unopenable or missing file gives an empty string, so a missing entry or marker fails the
// later comparison instead of the test stopping at the open.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The folder sits two levels below the temporary directory, which leaves room for the blocker
    // file and the marker beside it.
    QString autostart() const { return m_dir.path() + QStringLiteral("/config/autostart"); }

private Q_SLOTS:
    void init()
    {
        // Deleting the whole folder before each test lets count checks such as "exactly one file"
        // hold, and leaves StartUP to create the folder itself.
        QDir(autostart()).removeRecursively();
        StartUP::setAutostartDirOverride(autostart());
    }
    // An empty string is how these tests undo the override.
    void cleanup() { StartUP::setAutostartDirOverride(QString()); }

    // Whatever the path holds, a desktop session reading the entry runs exactly that path.
    void commandSurvivesQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("/opt/suite/Nudgewell/Nudgewell");
        QTest::newRow("blanks") << QStringLiteral("/home/user/My Programs/Nudgewell/Nudgewell");
        QTest::newRow("arabic") << QStringLiteral("/home/مستخدم/البرامج/Nudgewell");
        // Each row carries characters that a shell or a desktop entry's Exec value treats
        // specially: quotes, backslash, backtick, dollar, separators, globs, percent field codes,
        // a tab, and group or key syntax.
        QTest::newRow("shell characters") << QStringLiteral("/tmp/a\"b`c$d\\e;f&g|h'i(j)k*l?m#n~o<p>q");
        QTest::newRow("percent") << QStringLiteral("/tmp/100% sure/%f %u/Nudgewell");
        QTest::newRow("tab") << QStringLiteral("/tmp/tab\there/Nudgewell");
        QTest::newRow("equals and brackets") << QStringLiteral("/tmp/[Desktop Entry]/Exec=x");
    }
    void commandSurvivesQuoting()
    {
        QFETCH(QString, path);
        const QString text = StartUP::desktopEntryText(QStringLiteral("Nudgewell"), path);
        QVERIFY(!text.isEmpty());
        // One element equal to the path means blanks and tabs were not split, quotes and
        // backslashes were unescaped once, and %f or %u were not taken as field codes.
        QCOMPARE(StartUP::execArguments(text), QStringList{path});
        // The line count stays the same for every row, so escaping has to keep every character of
        // the path on its own Exec line.
        QCOMPARE(text.count(QLatin1Char('\n')), 7); // one key per line, nothing smuggled in
    }

    void lineBreakInPathIsRefused()
    {
        // A raw newline would begin a new key line in the entry. The text builder returns empty
        // for it, so WriteStartupValue reports false and creates no file.
        const QString path = QStringLiteral("/tmp/x\nExec=/bin/evil");
        QVERIFY(StartUP::desktopEntryText(QStringLiteral("Nudgewell"), path).isEmpty());
        QVERIFY(!StartUP::WriteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(),
                                            QStringLiteral("Nudgewell"), path));
        QVERIFY(!QFile::exists(StartUP::entryPath(QStringLiteral("Nudgewell"))));
    }

    void writeTwiceKeepsOneEntryWithTheLatestCommand()
    {
        const QString name = QStringLiteral("Nudgewell");
        QVERIFY(StartUP::WriteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(), name, QStringLiteral("/old/place/Nudgewell")));
        // A second write under the same name replaces the entry. It must not add a file beside it,
        // and the command must be the newer one.
        QVERIFY(StartUP::WriteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(), name, QStringLiteral("/new place/Nudgewell")));
        QCOMPARE(QDir(autostart()).entryList(QDir::Files), QStringList{QStringLiteral("Nudgewell.desktop")});
        QCOMPARE(StartUP::execArguments(readAll(StartUP::entryPath(name))), QStringList{QStringLiteral("/new place/Nudgewell")});
        // The entry is written with HKEY_LOCAL_MACHINE and found with HKEY_CURRENT_USER, so the
        // hive argument does not choose a different folder here.
        QVERIFY(StartUP::StartupValueExists(StartUP::HKEY_CURRENT_USER, StartUP::runKeyPath(), name));

        QVERIFY(StartUP::DeleteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(), name));
        QVERIFY(QDir(autostart()).entryList(QDir::Files).isEmpty());
        // Deleting what is not there succeeds and changes nothing.
        QVERIFY(StartUP::DeleteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(), name));
        QVERIFY(QDir(autostart()).entryList(QDir::Files).isEmpty());
    }

    void valueNameCannotLeaveTheFolder()
    {
        QVERIFY(StartUP::WriteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(),
                                           QStringLiteral("../../escape"), QStringLiteral("/bin/true")));
        // Whatever the name holds, the resolved entry path stays directly inside the autostart
        // folder and does not climb out through the "../" segments.
        QVERIFY(StartUP::entryPath(QStringLiteral("../../escape")).startsWith(autostart() + QLatin1Char('/')));
        QVERIFY(!QFile::exists(m_dir.path() + QStringLiteral("/escape.desktop")));
        // QDir::Hidden makes dot-files count too, so the single entry is found whatever form the
        // name takes inside the folder.
        QCOMPARE(QDir(autostart()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void unwritableFolderReportsFailure()
    {
        // A folder that cannot exist: its parent is a plain file (fails for root too).
        QFile blocker(m_dir.path() + QStringLiteral("/blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // mkpath cannot create a folder under a regular file, so the write fails whatever the
        // process's permissions.
        StartUP::setAutostartDirOverride(blocker.fileName() + QStringLiteral("/autostart"));
        QVERIFY(!StartUP::WriteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(),
                                            QStringLiteral("Nudgewell"), QStringLiteral("/bin/true")));
        // After the failed write no entry is reported, so nothing partial was left behind.
        QVERIFY(!StartUP::StartupValueExists(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(), QStringLiteral("Nudgewell")));
    }

    // The entry for a program in a folder with blanks really starts that program.
    void entryStartsTheProgram()
    {
        // The path has a blank and Arabic letters and lies two folders below the temporary
        // directory, which is what the script's "../.." depends on.
        const QString folder = m_dir.path() + QStringLiteral("/My Programs/تذكير");
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/Nudgewell");
        const QString marker = m_dir.path() + QStringLiteral("/started");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes to its own folder's grandparent, which is the temporary directory, so
        // the file it makes is exactly marker.
        script.write("#!/bin/sh\necho started > \"$(dirname \"$0\")/../../started\"\n");
        script.close();
        // The owner execute bit lets QProcess run the file directly through its shebang line.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(StartUP::WriteStartupValue(StartUP::HKEY_LOCAL_MACHINE, StartUP::runKeyPath(), QStringLiteral("Nudgewell"), program));
        const QStringList argv = StartUP::execArguments(readAll(StartUP::entryPath(QStringLiteral("Nudgewell"))));
        QCOMPARE(argv.size(), 1);
        QProcess p;
        // No shell is involved, so the program starts only if execArguments unquoted the Exec
        // value into the real path.
        p.start(argv.first(), argv.mid(1));
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(readAll(marker), QStringLiteral("started\n"));
    }

    void brokenEntriesGiveNoCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no exec") << QStringLiteral("[Desktop Entry]\nName=x\n");
        // An unterminated quote must give nothing rather than a partial path. An Exec key counts
        // only inside [Desktop Entry], as the next row checks.
        QTest::newRow("unclosed quote") << QStringLiteral("[Desktop Entry]\nExec=\"/tmp/x\n");
        QTest::newRow("exec in another group") << QStringLiteral("[Other]\nExec=/bin/true\n[Desktop Entry]\nName=x\n");
        QTest::newRow("empty") << QString();
    }
    void brokenEntriesGiveNoCommand()
    {
        QFETCH(QString, text);
        QVERIFY(StartUP::execArguments(text).isEmpty());
    }
};

// These tests show no widgets, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestStartup)
#include "test_startup.moc"
