// The database builder refuses a damaged verse file and then leaves the previous database as it was.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestQurandb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void build_data();
    void build();

private:
    // Filled once by initTestCase; each row of build works on its own copy, so one row's edit
    // never reaches the next.
    QStringList m_lines;    // the real verse file, line by line
};

void TestQurandb::initTestCase()
{
    QFile f(QStringLiteral(SUITE_SOURCE_DIR "/data/quran/verses.tsv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The list must reach well past index 300, which the rows edit or remove, and must be at least
    // as long as the full set of 6236 verses.
    QVERIFY(m_lines.size() > 6236);
}

void TestQurandb::build_data()
{
    QTest::addColumn<int>("line");          // line to change (0 = none)
    QTest::addColumn<QString>("replacement"); // its new text; empty drops it
    QTest::addColumn<bool>("ok");
    QTest::newRow("intact") << 0 << QString() << true;
    // With no replacement, build removes entry 300 outright, so the builder sees one verse fewer.
    QTest::newRow("verse missing") << 300 << QString() << false;
    QTest::newRow("sura out of range") << 300 << QStringLiteral("300\t115\t1\tنص\tنص") << false;
    QTest::newRow("simple spelling missing") << 300 << QStringLiteral("300\t3\t7\tنص") << false;
    QTest::newRow("ids out of order") << 300 << QStringLiteral("301\t3\t7\tنص\tنص") << false;
    QTest::newRow("verse out of sequence") << 300 << QStringLiteral("300\t3\t8\tنص\tنص") << false;
    // The valid form of entry 300 (id 300, sura 3, aya 7, two text columns); each failing row
    // above changes one thing: sura 115, the last column dropped, id 301, or aya 8.
    QTest::newRow("changed text still builds") << 300 << QStringLiteral("300\t3\t7\tنص\tنص") << true;
}

void TestQurandb::build()
{
    QFETCH(int, line);
    QFETCH(QString, replacement);
    QFETCH(bool, ok);
    QStringList lines = m_lines;
    if (line > 0) {
        if (replacement.isEmpty()) lines.removeAt(line);
        else lines[line] = replacement;
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tsv = dir.filePath(QStringLiteral("verses.tsv")), db = dir.filePath(QStringLiteral("quran.qu"));
    QFile in(tsv);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(lines.join(QLatin1Char('\n')).toUtf8());
    in.close();
    // a database from an earlier build
    QFile old(db);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier build");
    old.close();

    QProcess p;
    p.start(QStringLiteral(QURANDB_TOOL), {tsv, db});
    QVERIFY(p.waitForFinished(60000));
    // A crash or a nonzero exit both count as a refused build, and that result must equal the
    // row's ok.
    QCOMPARE(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, ok);
    QFile out(db);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // Sixteen bytes cover the SQLite header; the old file holds only 13 bytes, so read returns
    // those 13 for a failed build.
    const QByteArray head = out.read(16);
    if (ok) QCOMPARE(head, QByteArray("SQLite format 3\0", 16));
    else QCOMPARE(head, QByteArray("earlier build"));
    // Neither success nor failure may leave the builder's temporary file beside the database.
    QVERIFY(!QFile::exists(db + QStringLiteral(".tmp")));
}

QTEST_GUILESS_MAIN(TestQurandb)
#include "test_qurandb.moc"
