// The in-memory verse search against SQLite's own LIKE: single patterns on a table of cases and
// many random ones, and the window's search on a small database of its own, where some rows hold
// what only SQLite may judge.
#include "quran/DataControl.h"
#include "quran/SearchColumn.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using quran::DataControl;
using quran::LikePattern;
using quran::SearchColumn;

namespace {

const char* const kOracle = "like-oracle";

bool sqliteLike(const QString& text, const QString& pattern)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kOracle)));
    q.prepare(QStringLiteral("SELECT ? LIKE ?"));
    q.addBindValue(text);
    q.addBindValue(pattern);
    if (!q.exec() || !q.next()) qFatal("%s", qPrintable(q.lastError().text()));
    return q.value(0).toInt() == 1;
}

bool ours(const QString& text, const QString& pattern)
{
    return LikePattern(pattern).matches(LikePattern::foldCase(text));
}

// A small verse table as the database builder lays it out, trigram index included.
bool makeDatabase(const QString& file, const QList<QVariant>& searchForms)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        QSqlQuery q(db);
        ok = db.open()
            && q.exec(QStringLiteral("CREATE TABLE Ayat (ID INTEGER PRIMARY KEY, soraano INTEGER, ayaano INTEGER, "
                                     "ayaa TEXT, AyaaIndex TEXT)"))
            && q.exec(QStringLiteral("CREATE VIRTUAL TABLE AyatSearch USING fts5(AyaaIndex, tokenize = 'trigram')"));
        for (int i = 0; ok && i < searchForms.size(); ++i) {
            q.prepare(QStringLiteral("INSERT INTO Ayat VALUES (?, ?, ?, ?, ?)"));
            q.addBindValue(i + 1);
            q.addBindValue(1 + i / 3);
            q.addBindValue(1 + i % 3);
            q.addBindValue(QStringLiteral("verse %1").arg(i + 1));
            q.addBindValue(searchForms[i]);
            ok = q.exec();
        }
        ok = ok && q.exec(QStringLiteral("INSERT INTO AyatSearch (rowid, AyaaIndex) SELECT ID, AyaaIndex FROM Ayat"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The IDs of a plain scan of the table with SQLite's LIKE, in book order.
QList<int> scanIds(const QString& file, const QString& pattern)
{
    QList<int> ids;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scan"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT ID FROM Ayat WHERE AyaaIndex LIKE ? ORDER BY ID"));
            q.addBindValue(pattern);
            if (q.exec())
                while (q.next()) ids.append(q.value(0).toInt());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scan"));
    return ids;
}

QList<int> searchIds(DataControl& dc, const QString& pattern)
{
    std::vector<DataControl::Verse> hits;
    if (!dc.search(pattern, &hits)) return {-1};
    QList<int> ids;
    for (const DataControl::Verse& v : hits) ids.append(v.id);
    return ids;
}

} // namespace

class TestSearchColumn : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void likeAsSqlite_data();
    void likeAsSqlite();
    void randomPatternsAsSqlite();
    void searchAsTheScan_data();
    void searchAsTheScan();
    void numbersAndTextOfHits();
};

void TestSearchColumn::initTestCase()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kOracle));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}

void TestSearchColumn::cleanupTestCase()
{
    QSqlDatabase::database(QLatin1String(kOracle)).close();
    QSqlDatabase::removeDatabase(QLatin1String(kOracle));
}

void TestSearchColumn::likeAsSqlite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    const char* const cases[][2] = {
        {"abc", "abc"}, {"abc", "ab"}, {"abc", "abcd"}, {"abc", "a_c"}, {"abc", "ab_"}, {"ab", "ab_"},
        {"abc", "a%"}, {"abc", "%c"}, {"abc", "%b%"}, {"abc", "%d%"}, {"", ""}, {"", "%"}, {"", "_"},
        {"a", ""}, {"a", "%%%"}, {"ab", "_%_"}, {"a", "_%_"},
        // ASCII letters without case, others exactly
        {"ABC", "abc"}, {"abc", "A%C"}, {"aXb", "%x%"}, {"É", "é"}, {"ñ", "Ñ"}, {"[", "{"}, {"@", "`"},
        // the pieces between "%" may not overlap, and the first fitting place is not always the end
        {"aba", "ab%ba"}, {"abba", "ab%ba"}, {"abababa", "%aba%aba%"}, {"abab", "%aba%aba%"},
        {"mississippi", "m%iss%ppi"}, {"mississippi", "%s_s%p_i"}, {"xay", "x%a%a%y"}, {"aaa", "a%a%a%a"},
        // "%" and "_" in the text are plain characters; in the pattern always wildcards
        {"a_b", "a_b"}, {"a%b", "a%b"}, {"axb", "a%b"}, {"a\\b", "a\\_"},
        {" بسم الله الرحمن الرحيم ", "% الله %"}, {" بسم الله الرحمن الرحيم ", "% الل %"},
        {" بسم الله ", "%الل_%"}, {" بسم الله ", "% بسم%"}, {" بسم الله ", " بسم%"}, {" بسم الله ", "بسم%"},
        {" بسم الله ", "%الله "}, {" بسم الله ", "%الله"}, {" بسم الله ", "%ال_ه %"},
    };
    for (const auto& c : cases)
        QTest::addRow("'%s' like '%s'", c[0], c[1]) << QString::fromUtf8(c[0]) << QString::fromUtf8(c[1]);
}

void TestSearchColumn::likeAsSqlite()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QVERIFY(LikePattern(pattern).supported());
    QCOMPARE(ours(text, pattern), sqliteLike(text, pattern));
}

// Short texts and patterns over a few characters, wildcards and a blank, so that pieces overlap
// and repeat often.
void TestSearchColumn::randomPatternsAsSqlite()
{
    const QString textChars = QStringLiteral("abAB لا_%");
    const QString patternChars = QStringLiteral("abAB لا_%%__");
    QRandomGenerator random(20260101);
    auto make = [&](const QString& from, int maxLength) {
        QString s = QStringLiteral(""); // not null: that would be bound as NULL
        for (int n = int(random.bounded(maxLength + 1)); n > 0; --n) s += from[int(random.bounded(int(from.size())))];
        return s;
    };
    int matched = 0;
    for (int i = 0; i < 4000; ++i) {
        const QString text = make(textChars, 9), pattern = make(patternChars, 6);
        const bool expected = sqliteLike(text, pattern);
        QVERIFY2(ours(text, pattern) == expected, qPrintable(QStringLiteral("'%1' like '%2'").arg(text, pattern)));
        matched += expected;
    }
    QVERIFY(matched > 200 && matched < 3800); // both answers were well tried
}

void TestSearchColumn::searchAsTheScan_data()
{
    QTest::addColumn<QList<QVariant>>("rows");
    QTest::addColumn<bool>("inMemory"); // answered without SQLite
    const QList<QVariant> plain = {QStringLiteral(" قال ربي "), QStringLiteral(" Rab ALLAH "), QStringLiteral(" rab allah "),
                                   QStringLiteral(""), QStringLiteral(" a_b%c "), QStringLiteral(" قال "),
                                   QStringLiteral(" ربي قال ربي ")};
    QTest::newRow("plain text") << plain << true;
    // "_" takes a whole character beyond the BMP, not half of it
    QTest::newRow("beyond the BMP") << (QList<QVariant>(plain) << QStringLiteral(" a\U0001D538b ")) << false;
    QTest::newRow("NUL inside a verse") << (QList<QVariant>(plain) << QStringLiteral(" ab\u0000c ")) << false;
    // NULL and blobs match no pattern, not even "%"
    QTest::newRow("NULL") << (QList<QVariant>(plain) << QVariant(QMetaType(QMetaType::QString))) << false;
    QTest::newRow("blob") << (QList<QVariant>(plain) << QVariant(QByteArray("12"))) << false;
}

// The window's search gives the IDs of the scan, in book order, whether it answers from memory
// or leaves the pattern to SQLite.
void TestSearchColumn::searchAsTheScan()
{
    QFETCH(QList<QVariant>, rows);
    QFETCH(bool, inMemory);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quran.qu"));
    QVERIFY(makeDatabase(file, rows));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("column"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        SearchColumn column;
        QVERIFY(column.load(db));
        QCOMPARE(column.canAnswer(LikePattern(QStringLiteral("%"))), inMemory);
        QVERIFY(!column.canAnswer(LikePattern(QStringLiteral("%\U0001D538%"))));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("column"));

    DataControl dc(QStringLiteral("searchAsTheScan"));
    dc.setConnectionString(DataControl::quranConnectionString(dir.path()));
    const char* const patterns[] = {"%", "", "_", "%_%", "% قال %", "%قال%", "% ربي %", "%ربي%قال%", "%ي_ق%",
                                    " قال%", "% rab %", "%Allah%", "%A_L%", "%_%_%_%_%_%_%_%", "%a_b%",
                                    "%a\\_b%", "%b%c%", "%a_b %", "%a__b %", "%12%", "12", "%\U0001D538%"};
    for (const char* p : patterns) {
        const QString pattern = QString::fromUtf8(p);
        QCOMPARE(searchIds(dc, pattern), scanIds(file, pattern));
    }
    QCOMPARE(searchIds(dc, QString()), QList<int>()); // bound as NULL
}

// Hits carry the numbers as the table gives them; the text is read by ID.
void TestSearchColumn::numbersAndTextOfHits()
{
    QTemporaryDir dir;
    QVERIFY(makeDatabase(dir.filePath(QStringLiteral("quran.qu")),
                         {QStringLiteral(" a "), QStringLiteral(" b "), QStringLiteral(" a "), QStringLiteral(" a b ")}));
    DataControl dc(QStringLiteral("numbersAndText"));
    dc.setConnectionString(DataControl::quranConnectionString(dir.path()));
    std::vector<DataControl::Verse> hits;
    QVERIFY(dc.search(QStringLiteral("% a %"), &hits));
    QCOMPARE(int(hits.size()), 3);
    const int ids[] = {1, 3, 4};
    const char* const sura[] = {"1", "1", "2"};
    const char* const aya[] = {"1", "3", "1"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(hits[size_t(i)].id, ids[i]);
        QCOMPARE(hits[size_t(i)].sura, QString::fromLatin1(sura[i]));
        QCOMPARE(hits[size_t(i)].aya, QString::fromLatin1(aya[i]));
        QCOMPARE(dc.verseText(ids[i]), QStringLiteral("verse %1").arg(ids[i]));
    }
    QCOMPARE(dc.verseText(99), QString());

    // Another database: its own rows, not those read from the first.
    QTemporaryDir other;
    QVERIFY(makeDatabase(other.filePath(QStringLiteral("quran.qu")), {QStringLiteral(" b "), QStringLiteral(" a ")}));
    dc.setConnectionString(DataControl::quranConnectionString(other.path()));
    QCOMPARE(searchIds(dc, QStringLiteral("% a %")), QList<int>{2});

    // No database: no hits, and the failure is said.
    DataControl missing(QStringLiteral("missing"));
    missing.setConnectionString(DataControl::quranConnectionString(dir.filePath(QStringLiteral("none"))));
    hits.push_back({});
    QVERIFY(!missing.search(QStringLiteral("%"), &hits));
    QVERIFY(hits.empty());
    QVERIFY(!missing.lastError().isEmpty());
    QCOMPARE(missing.verseText(1), QString());
}

QTEST_GUILESS_MAIN(TestSearchColumn)
#include "test_search_column.moc"
