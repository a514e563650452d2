/*
 * Tests the Adodc data-access component and its Recordset against a phrase store that CoreFixture
 * builds in a temporary folder, together with the Form2 main window that fills its phrase lists
 * from that store and from a built-in list. Each case builds a fresh fixture, then drives either
 * the component directly or a Form2 built on top of it. The optional phrasecolumn reader module is
 * compared against what the component reads. Cases that build Form2 mostly install a ManualClock
 * and a MsgBoxRecorder first, and most of them end by checking that no message box appeared.
 * Redirecting the module folder to an empty temporary directory stands in for a build without the
 * module.
 */
#include "CoreFixture.h"
#include "RecordSourceReference.h"
#include "common/AppSetup.h"
#include "common/MsgBox.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/Clock.h"
#include "reminder/core/InstanceLock.h"
#include "reminder/phrases/PhraseColumn.h"
#include "reminder/popup/Form1.h"
#include "tests/common/QuranData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace nudgewell;

// The reader module needs the system's SQLite library, which Windows builds do without.
#ifdef SUITE_PHRASE_MODULE
constexpr bool kModuleBuilt = true;
#else
// With the module absent, cases that expect it to read have that expectation turned off; the cases
// still run.
constexpr bool kModuleBuilt = false;
#endif

class TestPhraseStore : public QObject {
    Q_OBJECT

    static QString db(const CoreFixture& fx) { return Adodc::connectionStringFor(fx.dir.path()); }

    // Walks every row from the first and collects the named field as text, so the cursor is left
    // at Eof and callers must MoveFirst before using it again.
    static QStringList column(Adodc& a, const QString& name)
    {
        QStringList out;
        Recordset* rs = a.recordset();
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) out << rs->Fields(name).Value().toString();
        return out;
    }

private slots:
    // Runs once, before any test slot.
    void initTestCase() { suite::setProgramTitle(QStringLiteral("Nudgewell")); }

    void connectionStringLayout()
    {
        // The data source path is padded with one space on each side, and dataSourceOf below must
        // strip that padding again.
        QCOMPARE(Adodc::connectionStringFor(QStringLiteral("/opt/app")),
                 QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= /opt/app/nudgewell.nwd ;Persist Security Info=False"));
        QCOMPARE(Adodc::dataSourceOf(Adodc::connectionStringFor(QStringLiteral("/opt/app"))),
                 QStringLiteral("/opt/app/nudgewell.nwd"));
        // A default Adodc already has the tb1 record source but no connection, so Refresh fails
        // and the recordset it returns reports Eof.
        Adodc a;
        QCOMPARE(a.RecordSource(), QStringLiteral("select * from tb1"));
        QVERIFY(a.ConnectionString().isEmpty());
        QVERIFY(!a.Refresh());
        QVERIFY(a.recordset()->Eof());
    }

    void navigationFindAndEdits()
    {
        CoreFixture fx;
        // The three rows get Ids 1, 2 and 3, which the Find calls below depend on.
        fx.makeDatabase({"one", "two", "three"});
        Adodc a;
        a.setConnectionString(db(fx));
        QVERIFY(a.Refresh());
        Recordset* rs = a.recordset();
        // After a successful Refresh the cursor sits on the first row.
        QCOMPARE(rs->Fields("thkr").Value().toString(), QStringLiteral("one"));
        QCOMPARE(column(a, "thkr"), (QStringList{"one", "two", "three"}));
        QVERIFY(rs->Eof());

        // Find searches forward from the current row only.
        rs->MoveFirst();
        QVERIFY(rs->Find(QStringLiteral("[ID]=2")));
        QCOMPARE(rs->Fields("thkr").Value().toString(), QStringLiteral("two"));
        // The cursor is on Id 2 and Find only searches forward, so Id 1 is not found and the
        // cursor ends at Eof.
        QVERIFY(!rs->Find(QStringLiteral("[ID]=1")));
        QVERIFY(rs->Eof());

        // Values travel as parameters: quotes and SQL in a phrase are stored as typed.
        const QString hostile = QStringLiteral("it's \"x\"'); DROP TABLE tb1; --");
        rs->AddNew();
        rs->Fields("thkr").setValue(hostile);
        QVERIFY(rs->Update());
        const int newId = rs->Fields("Id").Value().toInt();
        // The new Id comes from the store and follows the three existing rows.
        QVERIFY(newId > 3);
        rs->MoveFirst();
        QVERIFY(rs->Find(QStringLiteral("[ID]=") + QString::number(newId)));
        rs->Fields("thkr").setValue(QStringLiteral("edited"));
        QVERIFY(rs->Update());
        rs->MoveFirst();
        QVERIFY(rs->Find(QStringLiteral("[ID]=1")));
        // Deleting Id 1 leaves two, three and the edited row, in that order, after the Requery.
        QVERIFY(rs->Delete());

        QVERIFY(rs->Requery());
        QCOMPARE(column(a, "thkr"), (QStringList{"two", "three", "edited"}));
        // After Close the recordset reports Eof instead of keeping stale rows.
        rs->Close();
        QVERIFY(rs->Eof());

        a.setRecordSource(QStringLiteral("select * from tb1"));
        // Refresh reopens the closed recordset, and the hostile text must survive a second insert
        // and a full re-read unchanged.
        QVERIFY(a.Refresh());
        rs->AddNew();
        rs->Fields("thkr").setValue(hostile);
        QVERIFY(rs->Update());
        QVERIFY(a.Refresh());
        QCOMPARE(column(a, "thkr").last(), hostile);
    }

    void unusableDatabases_data()
    {
        QTest::addColumn<QString>("kind");
        // "missing" writes no file at all.
        QTest::newRow("missing") << "missing";
        QTest::newRow("corrupt") << "corrupt";
        QTest::newRow("no tables") << "empty";
        QTest::newRow("locked") << "locked";
    }

    // Every kind must fail Refresh within 3 seconds, which keeps the locked case from waiting out
    // a long busy timeout.
    void unusableDatabases()
    {
        QFETCH(QString, kind);
        CoreFixture fx;
        const QString file = fx.path(QStringLiteral("nudgewell.nwd"));
        // A 4096-byte file of one repeated byte, which SQLite cannot open as a database.
        if (kind == "corrupt") fx.writeFile("nudgewell.nwd", QByteArray(4096, '\x5a'));
        if (kind == "empty") fx.writeFile("nudgewell.nwd", QByteArray());
        // The locked case starts from a real database, so the failure comes from the lock and not
        // from the file's contents.
        if (kind == "locked") fx.makeDatabase({"a"});
        {
            // The inner scope destroys this connection and its query before removeDatabase at the
            // end; Qt warns if a named connection is removed while still in use.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            other.setDatabaseName(file);
            QSqlQuery hold(other);
            if (kind == "locked") {
                QVERIFY(other.open());
                QVERIFY(hold.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            }
            Adodc a;
            a.setConnectionString(db(fx));
            QElapsedTimer t;
            t.start();
            QVERIFY(!a.Refresh());
            QVERIFY(t.elapsed() < 3000);
            QVERIFY(a.recordset()->Eof());
            // A failed Refresh also leaves Update unable to save.
            QVERIFY(!a.recordset()->Update());
            if (kind == "missing") QVERIFY(!QFileInfo::exists(file)); // never created by reading
            // Rolling back releases the exclusive lock before the connection closes.
            if (kind == "locked") hold.exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

    void readOnlyDatabaseReadsButRefusesChanges()
    {
        CoreFixture fx;
        fx.makeDatabase({"a", "b"});
        const QString file = fx.path(QStringLiteral("nudgewell.nwd"));
        // Owner-read only, so SQLite can open the file but cannot write to it.
        QFile::setPermissions(file, QFile::ReadOwner);
        Adodc a;
        a.setConnectionString(db(fx));
        QVERIFY(a.Refresh());
        QCOMPARE(column(a, "thkr"), (QStringList{"a", "b"}));
        a.recordset()->AddNew();
        a.recordset()->Fields("thkr").setValue(QStringLiteral("c"));
        const bool saved = a.recordset()->Update();
        // Permissions are restored before QSKIP, because QSKIP returns from the test at once.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        if (saved) QSKIP("running with rights that ignore file permissions");
        // A fresh read shows that the refused row "c" was not stored.
        QVERIFY(a.Refresh());
        QCOMPARE(column(a, "thkr"), (QStringList{"a", "b"}));
    }

    void builtInPhrases()
    {
        const QStringList p = Form2::builtInPhrases();
        // 155 entries, four of which repeat earlier ones, giving the 151 distinct values checked
        // at the end.
        QCOMPARE(p.size(), 155);
        QCOMPARE(p[0], QStringLiteral("الحمد لله رب العالمين"));
        QCOMPARE(p[1], QStringLiteral("لا إله إلا الله له الملك وله الحكم وهو على كل شيءٍ قدير"));
        QCOMPARE(p[2], QStringLiteral("سبحان الله...سبحان ربي العظيم وبحمده"));
        QCOMPARE(p[30], QStringLiteral("لا حول ولا قوة إلا بالله"));
        QCOMPARE(p[40], QStringLiteral("لا يلهيك الإبحار في الكمبيوتر والإنترنت عن إقامة الصلاة جماعةً في المسجد"));
        QCOMPARE(p[62], QStringLiteral("ألا بذكر الله تطمئن القلوب"));
        int blanks = 0;
        for (const QString& s : p) {
            QVERIFY2(s.size() >= 21 && s.size() <= 209, qPrintable(s));
            QVERIFY(!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r')));
            // Counts entries that carry leading or trailing whitespace.
            if (s != s.trimmed()) ++blanks;
        }
        QCOMPARE(blanks, 45);
        // The pairs are 1-based positions, hence the minus one; for example (57, 101) compares
        // p[56] with p[100].
        for (auto pair : {qMakePair(57, 101), qMakePair(65, 66), qMakePair(70, 123), qMakePair(154, 155)})
            QCOMPARE(p[pair.first - 1], p[pair.second - 1]);
        QCOMPARE(QSet<QString>(p.begin(), p.end()).size(), 151);
    }

    void builtInVersesAreVerbatim()
    {
        const QuranData& quran = QuranData::instance();
        QVERIFY(quran.isLoaded());
        // Line i of this source file describes built-in phrase i.
        QFile src(QStringLiteral(SUITE_SOURCE_DIR "/data/phrases/builtin.src"));
        QVERIFY(src.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(src.readAll()).split(QLatin1Char('\n'));
        const QStringList p = Form2::builtInPhrases();
        // A {{a:b}} marker supplies the two numbers that quran.verse takes.
        static const QRegularExpression marker(QStringLiteral("\\{\\{(\\d+):(\\d+)\\}\\}"));
        int verses = 0;
        for (int i = 0; i < p.size(); ++i) {
            // QStringList::value returns an empty string past the end, so phrases beyond the
            // file's lines count as unmarked.
            const QRegularExpressionMatch m = marker.match(lines.value(i));
            if (m.hasMatch()) {
                ++verses;
                // Only the trimmed phrase must match, since the stored phrase may carry
                // surrounding blanks.
                QCOMPARE(p[i].trimmed(), quran.verse(m.captured(1).toInt(), m.captured(2).toInt()));
            } else {
                // Vowelled text that is not marked as a verse would be a verse typed by hand.
                int marks = 0;
                // Counts characters in U+064B to U+0652, the range this test treats as vowel
                // marks; more than two fails.
                for (QChar c : p[i])
                    if (c.unicode() >= 0x064B && c.unicode() <= 0x0652) ++marks;
                QVERIFY2(marks <= 2, qPrintable(p[i]));
            }
        }
        QVERIFY(verses >= 40);
    }

    void phraseListsByGroup_data()
    {
        QTest::addColumn<QByteArray>("option");
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<int>("popupCount");
        QTest::addColumn<int>("groupCount");
        // The three flags choose the built-in, morning or evening group. With the built-in group
        // the popup gets 155 built-ins plus 3 tb1 rows, giving 158.
        QTest::newRow("built-in group, 3 rows in tb1") << QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n") << true << 158 << 3;
        QTest::newRow("morning group, empty tb2") << QByteArray("#FALSE#,#TRUE#,#FALSE#\r\n") << true << 0 << 0;
        QTest::newRow("evening group") << QByteArray("#FALSE#,#FALSE#,#TRUE#\r\n") << true << 2 << 2;
        // The built-in phrases need no database: they stay when it cannot be read.
        QTest::newRow("built-in group, no database") << QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n") << false << 155 << 0;
        // A file that names no group counts as the built-in group.
        QTest::newRow("no option file") << QByteArray() << true << 158 << 3;
        // "<empty>" and "<folder>" are markers read by the test body, not file contents.
        QTest::newRow("empty option file") << QByteArray("<empty>") << true << 158 << 3;
        // Bytes that are not the three-flag format; the built-in group must win, as when no file
        // exists.
        QTest::newRow("damaged option file") << QByteArray("\xff\xfe\"x\",1,#X#") << true << 158 << 3;
        QTest::newRow("all false") << QByteArray("#FALSE#,#FALSE#,#FALSE#\r\n") << true << 158 << 3;
        QTest::newRow("option file is a folder") << QByteArray("<folder>") << true << 158 << 3;
        QTest::newRow("option file unreadable, no database") << QByteArray("<folder>") << false << 155 << 0;
    }

    void phraseListsByGroup()
    {
        QFETCH(QByteArray, option);
        QFETCH(bool, withDatabase);
        QFETCH(int, popupCount);
        QFETCH(int, groupCount);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        // "<folder>" creates a directory at the option file's path, so it exists but cannot be
        // read as a file.
        if (option == "<empty>") fx.setOption(QByteArray());
        else if (option == "<folder>") QDir().mkpath(fx.path(QStringLiteral("nudgewell/option.txt")));
        else if (!option.isEmpty()) fx.setOption(option);
        // The tb1 phrases carry blanks at their ends to show they reach the popup untrimmed. The
        // morning table is left empty, and the third list fills the evening group's table.
        if (withDatabase) fx.makeDatabase({" first with a blank", "second", "third "}, {}, {"e1", "e2"});
        Form2 f;
        // List3 holds the rows of the chosen group's table, which is tb1 for the built-in group;
        // it is empty without a database.
        QCOMPARE(f.List3.size(), groupCount);
        // Start-up ends stopped, with a fresh popup; Start rebuilds its list for the cycle.
        QVERIFY(f.popup()->List1.isEmpty());
        // The two text fields are filled before Command1_Click, the Start action, which rebuilds
        // the popup's list.
        f.Text1->setText("5");
        f.Text2->setText("10");
        f.Command1_Click();
        QCOMPARE(f.popup()->List1.size(), popupCount);
        if (popupCount == 158) {
            // For 158 rows the popup lists the built-ins first, equal to f.List1, and then the tb1
            // rows as stored.
            QCOMPARE(f.popup()->List1.mid(0, 155), f.List1);
            QCOMPARE(f.popup()->List1.mid(155), (QStringList{" first with a blank", "second", "third "}));
        }
        QVERIFY(boxes.shown().empty());
    }

    // The record source is parsed by hand and must read it as the old patterns did.
    void recordSourceParts_data()
    {
        QTest::addColumn<QString>("source");
        // Each source string must give the same results from Adodc's own parser as from the
        // recordsource reference functions.
        for (const char* s : {"select * from tb1", " SELECT  *\tFROM [tb2] ", "select * from tb1 where thkr is null",
                              "select *from tb1", "select * fromtb1", "select* from tb1", "select * from [tb1",
                              "select * from tb1]", "select thkr from tb3", "delete from tb1", "x_from tb1",
                              "x-from tb1", "from   _t9", "select * from 1tb", "select * from tb1;", "",
                              "select * from tb1 ; drop table tb1", "fromfrom tb1", "select * from tb1 from tb2",
                              "Select * From Tb_1"})
            QTest::newRow(s) << QString::fromUtf8(s);
        // A letter just before "from" joins it to a longer word; in the next row the letter lies
        // beyond the BMP, so it takes two UTF-16 units.
        QTest::newRow("letter before from") << QStringLiteral("éfrom tb1 from tb2");
        QTest::newRow("letter beyond the BMP before from") << QStringLiteral("\U0001D400from tb1 from tb2");
        QTest::newRow("symbol beyond the BMP before from") << QStringLiteral("\U0001F600from tb1");
        QTest::newRow("no-break spaces") << QStringLiteral("select\u00a0*\u00a0from\u00a0tb1");
        // The long s and the Kelvin sign fold to ASCII s and k in Unicode case mapping, so a
        // case-blind match could mistake them for plain letters.
        QTest::newRow("long s and Kelvin sign") << QStringLiteral("\u017Felect * from tb\u017F\u212A");
        QTest::newRow("long s before from") << QStringLiteral("select * x\u017Ffrom \u017F");
    }

    void recordSourceParts()
    {
        QFETCH(QString, source);
        Adodc a;
        a.setRecordSource(source);
        // Both parsers must agree, whichever answer is right for the row.
        QCOMPARE(a.selectsWholeTable(), recordsource::selectsWholeTable(source));
        QCOMPARE(a.tableName(), recordsource::tableName(source));
    }

    // The phrase reader module gives exactly what the data-access component reads, or declines
    // and leaves the read to it.
    void phraseReaderMatchesComponent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("moduleReads");
        QTest::newRow("phrases, nulls, blanks") << "text" << true;
        QTest::newRow("column name in capitals") << "capitals" << true;
        QTest::newRow("no phrase column") << "nocolumn" << true;
        QTest::newRow("a number among the phrases") << "integer" << false;
        QTest::newRow("bytes among the phrases") << "blob" << false;
        QTest::newRow("no such table") << "notable" << false;
        QTest::newRow("not a database") << "corrupt" << false;
        QTest::newRow("no database") << "missing" << false;
        QTest::newRow("locked") << "locked" << false;
        QTest::newRow("module missing") << "nomodule" << false;
    }

    void phraseReaderMatchesComponent()
    {
        QFETCH(QString, kind);
        QFETCH(bool, moduleReads);
        // Without the module in the build every read is the component's.
        moduleReads = moduleReads && kModuleBuilt;
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        const QString file = fx.path(QStringLiteral("nudgewell.nwd"));
        // Six phrases, including a whitespace-only one, a null string, an embedded NUL and a
        // character beyond the BMP; the null one is skipped when reading, so five are expected.
        const QStringList phrases{QStringLiteral("سُبْحَانَ اللَّهِ"), QStringLiteral("   "), QString(),
                                  QStringLiteral("a\u0000b"), QStringLiteral("\U0001F54C الحمد لله"), QStringLiteral("x")};
        fx.makeDatabase(phrases);
        QTemporaryDir noModule;
        // An empty folder makes the module impossible to find.
        if (kind == "nomodule") phrasecolumn::setModuleDir(noModule.path());
        const QString holder = QStringLiteral("reader-test");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
            other.setDatabaseName(file);
            QVERIFY(other.open());
            QSqlQuery q(other);
            if (kind == "capitals") QVERIFY(q.exec("ALTER TABLE tb1 RENAME COLUMN thkr TO THKR"));
            if (kind == "nocolumn") QVERIFY(q.exec("ALTER TABLE tb1 RENAME COLUMN thkr TO other"));
            // The column has no declared type, so SQLite keeps the inserted 5 as an integer rather
            // than text.
            if (kind == "integer") {
                // A hand-made table whose column keeps numbers as numbers.
                QVERIFY(q.exec("CREATE TABLE t (Id INTEGER PRIMARY KEY, thkr)"));
                QVERIFY(q.exec("INSERT INTO t SELECT * FROM tb1"));
                QVERIFY(q.exec("INSERT INTO t (thkr) VALUES (5)"));
                QVERIFY(q.exec("DROP TABLE tb1"));
                QVERIFY(q.exec("ALTER TABLE t RENAME TO tb1"));
            }
            if (kind == "blob") QVERIFY(q.exec("INSERT INTO tb1 (thkr) VALUES (x'd8a7')"));
            if (kind == "notable") QVERIFY(q.exec("DROP TABLE tb1"));
            // The connection is closed before removeDatabase so that it can be removed.
            other.close();
        }
        QSqlDatabase::removeDatabase(holder);
        // Done after the holder connection is gone, so no open handle touches the file.
        if (kind == "corrupt") fx.writeFile("nudgewell.nwd", QByteArray(4096, '\x5a'));
        if (kind == "missing") QFile::remove(file);

        // What the component reads: the reference.
        QStringList expected;
        bool readable = false;
        {
            Adodc a;
            a.setConnectionString(db(fx));
            // Assignment in the condition records whether the component could read at all.
            if ((readable = a.Refresh())) {
                Recordset* rs = a.recordset();
                for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
                    const QVariant v = rs->Fields(QStringLiteral("thkr")).Value();
                    // Null values are left out, which drops the null phrase from the six.
                    if (!v.isNull()) expected << v.toString();
                }
            }
        }
        if (kind == "text") QCOMPARE(expected.size(), 5);
        // The component returns the stored integer as the text "5".
        if (kind == "integer") QCOMPARE(expected.last(), QStringLiteral("5"));

        QSqlDatabase lockHolder;
        if (kind == "locked") {
            // Reuses the holder name, which is free again after the earlier removeDatabase.
            lockHolder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
            lockHolder.setDatabaseName(file);
            QVERIFY(lockHolder.open());
            QVERIFY(QSqlQuery(lockHolder).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const std::optional<QStringList> read =
            phrasecolumn::read(file, QStringLiteral("tb1"), QStringLiteral("thkr"), kind == "locked" ? 50 : 2000);
        QCOMPARE(read.has_value(), moduleReads);
        // When the module does read, its list must equal the component's, element for element.
        if (read) QCOMPARE(*read, expected);

        // The main window reads the same phrases either way; the component's recordset is opened
        // only when the module declined.
        InstanceLock::setDirOverride(fx.path(QStringLiteral("lock")));
        QDir().mkpath(fx.path(QStringLiteral("lock")));
        // The lock is released before Form2 starts, so its start-up read succeeds.
        if (kind == "locked") {
            QSqlQuery(lockHolder).exec(QStringLiteral("ROLLBACK"));
            lockHolder.close();
            lockHolder = QSqlDatabase();
            QSqlDatabase::removeDatabase(holder);
        }
        Form2 f;
        QStringList nonBlank;
        // List3 omits phrases whose trimmed text is empty.
        for (const QString& p : std::as_const(expected))
            if (!p.trimmed().isEmpty()) nonBlank << p;
        QCOMPARE(f.List3, nonBlank);
        // In the locked case the lock is gone by start-up, so a built module reads there too, and
        // the component's recordset stays closed.
        const bool moduleAtStart = moduleReads || (kind == "locked" && kModuleBuilt);
        QCOMPARE(f.Adodc1->recordset()->isOpen(), readable && !moduleAtStart);
        QVERIFY(boxes.shown().empty());
        // Restores the module folder for the tests that follow.
        phrasecolumn::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
    }

    // Nothing of the module stays loaded after a read.
    void phraseReaderLeavesNothingLoaded()
    {
        if (!kModuleBuilt) QSKIP("no phrase reader module in this build");
        CoreFixture fx;
        fx.makeDatabase({QStringLiteral("a")});
        // Three reads in a row each return the single phrase.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(phrasecolumn::read(fx.path(QStringLiteral("nudgewell.nwd")), QStringLiteral("tb1"),
                                        QStringLiteral("thkr"), 2000),
                     std::optional<QStringList>(QStringList{QStringLiteral("a")}));
        // On Linux this lists every file mapped into the process, so the module's file name must
        // be absent once it has been unloaded.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains(phrasecolumn::moduleFileName().toUtf8()));
    }

    // The store is let go between uses: a file deleted or replaced meanwhile (which Windows
    // refuses while a program holds it open) is met as it now is by the next use, and a phrase
    // added then lands in the file at the path or is refused, never in a file already gone.
    void storeLetGoBetweenUses_data()
    {
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("component, removed") << false << false;
        QTest::newRow("component, replaced") << false << true;
        QTest::newRow("main window at rest, removed") << true << false;
        QTest::newRow("main window at rest, replaced") << true << true;
    }

    void storeLetGoBetweenUses()
    {
        QFETCH(bool, mainWindow);
        QFETCH(bool, replaced);
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({"old 1", "old 2"});
        const QString file = fx.path(QStringLiteral("nudgewell.nwd"));
        // The main window reads through the component, as where there is no reader module.
        QTemporaryDir noModule;
        // Without the module, Form2 reads through its component and keeps its recordset open, as
        // the check at 451 expects.
        phrasecolumn::setModuleDir(noModule.path());
        Adodc own;
        std::unique_ptr<Form2> f;
        // a points at the test's own component or at the window's, so one body serves both
        // variants.
        Adodc* a = &own;
        if (mainWindow) {
            f = std::make_unique<Form2>();
            a = f->Adodc1;
            QCOMPARE(f->List3, (QStringList{"old 1", "old 2"}));
        } else {
            own.setConnectionString(db(fx));
            QVERIFY(own.Refresh());
        }
        QVERIFY(a->recordset()->isOpen());

        // The file is removed while the recordset is open, which POSIX systems allow.
        QVERIFY(QFile::remove(file));
        if (replaced) fx.makeDatabase({"new"});
        const QStringList now = replaced ? QStringList{"new"} : QStringList{};
        if (mainWindow) {
            // Re-reading the phrase lists must reflect the file as it now is: empty after removal,
            // or the single "new" row after replacement.
            f->RefillPhraseLists();
            QCOMPARE(f->List3, now);
            // The popup list is the built-ins followed by the current table rows.
            QCOMPARE(f->popup()->List1, f->List1 + now);
        } else {
            QCOMPARE(a->Refresh(), replaced);
            QCOMPARE(column(*a, "thkr"), now);
            // A removed file leaves the specific Missing error rather than some other failure.
            if (!replaced) QCOMPARE(a->lastError(), StoreError::Missing);
        }

        Recordset* rs = a->recordset();
        rs->AddNew();
        rs->Fields(QStringLiteral("thkr")).setValue(QStringLiteral("added"));
        // The new row saves only when a database again exists at the path.
        QCOMPARE(rs->Update(), replaced);
        Adodc check;
        check.setConnectionString(db(fx));
        QCOMPARE(check.Refresh(), replaced);
        // A separate component confirms the added row landed in the replacement file after "new".
        QCOMPARE(column(check, "thkr"), (replaced ? QStringList{"new", "added"} : QStringList{}));
        QCOMPARE(QFileInfo::exists(file), replaced); // nothing created in the place of a removed file
        QVERIFY(boxes.shown().empty());
    }

    void flagAndTableMayDisagree()
    {
        CoreFixture fx;
        ManualClock clock;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        // tb1 holds "mine" and the morning table holds m1 and m2.
        fx.makeDatabase({"mine"}, {"m1", "m2"});
        Form2 f;
        // The chooser points the component at the morning table; the flag still says built-in.
        f.Adodc1->setRecordSource(QStringLiteral("select * from tb2"));
        f.RefillPhraseLists();
        // The built-in flag still adds the 155 built-ins, followed by the 2 rows of tb2 that the
        // record source now names, giving 157.
        QCOMPARE(f.popup()->List1.size(), 157);
        QCOMPARE(f.popup()->List1.mid(155), (QStringList{"m1", "m2"}));
        // With Option3 cleared the built-ins drop out, and only the tb2 rows remain.
        f.Option3 = false;
        f.RefillPhraseLists();
        QCOMPARE(f.popup()->List1, (QStringList{"m1", "m2"}));
    }
};

// Creates the application object that the widgets need and runs every private slot in order.
QTEST_MAIN(TestPhraseStore)
#include "test_phrase_store.moc"
