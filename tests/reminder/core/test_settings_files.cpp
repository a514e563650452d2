/*
 * Checks the reading and writing of option.txt, background.txt and the sc file in a temporary app
 * folder. The writers must produce exact bytes: comma-separated records ending in CRLF, with
 * #TRUE#/#FALSE# flags and quoted strings, whatever the locale. SettingsRecord::parse is checked
 * value by value. Damaged, oversized, non-regular or legacy-encoded files must read back as
 * defaults or usable values. Writes that fail must leave the previous file untouched and no stray
 * file beside it. init redirects AppPaths and clears the three files before every slot, so each
 * slot starts with none of them.
 */
#include "reminder/core/AppPaths.h"
#include "reminder/core/SettingsFiles.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace nudgewell;

// An unreadable or absent file yields a marker, so it never compares equal to any expected
// content, including empty content.
static QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes the bytes as given, bypassing the writers, so foreign or damaged content can be planted.
static void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class TestSettingsFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Qt runs this before every test slot. The nudgewell folder is created because the writers do
    // not create it themselves.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("nudgewell"));
        AppPaths::setAppDirOverride(m_dir.path());
        for (const QString& f : {SettingsFiles::optionPath(), SettingsFiles::backgroundPath(), SettingsFiles::scPath()}) {
            // Owner read/write is given back first because rewriteKeepsOldFileWhenWriteFails
            // leaves option.txt read-only.
            QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(f);
        }
    }

    void writersAreByteExact()
    {
        // A German locale must not turn 14.25 into 14,25.
        QLocale::setDefault(QLocale(QLocale::German));
        // The three flags appear as the three #…# fields, in order.
        SettingsFiles::Option evening{false, false, true};
        QVERIFY(SettingsFiles::writeOption(evening));
        QCOMPARE(readAll(SettingsFiles::optionPath()), QByteArray("#FALSE#,#FALSE#,#TRUE#\r\n"));

        // The fields are background, font, start flag, interval and stay, written quoted, followed
        // by the seconds and minutes flags.
        SettingsFiles::Background b{"4", "Tahoma", "0", "7", "20", false, true};
        QVERIFY(SettingsFiles::writeBackground(b));
        QCOMPARE(readAll(SettingsFiles::backgroundPath()), QByteArray("\"4\",\"Tahoma\",\"0\",\"7\",\"20\",#FALSE#,#TRUE#\r\n"));

        QVERIFY(SettingsFiles::writeSc({1, 100, 60, 12, true, false}));
        QCOMPARE(readAll(SettingsFiles::scPath()), QByteArray("1,100,60,12,#TRUE#,#FALSE#\r\n"));
        // scLine builds the record without writing it, so the decimal separator can be checked
        // directly.
        QCOMPARE(SettingsFiles::scLine({0, 100, 100, 14.25, true, false}), QByteArray("0,100,100,14.25,#TRUE#,#FALSE#\r\n"));
        // Restores the C locale so the later slots format numbers as usual.
        QLocale::setDefault(QLocale::c());
    }

    void readerRules_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("texts");   // each value taken as text
        QTest::addColumn<QList<bool>>("flags");   // each value taken as true/false
        QTest::addColumn<QList<double>>("numbers");

        // Values past the end of the line read as "", false and 0. #TRUE# reads as the text
        // "True", the boolean true and the number -1.
        QTest::newRow("option") << QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n") << QStringList{"True", "False", "False", ""}
                                << QList<bool>{true, false, false, false} << QList<double>{-1, 0, 0, 0};
        // Taken as a boolean, a numeric value is true when nonzero: "100" gives true, "0" gives
        // false.
        QTest::newRow("numbers") << QByteArray("0,100,100,14.25,#TRUE#,#FALSE#\r\n")
                                 << QStringList{"0", "100", "100", "14.25", "True", "False"}
                                 << QList<bool>{false, true, true, true, true, false} << QList<double>{0, 100, 100, 14.25, -1, 0};
        QTest::newRow("quoted comma") << QByteArray("\"1\",\"Sans, Bold\",\"0\"\r\n") << QStringList{"1", "Sans, Bold", "0"}
                                      << QList<bool>{true, false, false} << QList<double>{1, 0, 0};
        // A record needs no closing CRLF to be read.
        QTest::newRow("missing values") << QByteArray("\"3\"") << QStringList{"3", "", "", ""}
                                        << QList<bool>{true, false, false, false} << QList<double>{3, 0, 0, 0};
        QTest::newRow("empty values") << QByteArray(",\"\",,#TRUE#,\r\n") << QStringList{"", "", "", "True", ""}
                                      << QList<bool>{false, false, false, true, false} << QList<double>{0, 0, 0, -1, 0};
        // Only the first line counts; "6,7" on the next line is ignored.
        QTest::newRow("only the first line") << QByteArray("5\r\n6,7\r\n") << QStringList{"5", ""}
                                             << QList<bool>{true, false} << QList<double>{5, 0};
        QTest::newRow("doubled quote") << QByteArray("\"a\"\"b\",2") << QStringList{"a\"b", "2"}
                                       << QList<bool>{false, true} << QList<double>{0, 2};
        // An unclosed quote runs to the end of the input and swallows the comma.
        QTest::newRow("unterminated quote") << QByteArray("\"abc,def") << QStringList{"abc,def", ""}
                                            << QList<bool>{false, false} << QList<double>{0, 0};
        QTest::newRow("empty file") << QByteArray() << QStringList{"", ""} << QList<bool>{false, false} << QList<double>{0, 0};
    }

    void readerRules()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, flags);
        QFETCH(QList<double>, numbers);
        const SettingsRecord r = SettingsRecord::parse(line);
        // Each loop runs only as far as its own expected list, so the trailing entries check the
        // defaults past the last value.
        for (int i = 0; i < texts.size(); ++i) QCOMPARE(r.text(i), texts[i]);
        for (int i = 0; i < flags.size(); ++i) QCOMPARE(r.boolean(i), flags[i]);
        for (int i = 0; i < numbers.size(); ++i) QCOMPARE(r.number(i), numbers[i]);
    }

    void backgroundRoundTripsAwkwardFontNames_data()
    {
        QTest::addColumn<QString>("font");
        QTest::newRow("comma") << QStringLiteral("Noto Sans, Arabic");
        QTest::newRow("quotes") << QStringLiteral("My \"Quoted\" Font");
        QTest::newRow("arabic") << QStringLiteral("خط عربي");
        QTest::newRow("line break") << QStringLiteral("Two\r\nLines");
    }

    void backgroundRoundTripsAwkwardFontNames()
    {
        QFETCH(QString, font);
        SettingsFiles::Background b{"3", font, "1", "5", "10", true, false};
        QVERIFY(SettingsFiles::writeBackground(b));
        const QByteArray bytes = readAll(SettingsFiles::backgroundPath());
        // A line break in the font name must not split the record: exactly one CRLF, at the end.
        QCOMPARE(bytes.count("\r\n"), 1);
        QVERIFY(bytes.endsWith("\r\n"));
        const SettingsFiles::Background r = SettingsFiles::readBackground();
        // On reading back, each CR and each LF of the name has become a space.
        QCOMPARE(r.fontName, QString(font).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // The values after the font name are not shifted.
        QCOMPARE(r.startWithWindows, QStringLiteral("1"));
        QCOMPARE(r.interval, QStringLiteral("5"));
        QCOMPARE(r.stay, QStringLiteral("10"));
        QVERIFY(r.seconds);
        QVERIFY(!r.minutes);
    }

    // Files from the classic program hold the Arabic Windows code page; the name survives the
    // rewrite at start-up (which writes UTF-8) and reads back the same.
    void codePageFontNameSurvivesARewrite()
    {
        const QString name = QStringLiteral("خط النسخ");
        QByteArray line("\"4\",\"");
        // "خط النسخ" in Windows-1256.
        line += QByteArray("\xCE\xD8\x20\xC7\xE1\xE4\xD3\xCE");
        line += "\",\"0\",\"5\",\"10\",#FALSE#,#TRUE#\r\n";
        writeRaw(SettingsFiles::backgroundPath(), line);
        SettingsFiles::Background b = SettingsFiles::readBackground();
        QCOMPARE(b.fontName, name);
        QCOMPARE(b.interval, QStringLiteral("5"));
        // The rewrite stores the name as UTF-8, and reading that back yields the same name, so
        // both encodings reach the same text.
        QVERIFY(SettingsFiles::writeBackground(b));
        QCOMPARE(readAll(SettingsFiles::backgroundPath()),
                 QByteArray("\"4\",\"") + name.toUtf8() + "\",\"0\",\"5\",\"10\",#FALSE#,#TRUE#\r\n");
        QCOMPARE(SettingsFiles::readBackground().fontName, name);
    }

    // Anything that is not a regular file reads as missing, at once.
    void nonRegularFilesAreUnreadable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("folder") << "dir";
        QTest::newRow("device") << "device";
    }
    void nonRegularFilesAreUnreadable()
    {
        QFETCH(QString, kind);
#ifndef Q_OS_UNIX
        if (kind != QLatin1String("dir")) QSKIP("no named pipes or devices in the file system here");
#endif
        // Both option and sc are replaced by the chosen kind. The device case is a symlink to
        // /dev/zero, which would yield endless zero bytes if it were read.
        for (const QString& path : {SettingsFiles::optionPath(), SettingsFiles::scPath()}) {
            const QByteArray p = QFile::encodeName(path);
#ifdef Q_OS_UNIX
            if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(p.constData(), 0644), 0);
            else if (kind == QLatin1String("device")) QCOMPARE(::symlink("/dev/zero", p.constData()), 0);
#endif
            if (kind == QLatin1String("dir")) QVERIFY(QDir().mkdir(path));
        }
        // A pipe with no writer would hold a plain open for ever: the test would hang here.
        QVERIFY(!SettingsFiles::optionUsable(SettingsFiles::readOption()));
        // When option.txt is unusable, the fallback record's first flag is true.
        QCOMPARE(SettingsFiles::readOptionOrDefault().boolean(0), true);
        const SettingsFiles::Sc s = SettingsFiles::readSc();
        QCOMPARE(s.stepIn, 0.0);
        QCOMPARE(s.fontSize, 0.0);
        // The slot removes its own pipes, links and folders, because init removes files only.
        for (const QString& path : {SettingsFiles::optionPath(), SettingsFiles::scPath()}) {
            if (kind == QLatin1String("dir")) QDir().rmdir(path);
            else QFile::remove(path);
        }
    }

    void badFilesReadAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("short") << QByteArray("\"2\",\"Arial\"\r\n") << true;
        // The length is given explicitly because the literal holds NUL bytes that would otherwise
        // end it early.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01,\x80\x81\"\x00", 10) << true;
        // 5 MiB of 'x'; the checks below require that no value of more than 64 Ki characters is
        // kept from it.
        QTest::newRow("over-long") << QByteArray(5 * 1024 * 1024, 'x') << true;
        QTest::newRow("garbled") << QByteArray("#TRU,,,\"\"\"\",abc,#FALSE#x\r\n") << true;
    }

    void badFilesReadAsEmpty()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        if (exists) writeRaw(SettingsFiles::backgroundPath(), content);
        const SettingsFiles::Background b = SettingsFiles::readBackground();
        // Nothing crashes, no unit is taken from junk, and nothing huge is kept.
        QVERIFY(!b.minutes);
        QVERIFY(b.interval.size() <= 64 * 1024);
        QVERIFY(b.fontName.size() <= 64 * 1024);
        // The sc file is absent in every row, because init removed it, and it reads as a zero font
        // size and not bold.
        const SettingsFiles::Sc s = SettingsFiles::readSc();
        QCOMPARE(s.fontSize, 0.0);
        QVERIFY(!s.bold);
    }

    // A damaged value of background.txt falls back to its default and is named, so the main
    // window never starts on stray bytes and Start never writes them back.
    void damagedBackgroundFallsBack_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("kept"); // background, font, start flag, interval, stay as read

        QByteArray noise;
        // A fixed seed makes the noise the same on every run.
        QRandomGenerator bytes(20240611);
        for (int i = 0; i < 300; ++i) noise += char(bytes.bounded(256));
        QTest::newRow("random bytes") << noise << QStringList{} << QStringList{};
        // Every field is damaged, including the unit flag "maybe". The problems name each one by
        // its label, in field order, and the values come back as the fallbacks listed in kept.
        QTest::newRow("each value damaged")
            << QByteArray("\"x7\",\"Ari\x01" "al\",\"yes\",\"5a\",\"\xA4\xA9\",maybe,#FALSE#\r\n")
            << QStringList{QStringLiteral("رقم الخلفية"), QStringLiteral("اسم الخط"), QStringLiteral("التشغيل مع بداية التشغيل"),
                           QStringLiteral("وقت ظهور شاشة التذكير"), QStringLiteral("مدة بقاء شاشة التذكير"),
                           QStringLiteral("وحدة الوقت")}
            << QStringList{"1", "MS Sans Serif", "0", "0", "0"};
        // 11 is outside the accepted range, so only the background number falls back; the other
        // values are kept.
        QTest::newRow("background out of range") << QByteArray("\"11\",\"Tahoma\",\"1\",\"7\",\"20\",#FALSE#,#TRUE#\r\n")
                                                 << QStringList{QStringLiteral("رقم الخلفية")}
                                                 << QStringList{"1", "Tahoma", "1", "7", "20"};
        // Background 10 and the stay value 20.5 are accepted as written, with no problems.
        QTest::newRow("sound file") << QByteArray("\"10\",\"Noto Sans, Arabic\",\"1\",\"7\",\"20.5\",#FALSE#,#TRUE#\r\n")
                                    << QStringList{} << QStringList{"10", "Noto Sans, Arabic", "1", "7", "20.5"};
        // Values that are missing read as empty and raise no problem.
        QTest::newRow("values missing") << QByteArray("\"2\",\"Arial\"\r\n") << QStringList{}
                                        << QStringList{"2", "Arial", "", "", ""};
    }
    void damagedBackgroundFallsBack()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, problems);
        QFETCH(QStringList, kept);
        writeRaw(SettingsFiles::backgroundPath(), content);
        const SettingsFiles::BackgroundRead read = SettingsFiles::readBackgroundChecked();
        const SettingsFiles::Background& b = read.values;
        const SettingsFiles::Background defaults = SettingsFiles::backgroundDefaults();
        const QStringList values{b.background, b.fontName, b.startWithWindows, b.interval, b.stay};
        // An empty kept list marks the noise row, whose values cannot be known in advance.
        if (!kept.isEmpty()) {
            QCOMPARE(values, kept);
            QCOMPARE(read.problems, problems);
        } else {
            // Whatever the noise, every value is either missing or usable.
            QVERIFY(!read.problems.isEmpty());
            const QStringList fallbacks{defaults.background, defaults.fontName, defaults.startWithWindows,
                                        defaults.interval, defaults.stay};
            for (int i = 0; i < values.size(); ++i)
                QVERIFY2(values[i].isEmpty() || values[i] == fallbacks[i] || i == 1, qPrintable(values[i]));
            for (const QChar c : b.fontName) QVERIFY(c.isPrint());
        }
        // The unchecked reader must agree with the checked one on the font name.
        QCOMPARE(SettingsFiles::readBackground().fontName, b.fontName);
        // Seconds and minutes are never both set.
        QVERIFY(!(b.seconds && b.minutes));
        // What the main window writes back from these is a file with nothing damaged.
        QVERIFY(SettingsFiles::writeBackground(b));
        // Writing back what was read must yield a file that reads with no problems.
        QCOMPARE(SettingsFiles::readBackgroundChecked().problems, QStringList());
    }

    void rewriteKeepsOldFileWhenWriteFails()
    {
        const QByteArray old("#TRUE#,#FALSE#,#FALSE#\r\n");
        writeRaw(SettingsFiles::optionPath(), old);
        const QString dataDir = AppPaths::dataDir();
        // A data folder that cannot take a new file: the write fails, the old file stays whole.
        QVERIFY(QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::ExeOwner));
        const bool written = SettingsFiles::writeOption({false, true, false});
        // Write permission is restored before any check can fail, so init's cleanup still works.
        QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (written) QSKIP("running with rights that ignore folder permissions");
        QCOMPARE(readAll(SettingsFiles::optionPath()), old);
        // No leftover file sits next to option.txt after the failed write.
        QCOMPARE(QDir(dataDir).entryList(QDir::Files), QStringList{QStringLiteral("option.txt")});

        // A read-only settings file is not replaced either.
        QVERIFY(QFile::setPermissions(SettingsFiles::optionPath(), QFile::ReadOwner));
        // Even with the folder writable again, the read-only file is not replaced.
        QVERIFY(!SettingsFiles::writeOption({false, true, false}));
        QCOMPARE(readAll(SettingsFiles::optionPath()), old);
    }

    void fullDiskKeepsOldFile()
    {
#ifndef Q_OS_UNIX
        QSKIP("a file-size limit stands in for a full disk on POSIX systems only");
#else
        // A file-size limit below one record stands in for a full disk.
        const QByteArray old("\"1\",\"MS Sans Serif\",\"0\",\"5\",\"10\",#FALSE#,#TRUE#\r\n");
        writeRaw(SettingsFiles::backgroundPath(), old);
        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Ignoring SIGXFSZ turns an over-limit write into a failed write instead of ending the
        // process.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = saved;
        // 8 bytes is shorter than any record written below.
        tiny.rlim_cur = 8;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        const bool written = SettingsFiles::writeBackground({"2", "Arial", "0", "9", "9", true, false});
        // The limit is restored before the checks, so a failing check does not leave it in place.
        setrlimit(RLIMIT_FSIZE, &saved);
        QVERIFY(!written);
        QCOMPARE(readAll(SettingsFiles::backgroundPath()), old);
        QCOMPARE(QDir(AppPaths::dataDir()).entryList(QDir::Files), QStringList{QStringLiteral("background.txt")});
#endif
    }

    void missingDataFolderIsNotCreated()
    {
        QTemporaryDir other;
        // This folder has no nudgewell subfolder; the override lasts until the next init resets
        // it.
        AppPaths::setAppDirOverride(other.path());
        QVERIFY(!SettingsFiles::writeSc({0, 100, 100, 12, false, false}));
        // A failed write must not create the data folder.
        QVERIFY(!QFileInfo::exists(other.path() + QStringLiteral("/nudgewell")));
    }
};

// Runs without a GUI: the code under test needs only a QCoreApplication.
QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "test_settings_files.moc"
