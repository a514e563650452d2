// The searcher's data layer: the connection string, the read-only database access with bound
// values, and the sura tables against the built database.
#include "quran/DataControl.h"
#include "quran/Form1.h"
#include "quran/SuraTables.h"

#include "common/AppSetup.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using quran::DataControl;
using quran::Form1;
using quran::SuraTables;

namespace {

const QString kAppDir = QStringLiteral(QURAN_APP_DIR);

// Counts rows from the current cursor to the end and leaves the cursor at the end, so a second
// call gives 0 until the next refresh.
int countRows(DataControl& dc)
{
    int n = 0;
    for (; !dc.recordset().eof(); dc.recordset().moveNext()) ++n;
    return n;
}

} // namespace

class TestQuranData : public QObject {
    Q_OBJECT
private slots:
    void connectionStringLayout();
    void boundFieldsFollowTheCursor();
    void boundValuesStayValues();
    void databaseIsOpenedReadOnly();
    void failuresLeaveNoRows();
    void componentsHaveTheirOwnConnections();
    void suraTables();
    void suraTablesAgreeWithTheDatabase();
};

void TestQuranData::connectionStringLayout()
{
    // The folder is joined to the file name with a forward slash, whatever separators it holds, as
    // C:\Q/quran.qu shows.
    const QString cs = DataControl::quranConnectionString(QStringLiteral("C:\\Q"));
    // No password is built in: its slot is empty.
    QCOMPARE(cs, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password="
                                "; Data Source= C:\\Q/quran.qu ;Persist Security Info=False"));
    // dataSource returns the Data Source value without its surrounding blanks; a string with no
    // Data Source part gives an empty string.
    QCOMPARE(DataControl::dataSource(cs), QStringLiteral("C:\\Q/quran.qu"));
    QCOMPARE(DataControl::dataSource(QStringLiteral("Provider=x")), QString());

    Form1 w(kAppDir);
    // Each window builds its connection from the folder it was given.
    QCOMPARE(w.Adodc1.connectionString(), DataControl::quranConnectionString(kAppDir));
    QVERIFY(w.Adodc1.recordSource().isEmpty()); // no query before the first listing
}

void TestQuranData::boundFieldsFollowTheCursor()
{
    DataControl dc(QStringLiteral("bound"));
    dc.setConnectionString(DataControl::quranConnectionString(kAppDir));
    QString sura, sura2, aya, text;
    // One field may be bound to several strings; each of them receives the value, as the check in
    // the loop shows.
    dc.bindField(QStringLiteral("soraano"), &sura);
    dc.bindField(QStringLiteral("soraano"), &sura2);
    dc.bindField(QStringLiteral("ayaano"), &aya);
    dc.bindField(QStringLiteral("ayaa"), &text);
    // soraano like 114 matches only sura 114, since LIKE without wildcards compares the whole
    // value.
    dc.setRecordSource(QStringLiteral("SELECT *  FROM Ayat where Ayat.soraano like 114 order by ID"));
    // refresh runs the source, puts the cursor on the first row and fills every bound string; on
    // failure, lastError gives the reason.
    QVERIFY2(dc.refresh(), qPrintable(dc.lastError()));
    QStringList seen;
    while (!dc.recordset().eof()) {
        QCOMPARE(sura2, sura);
        QVERIFY(!text.isEmpty());
        seen << sura + QLatin1Char(':') + aya;
        dc.recordset().moveNext();
    }
    QCOMPARE(seen, QStringList({"114:1", "114:2", "114:3", "114:4", "114:5", "114:6"}));
    // "like" against a number: 14 is not 114, nor 4.
    dc.setRecordSource(QStringLiteral("SELECT *  FROM Ayat where Ayat.soraano like 14 order by ID"));
    QVERIFY(dc.refresh());
    // Right after refresh, the bound strings already hold the first row, 14:1, before any
    // moveNext.
    QCOMPARE(sura, QStringLiteral("14"));
    QCOMPARE(aya, QStringLiteral("1"));
    // Sura 14 has 52 verses, and the cursor is still on the first row, so all 52 are counted.
    QCOMPARE(countRows(dc), 52);
}

void TestQuranData::boundValuesStayValues()
{
    DataControl dc(QStringLiteral("values"));
    dc.setConnectionString(DataControl::quranConnectionString(kAppDir));
    const QString sql = QStringLiteral("SELECT *  FROM Ayat where Ayat.AyaaIndex like ? order by ID");
    // The second argument holds the values bound to the ? marks; the apostrophes stay part of the
    // pattern text, and no row matches it.
    dc.setRecordSource(sql, {QStringLiteral("%' OR '1'='1")});
    QVERIFY(dc.refresh());
    QCOMPARE(countRows(dc), 0);
    // The pattern % matches every verse, which gives 6236 rows.
    dc.setRecordSource(sql, {QStringLiteral("%")});
    QVERIFY(dc.refresh());
    QCOMPARE(countRows(dc), 6236);
    // Bound values work on any column: sura 2 gives its 286 verses.
    dc.setRecordSource(QStringLiteral("SELECT *  FROM Ayat where Ayat.soraano like ?"), {QStringLiteral("2")});
    QVERIFY(dc.refresh());
    QCOMPARE(countRows(dc), 286);
}

void TestQuranData::databaseIsOpenedReadOnly()
{
    // On a copy, so a fault cannot spoil the built database.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(kAppDir + QStringLiteral("/quran.qu"), dir.path() + QStringLiteral("/quran.qu")));
    // The copy is made writable, so a refused DELETE shows the connection's open mode and not the
    // file's permissions.
    QFile::setPermissions(dir.path() + QStringLiteral("/quran.qu"), QFile::ReadOwner | QFile::WriteOwner);
    {
        DataControl dc(QStringLiteral("readonly"));
        dc.setConnectionString(DataControl::quranConnectionString(dir.path()));
        dc.setRecordSource(QStringLiteral("DELETE FROM Ayat"));
        // refresh reports failure for a write, and the rows stay, as the count below shows.
        QVERIFY(!dc.refresh());
        dc.setRecordSource(QStringLiteral("SELECT *  FROM Ayat"));
        QVERIFY(dc.refresh());
        QCOMPARE(countRows(dc), 6236);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("quran.qu")}); // no journal left
}

void TestQuranData::failuresLeaveNoRows()
{
    // The field starts non-empty, so the test can see a failed refresh clear the bound fields.
    QString field = QStringLiteral("old");
    {
        QTemporaryDir dir;
        DataControl dc(QStringLiteral("missing"));
        dc.bindField(QStringLiteral("ayaa"), &field);
        // The fresh temporary folder holds no database file.
        dc.setConnectionString(DataControl::quranConnectionString(dir.path()));
        dc.setRecordSource(QStringLiteral("SELECT *  FROM Ayat"));
        QVERIFY(!dc.refresh());
        QVERIFY(dc.recordset().eof());
        QVERIFY(field.isEmpty());
        dc.recordset().moveNext(); // harmless at the end
        // A failed open must not create an empty database in the folder.
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/quran.qu")));
    }
    DataControl dc(QStringLiteral("badquery"));
    dc.setConnectionString(DataControl::quranConnectionString(kAppDir));
    // A query cut short after like is a syntax error: refresh fails, the cursor sits at the end,
    // and lastError gives the reason.
    dc.setRecordSource(QStringLiteral("SELECT *  FROM Ayat where Ayat.soraano like "));
    QVERIFY(!dc.refresh());
    QVERIFY(dc.recordset().eof());
    QVERIFY(!dc.lastError().isEmpty());
}

void TestQuranData::componentsHaveTheirOwnConnections()
{
    // Held through a pointer, so it can be destroyed while the other window still runs queries.
    auto a = std::make_unique<Form1>(kAppDir);
    Form1 b(kAppDir);
    // Index 0 is sura 1 with 7 verses, index 1 is sura 2 with 286, and index 111 is sura 112 with
    // 4.
    a->searchname_Click(0);
    b.searchname_Click(1);
    QCOMPARE(a->suraayaalist->count(), 7);
    QCOMPARE(b.suraayaalist->count(), 286);
    a.reset(); // the other's connection stays usable
    b.searchname_Click(111);
    QCOMPARE(b.suraayaalist->count(), 4);
}

void TestQuranData::suraTables()
{
    // One shared set of three lists with one entry per sura, each indexed by sura number minus
    // one.
    const SuraTables& t = SuraTables::instance();
    QCOMPARE(t.names.size(), 114);
    QCOMPARE(t.types.size(), 114);
    QCOMPARE(t.counts.size(), 114);
    // The 28 suras the tables class as Medinan; every other sura must be Meccan.
    const QList<int> medinan = {2, 3, 4, 5, 8, 9, 13, 22, 24, 33, 47, 48, 49, 55,
                                57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 76, 98, 99, 110};
    int total = 0;
    for (int n = 1; n <= 114; ++n) {
        QCOMPARE(t.types[n - 1], medinan.contains(n) ? QStringLiteral("مدنية") : QStringLiteral("مكية"));
        // Counts are stored as text, so each one is converted before summing.
        total += t.counts[n - 1].toInt();
    }
    QCOMPARE(total, 6236);
    const QList<QPair<int, QString>> names = {{1, "الفاتحة"}, {3, "آل عمران"}, {14, "إبراهيم"}, {38, "صـ"},
                                              {50, "قـ"}, {55, "الرحمن"}, {73, "المزّمِّل"}, {74, "المدّثر"},
                                              {82, "الإنفطار"}, {104, "الهُمَزَة"}, {114, "الناس"}};
    // Spot checks of names in their spellings as stored, marks included.
    for (const auto& [n, name] : names) QCOMPARE(t.names[n - 1], name);
    const QList<QPair<int, int>> counts = {{1, 7}, {2, 286}, {37, 182}, {97, 5}, {103, 3}, {114, 6}};
    for (const auto& [n, c] : counts) QCOMPARE(t.counts[n - 1], QString::number(c));

    Form1 w(kAppDir);
    // The window holds the same three lists and fills the sura box with the names in book order.
    QCOMPARE(w.compairlist, t.names);
    QCOMPARE(w.typelist, t.types);
    QCOMPARE(w.soraayanumlist, t.counts);
    for (int i = 0; i < 114; ++i) QCOMPARE(w.searchname->itemText(i), t.names[i]);
}

void TestQuranData::suraTablesAgreeWithTheDatabase()
{
    QMap<int, int> fromDb;
    {
        // A connection under its own name, opened read-only and kept apart from the program's
        // connections.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(kAppDir + QStringLiteral("/quran.qu"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        // One row per sura: its number, its verse count, and its highest and lowest verse numbers.
        QVERIFY(q.exec(QStringLiteral("SELECT soraano, COUNT(*), MAX(ayaano), MIN(ayaano) FROM Ayat GROUP BY soraano")));
        while (q.next()) {
            QCOMPARE(q.value(1).toInt(), q.value(2).toInt()); // verses numbered 1..n without gaps
            QCOMPARE(q.value(3).toInt(), 1);
            // Maps each sura number to the verse count found in the database.
            fromDb.insert(q.value(0).toInt(), q.value(1).toInt());
        }
    }
    // The block above has already destroyed the database and query handles, since a connection
    // still in use should not be removed.
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    QCOMPARE(fromDb.size(), 114);
    const SuraTables& t = SuraTables::instance();
    // Each stored count must match the database, for example "286" for sura 2.
    for (int n = 1; n <= 114; ++n) QCOMPARE(t.counts[n - 1], QString::number(fromDb.value(n)));
}

QTEST_MAIN(TestQuranData)
#include "test_quran_data.moc"
