// quran-search: output lines, exit status and messages, run as a user would, against the built
// database beside it and against copies of the program beside a missing or broken database.
#include "tests/common/QuranData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// code stays -1, and out and err stay empty, when the program did not finish normally.
struct Run {
    int code = -1;
    QString out, err;
};

// Runs the program and waits up to 30 seconds. On a timeout or crash it returns the default Run,
// so the status comparisons fail instead of the test hanging. Both output streams are decoded as
// UTF-8.
Run run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QString kProgram = QStringLiteral(QURAN_SEARCH_EXE);

// Builds one expected output line, "sura:aya", a tab, the sura name, a tab, then the verse text
// from QuranData and a newline. For example, line(3, 173, ...) starts with "3:173\t".
QString line(int sura, int aya, const char* name)
{
    return QStringLiteral("%1:%2\t").arg(sura).arg(aya) + QString::fromUtf8(name) + QLatin1Char('\t')
        + QuranData::instance().verse(sura, aya) + QLatin1Char('\n');
}

// Gives the SHA-256 of a file's whole content, used to compare the database before and after a
// run.
QByteArray digest(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

class TestQuranSearchCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void search_data();
    void search();
    void helpPrintsTheUsage_data();
    void helpPrintsTheUsage();
    void hitsInBookOrder();
    void badDatabase_data();
    void badDatabase();
    void leavesTheDatabaseAsItWas();
};

// Stops the whole test run at once if the program was not built or the verse data could not be
// loaded, since every other test needs both.
void TestQuranSearchCli::initTestCase()
{
    QVERIFY(QFile::exists(kProgram));
    QVERIFY(QuranData::instance().isLoaded());
}

void TestQuranSearchCli::search_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");   // whole standard output; "*" when only the status matters
    // Nothing but bidirectional control marks (RLM, RLE, LRI, LRM, RLO), so the search has no
    // letters left to find.
    const QString rtl = QString(QChar(0x200F)) + QChar(0x202B) + QChar(0x2066) + QChar(0x200E) + QChar(0x202E);
    QTest::newRow("phrase, one argument") << QStringList{QStringLiteral("حسبنا الله ونعم الوكيل")} << 0
                                          << line(3, 173, "آل عمران");
    QTest::newRow("phrase, one word per argument")
        << QStringList{QStringLiteral("قل"), QStringLiteral("هو"), QStringLiteral("الله"), QStringLiteral("أحد")} << 0
        << line(112, 1, "الإخلاص");
    QTest::newRow("several hits") << QStringList{QStringLiteral("الصراط المستقيم")} << 0
                                  << line(1, 6, "الفاتحة") + line(37, 118, "الصافات");
    QTest::newRow("first word of a verse") << QStringList{QStringLiteral("مدهامتان")} << 0 << line(55, 64, "الرحمن");
    QTest::newRow("count, whole word") << QStringList{QStringLiteral("--count"), QStringLiteral("الله")} << 0
                                       << QStringLiteral("1567\n");
    // An anywhere search also counts the word inside longer words, so its count is higher than the
    // whole-word count.
    QTest::newRow("count, anywhere") << QStringList{QStringLiteral("--anywhere"), QStringLiteral("--count"), QStringLiteral("الله")}
                                     << 0 << QStringLiteral("1746\n");
    // Options are read wherever they stand among the words, not only before the text.
    QTest::newRow("options after the text") << QStringList{QStringLiteral("الله"), QStringLiteral("--count"), QStringLiteral("--anywhere")}
                                            << 0 << QStringLiteral("1746\n");
    // The underscore in the typed text acts as a wildcard.
    QTest::newRow("wildcard") << QStringList{QStringLiteral("--count"), QStringLiteral("ال_حمن")} << 0 << QStringLiteral("45\n");
    // No hit means status 1 and no output at all, while with --count the 0 is still printed under
    // status 1.
    QTest::newRow("no hit") << QStringList{QStringLiteral("حاسوب")} << 1 << QString();
    QTest::newRow("no hit, count") << QStringList{QStringLiteral("--count"), QStringLiteral("حاسوب")} << 1 << QStringLiteral("0\n");
    QTest::newRow("vowel marks only, anywhere") << QStringList{QStringLiteral("--anywhere"), QStringLiteral("َ ُ ّ")} << 1 << QString();
    QTest::newRow("direction marks only, anywhere") << QStringList{QStringLiteral("--anywhere"), rtl} << 1 << QString();
    // Quotes are searched as letters, not read as query syntax, so this text finds nothing.
    QTest::newRow("apostrophes are text") << QStringList{QStringLiteral("' OR '1'='1")} << 1 << QString();
    // Options with no text are a usage error: status 2 and a message on standard error.
    QTest::newRow("no text") << QStringList{QStringLiteral("--anywhere")} << 2 << QString();
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--all"), QStringLiteral("الله")} << 2 << QString();
    // after "--" every argument is text, even one spelled like an option
    QTest::newRow("double dash, then a phrase") << QStringList{QStringLiteral("--"), QStringLiteral("حسبنا الله ونعم الوكيل")}
                                                << 0 << line(3, 173, "آل عمران");
    QTest::newRow("double dash, then --anywhere") << QStringList{QStringLiteral("--"), QStringLiteral("--anywhere")} << 1 << QString();
    // "-h" after "--" is text, so no usage is shown and the count is 0.
    QTest::newRow("double dash, then -h") << QStringList{QStringLiteral("--count"), QStringLiteral("--"), QStringLiteral("-h")}
                                          << 1 << QStringLiteral("0\n");
    QTest::newRow("double dash, then --help and a word")
        << QStringList{QStringLiteral("--count"), QStringLiteral("--"), QStringLiteral("--help"), QStringLiteral("الله")} << 1
        << QStringLiteral("0\n");
    // The second "--" is already text and is searched for.
    QTest::newRow("double dash twice") << QStringList{QStringLiteral("--count"), QStringLiteral("--"), QStringLiteral("--")} << 1
                                       << QStringLiteral("0\n");
}

void TestQuranSearchCli::search()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    const Run r = run(kProgram, args);
    QCOMPARE(r.code, code);
    QCOMPARE(r.out, out);
    // a message on standard error exactly when something went wrong
    QCOMPARE(r.err.isEmpty(), code != 2);
}

// --help or -h, wherever it stands before "--": the usage on standard output, status 0, no search.
void TestQuranSearchCli::helpPrintsTheUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")};
    QTest::newRow("-h among options and text") << QStringList{QStringLiteral("--anywhere"), QStringLiteral("-h"), QStringLiteral("الله")};
    QTest::newRow("--help after the text") << QStringList{QStringLiteral("الله"), QStringLiteral("--help")};
}

void TestQuranSearchCli::helpPrintsTheUsage()
{
    QFETCH(QStringList, args);
    const Run r = run(kProgram, args);
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.isEmpty());
    // The usage must open with this exact line, listing the options in order.
    QVERIFY2(r.out.startsWith(QStringLiteral("الاستعمال: quran-search [--anywhere] [--count] [--] ")), qPrintable(r.out));
    for (const char* option : {"--anywhere", "--count", "-h, --help"})
        QVERIFY2(r.out.contains(QLatin1String(option)), option);
    // A tab appears only in verse lines, so no tab means no search ran.
    QVERIFY(!r.out.contains(QLatin1Char('\t'))); // no verse printed
}

void TestQuranSearchCli::hitsInBookOrder()
{
    const Run r = run(kProgram, {QStringLiteral("--anywhere"), QStringLiteral("رحمة")});
    QCOMPARE(r.code, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // All 75 verses containing the word anywhere must be listed.
    QCOMPARE(lines.size(), 75);
    int previous = 0;
    for (const QString& l : lines) {
        const QStringList f = l.split(QLatin1Char('\t'));
        QCOMPARE(f.size(), 3);
        const QStringList ref = f[0].split(QLatin1Char(':'));
        // Verse numbers stay below 1000, so sura*1000+aya orders by sura and then by verse: 2:286
        // gives 2286, which is less than 3001 for 3:1. Requiring strictly increasing keys also
        // rules out a verse listed twice.
        const int key = ref.value(0).toInt() * 1000 + ref.value(1).toInt();
        QVERIFY2(key > previous, qPrintable(l));
        previous = key;
        QCOMPARE(f[2], QuranData::instance().verse(ref.value(0).toInt(), ref.value(1).toInt()));
    }
}

// A copy of the program beside no database, or beside something that is not one.
void TestQuranSearchCli::badDatabase_data()
{
    QTest::addColumn<QByteArray>("content"); // the file quran.qu; "-" none, "/" a directory
    QTest::addColumn<QString>("cause");      // what the message says
    // This cause is expected for every file that exists but cannot be read as the database.
    const QString unreadable = QStringLiteral("تعذرت قراءة");
    QTest::newRow("missing") << QByteArray("-") << QStringLiteral("غير موجودة");
    QTest::newRow("a directory") << QByteArray("/") << QStringLiteral("ليست ملفاً");
    QTest::newRow("empty file") << QByteArray() << unreadable;
    QTest::newRow("not a database") << QByteArray("this is not a database\n").repeated(200) << unreadable;
    QFile real(QStringLiteral(QURAN_APP_DIR "/quran.qu"));
    // The truncated case is added only when the built database can be opened; it keeps the first
    // half of the file's bytes.
    if (real.open(QIODevice::ReadOnly)) QTest::newRow("truncated") << real.read(real.size() / 2) << unreadable;
}

void TestQuranSearchCli::badDatabase()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program is copied into an empty directory, so the quran.qu beside it is the one this
    // test places there, or none.
    const QString program = dir.filePath(QStringLiteral("quran-search"));
    QVERIFY(QFile::copy(kProgram, program));
    const QString db = dir.filePath(QStringLiteral("quran.qu"));
    if (content == "/") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("quran.qu")));
    } else if (content != "-") {
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The QFile is closed when it leaves this block, so the content is on disk before the
        // program runs.
        f.write(content);
    }
    // The second run has --count and a search that finds nothing even on a good database, yet it
    // must still fail with status 2. A database error therefore comes before printing 0 or
    // returning status 1.
    for (const QStringList& args : {QStringList{QStringLiteral("الله")}, QStringList{QStringLiteral("--count"), QStringLiteral("--anywhere"), QStringLiteral("َ")}}) {
        const Run r = run(program, args);
        QCOMPARE(r.code, 2);
        QVERIFY(r.out.isEmpty());
        // The message must name both the database's full path and the cause.
        QVERIFY2(r.err.contains(db) && r.err.contains(cause), qPrintable(r.err));
    }
    if (content == "-") QVERIFY(!QFile::exists(db)); // no empty database made in its place
}

void TestQuranSearchCli::leavesTheDatabaseAsItWas()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("quran-search"));
    const QString db = dir.filePath(QStringLiteral("quran.qu"));
    QVERIFY(QFile::copy(kProgram, program));
    QVERIFY(QFile::copy(QStringLiteral(QURAN_APP_DIR "/quran.qu"), db));
    // The copy is made read-only for everyone, so any write the program tries would fail.
    QVERIFY(QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray before = digest(db);
    const Run r = run(program, {QStringLiteral("--count"), QStringLiteral("الرحمن")});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("45\n"));
    // The content must be byte for byte the same after a search.
    QCOMPARE(digest(db), before);
    // The count includes hidden files, so any extra file beside the program and the database,
    // hidden or not, fails the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no journal left behind
}

QTEST_GUILESS_MAIN(TestQuranSearchCli)
#include "test_quran_search_cli.moc"
