// The built Quran database against its source text, and the search as the program runs it: the
// query with the pattern bound as a parameter, over a table of common words and phrases.
// Counts marked "cross-checked" were also found by a separate scan of the Uthmani column with the
// Uthmani spelling of the same words; the lists of verses were checked by hand.
#include "quran/DataControl.h"
#include "quran/SearchText.h"
#include "tests/common/QuranData.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace SearchText = quran::SearchText;

namespace {

const char* const kConnection = "qurandb-test";
// Every verse read and matched by SQLite's own LIKE: what the program's query must agree with.
const QString kScanSql = QStringLiteral("SELECT *  FROM Ayat where Ayat.AyaaIndex like ? order by ID");

struct Hit {
    int id, sura, aya;
};

// The window's search: the verse numbers of its hits, the text read apart.
std::unique_ptr<quran::DataControl> g_window;

QList<Hit> windowSearch(const QString& pattern, QString* error = nullptr)
{
    std::vector<quran::DataControl::Verse> found;
    if (!g_window->search(pattern, &found) && error) *error = g_window->lastError();
    QList<Hit> hits;
    for (const auto& v : found) hits.append({v.id, v.sura.toInt(), v.aya.toInt()});
    return hits;
}

enum class Route { Query, Scan, Window };

// The query of quran-search, the plain scan, or the window's search.
QList<Hit> runSearch(const QString& typed, bool wholeWord, QString* error = nullptr, Route route = Route::Query)
{
    const QString pattern = SearchText::likePattern(typed.trimmed(), wholeWord);
    if (route == Route::Window) return windowSearch(pattern, error);
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    q.prepare(route == Route::Scan ? kScanSql : quran::DataControl::searchSql(pattern));
    q.addBindValue(pattern);
    QList<Hit> hits;
    if (!q.exec()) {
        if (error) *error = q.lastError().text();
        return hits;
    }
    while (q.next())
        hits.append({q.value(QStringLiteral("ID")).toInt(), q.value(QStringLiteral("soraano")).toInt(),
                     q.value(QStringLiteral("ayaano")).toInt()});
    return hits;
}

QString refs(const QList<Hit>& hits)
{
    QStringList out;
    for (const Hit& h : hits) out << QStringLiteral("%1:%2").arg(h.sura).arg(h.aya);
    return out.join(QLatin1Char(','));
}

// The source lines: id, sura, aya, Uthmani text, simple spelling.
QList<QStringList> sourceRows()
{
    QList<QStringList> rows;
    QFile f(QStringLiteral(SUITE_SOURCE_DIR "/data/quran/verses.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return rows;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) rows.append(line.split(QLatin1Char('\t')));
    return rows;
}

// Consonants only: what every spelling of a verse shares. Doubled letters count once, since the
// Uthmani script writes one letter with a shadda where ordinary spelling may write two (الليل).
QString skeleton(const QString& s)
{
    static const QString vowelLetters = QStringLiteral("اأإآٱءؤئوىي");
    QString out;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x0621 || u > 0x064A || u == 0x0640 || vowelLetters.contains(c)) continue;
        const QChar k = (u == 0x0629) ? QChar(0x0647) : c;
        if (out.isEmpty() || out.back() != k) out += k;
    }
    return out;
}

} // namespace

class TestQuranDb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsInBookOrder();
    void versesVerbatim();
    void indexColumn();
    void indexBelongsToItsVerse();
    void search_data();
    void search();
    void bookOrderAndWholeWithinAnywhere();
    void apostropheCannotChangeTheQuery();
    void pastedVerseFindsItself();
    void indexedQueryEqualsScan();
    void rawPatternsAsTheScan();
    void marksOnlyFindNothing();

private:
    QList<QStringList> m_source;
};

void TestQuranDb::initTestCase()
{
    const QString path = QStringLiteral(QURAN_APP_DIR "/quran.qu");
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY2(db.open(), qPrintable(db.lastError().text()));
    g_window = std::make_unique<quran::DataControl>(QStringLiteral("qurandb-window"));
    g_window->setConnectionString(quran::DataControl::quranConnectionString(QStringLiteral(QURAN_APP_DIR)));
    m_source = sourceRows();
    QCOMPARE(m_source.size(), 6236);
    QVERIFY(QuranData::instance().isLoaded());
}

void TestQuranDb::cleanupTestCase()
{
    g_window.reset();
    QSqlDatabase::database(QLatin1String(kConnection)).close();
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
}

void TestQuranDb::rowsInBookOrder()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT ID, soraano, ayaano FROM Ayat ORDER BY ID")));
    int n = 0, prevSura = 1, prevAya = 0;
    QMap<int, int> versesPerSura;
    while (q.next()) {
        ++n;
        const int id = q.value(0).toInt(), sura = q.value(1).toInt(), aya = q.value(2).toInt();
        QCOMPARE(id, n);
        // each row follows the one before: next verse, or verse 1 of the next sura
        const bool next = (sura == prevSura && aya == prevAya + 1) || (sura == prevSura + 1 && aya == 1);
        QVERIFY2(next, qPrintable(QStringLiteral("%1:%2 after %3:%4").arg(sura).arg(aya).arg(prevSura).arg(prevAya)));
        prevSura = sura;
        prevAya = aya;
        ++versesPerSura[sura];
    }
    QCOMPARE(n, 6236);
    QCOMPARE(versesPerSura.size(), 114);
    QCOMPARE(versesPerSura.value(1), 7);
    QCOMPARE(versesPerSura.value(2), 286);
    QCOMPARE(versesPerSura.value(37), 182);
    QCOMPARE(versesPerSura.value(97), 5);
    QCOMPARE(versesPerSura.value(103), 3);
    QCOMPARE(versesPerSura.value(114), 6);
}

void TestQuranDb::versesVerbatim()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT soraano, ayaano, ayaa FROM Ayat ORDER BY ID")));
    int n = 0;
    while (q.next()) {
        ++n;
        const int sura = q.value(0).toInt(), aya = q.value(1).toInt();
        const QString expected = QuranData::instance().verse(sura, aya);
        QVERIFY2(!expected.isEmpty() && q.value(2).toString() == expected,
                 qPrintable(QStringLiteral("%1:%2").arg(sura).arg(aya)));
    }
    QCOMPARE(n, 6236);
}

// The search column is the folded form of its own verse as shown: blanks at both ends, single
// blanks between words, nothing left that folding removes or maps.
void TestQuranDb::indexColumn()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT ID, AyaaIndex FROM Ayat ORDER BY ID")));
    const QString unfolded = QStringLiteral("أإآٱىةؤئـ");
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString index = q.value(1).toString();
        QCOMPARE(index, SearchText::indexForm(m_source.at(id - 1).value(3)));
        QVERIFY(index.startsWith(QLatin1Char(' ')) && index.endsWith(QLatin1Char(' ')));
        QVERIFY(index.size() > 2 && !index.contains(QStringLiteral("  ")));
        for (const QChar c : index) {
            const char16_t u = c.unicode();
            QVERIFY2(u == ' ' || (u >= 0x0621 && u <= 0x064A && !unfolded.contains(c)),
                     qPrintable(QStringLiteral("ID %1: U+%2").arg(id).arg(u, 4, 16, QLatin1Char('0'))));
        }
        QCOMPARE(SearchText::fold(index), index);   // folding is settled: a second pass changes nothing
    }
}

// The search column and the shown text of each row are the same verse: their consonants agree.
// The few verses listed write a letter differently in the two scripts (ص for س; وألو is وأن لو).
void TestQuranDb::indexBelongsToItsVerse()
{
    const QSet<QString> differ = {QStringLiteral("2:245"), QStringLiteral("7:69"), QStringLiteral("72:16")};
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT soraano, ayaano, ayaa, AyaaIndex FROM Ayat ORDER BY ID")));
    int checked = 0;
    while (q.next()) {
        const QString ref = q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        const bool same = skeleton(q.value(2).toString()) == skeleton(q.value(3).toString());
        QVERIFY2(same != differ.contains(ref),
                 qPrintable(ref + QLatin1Char(' ') + skeleton(q.value(2).toString()) + QStringLiteral(" / ")
                            + skeleton(q.value(3).toString())));
        ++checked;
    }
    QCOMPARE(checked, 6236);
}

void TestQuranDb::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("whole");      // verses found with the whole-word option
    QTest::addColumn<int>("anywhere");   // verses found with the anywhere option
    QTest::addColumn<QString>("verses"); // every whole-word hit, when given

    struct Row {
        const char* typed;
        int whole, anywhere;
        const char* verses;
    };
    const Row rows[] = {
        // common words in their ordinary spelling (cross-checked unless noted)
        {"الله", 1567, 1746, ""},
        {"الرحمن", 45, 48, ""},
        {"ذلك", 270, 461, ""},
        {"هذا", 182, 209, ""},          // anywhere also finds هذان (20:63)
        {"هؤلاء", 40, 44, ""},
        {"أولئك", 130, 189, ""},
        {"لكن", 6, 171, "3:198,4:162,4:166,9:88,19:38,39:20"},
        {"إله", 67, 284, ""},            // anywhere also finds words like أعمالهم
        {"الصلاة", 55, 61, ""},
        {"الزكاة", 26, 28, ""},
        {"الحياة", 62, 64, ""},
        {"القرآن", 43, 50, ""},
        {"السماوات", 180, 183, ""},
        {"إبراهيم", 56, 63, ""},        // with the four vocatives يا إبراهيم
        {"موسى", 124, 131, ""},
        {"في", 1005, 1572, ""},         // anywhere not يطفئوا (9:32, 61:8): its seat folds to alef
        {"الناس", 172, 179, ""},
        {"العالمين", 61, 61, ""},
        {"الكتاب", 151, 162, ""},
        {"شيء", 180, 192, ""},
        {"السماء", 107, 115, ""},
        {"رحمة", 35, 75, ""},
        {"عيسى", 16, 25, ""},
        {"مريم", 30, 31, ""},
        {"الجنة", 54, 55, ""},
        {"جهنم", 72, 77, ""},
        {"الملائكة", 38, 53, ""},
        {"إسرائيل", 40, 41, ""},
        {"داود", 14, 16, ""},
        {"الآخرة", 69, 110, ""},
        {"الدنيا", 111, 111, ""},
        {"الشيطان", 56, 56, ""},
        {"اللهم", 5, 5, "3:26,5:114,8:32,10:10,39:46"},
        {"محمد", 4, 4, "3:144,33:40,47:2,48:29"},
        {"أحمد", 1, 1, "61:6"},
        {"الأهلة", 1, 1, "2:189"},
        {"مسئولا", 4, 4, "17:34,17:36,25:16,33:15"},
        {"يسألونك", 8, 13, ""},
        // first and last words of verses, whole verses
        {"مدهامتان", 1, 1, "55:64"},
        {"طه", 1, 43, "20:1"},
        {"كهيعص", 1, 1, "19:1"},
        {"يس", 1, 497, "36:1"},
        {"الكوثر", 1, 1, "108:1"},
        {"الصمد", 1, 1, "112:2"},
        {"مالك يوم الدين", 1, 1, "1:4"},
        {"والناس", 5, 5, "2:161,3:87,11:119,32:13,114:6"},
        {"الحمد", 25, 27, ""},
        // phrases
        {"بسم الله الرحمن الرحيم", 2, 2, "1:1,27:30"},
        {"الحمد لله رب العالمين", 4, 6, "1:2,10:10,39:75,40:65"},
        {"يا أيها الذين آمنوا", 89, 89, ""},
        {"فبأي آلاء ربكما تكذبان", 31, 31, ""},
        {"ويل يومئذ للمكذبين", 11, 12, ""},
        {"قل هو الله أحد", 1, 1, "112:1"},
        {"لا إله إلا الله", 2, 2, "37:35,47:19"},
        {"الله لا إله إلا هو الحي القيوم", 2, 2, "2:255,3:2"},
        {"حسبنا الله ونعم الوكيل", 1, 1, "3:173"},
        {"إنا لله وإنا إليه راجعون", 1, 1, "2:156"},
        {"إن شاء الله", 6, 6, "2:70,12:99,18:69,28:27,37:102,48:27"},
        {"رب العالمين", 34, 42, ""},
        {"الصراط المستقيم", 2, 2, "1:6,37:118"},
        {"يا بني إسرائيل", 6, 6, "2:40,2:47,2:122,5:72,20:80,61:6"},
        {"ها أنتم", 4, 7, "3:66,3:119,4:109,47:38"},
        {"يأجوج ومأجوج", 2, 2, "18:94,21:96"},
        {"غفور رحيم", 42, 49, ""},
        {"يوم القيامة", 60, 70, ""},
        // without hamza, other letter forms: the same verses
        {"ابراهيم", 56, 63, ""},
        {"اولئك", 130, 189, ""},
        {"القران", 43, 50, ""},
        // anywhere, the alef after a final waw is not required: آمنون (34:37) and جاءوك are found too
        {"امنوا", 254, 268, ""},
        {"آمنوا", 254, 268, ""},
        {"يؤمنون", 84, 85, ""},
        {"يومنون", 84, 85, ""},
        {"ياجوج وماجوج", 2, 2, "18:94,21:96"},
        {"فى", 1005, 1572, ""},
        {"موسي", 124, 131, ""},
        {"رحمه", 35, 75, ""},
        {"الحى القيوم", 2, 2, "2:255,3:2"},
        {"رءوف رحيم", 4, 9, "9:117,9:128,24:20,59:10"},
        {"رؤوف رحيم", 4, 9, "9:117,9:128,24:20,59:10"},
        {"جاءوا", 6, 22, "3:184,24:11,24:13,25:4,27:84,59:10"},
        {"جاؤوا", 6, 22, "3:184,24:11,24:13,25:4,27:84,59:10"},
        {"داوود", 14, 16, ""},
        {"السموات", 180, 183, ""},
        {"ذالك", 270, 461, ""},
        {"الرحمان", 45, 48, ""},
        // a spelling a correction would change that is a word of its own: لُدًّا (19:97) is not لدى
        {"لدا", 1, 54, "19:97"},
        {"قوما لدا", 1, 1, "19:97"},
        {"لدى", 6, 133, "12:25,27:10,40:18,50:23,50:28,50:29"},
        {"لدى الباب", 1, 1, "12:25"},
        {"لَدَا ٱلْبَابِ", 1, 1, "12:25"},
        // ؤ ending a word is not a plain waw: لؤلؤ is not لَوَلَّوْا (9:57, 48:22), امرؤ not أُمِرُوا
        {"لؤلؤ", 2, 6, "52:24,76:19"},
        {"لؤلؤا", 2, 6, "52:24,76:19"},
        {"ولؤلؤا", 2, 2, "22:23,35:33"},
        {"لولوا", 2, 2, "9:57,48:22"},
        {"امرؤ", 1, 1, "4:176"},
        {"أمروا", 3, 18, "4:60,9:31,98:5"},
        // the modern hamza on alef before waw meets the hamza on the line, and the bare alef still
        // meets the hamza on alef
        {"فادرأوا", 1, 1, "3:168"},
        {"فادرءوا", 1, 1, "3:168"},
        {"فادرؤوا", 1, 1, "3:168"},
        {"يقرأون", 2, 2, "10:94,17:71"},
        {"يطأون", 1, 1, "9:120"},
        {"ويدرأون", 2, 2, "13:22,28:54"},
        {"مستهزئون", 1, 1, "2:14"},
        {"مستهزءون", 1, 1, "2:14"},
        {"تأويل", 5, 15, "12:6,12:21,12:100,12:101,18:82"},
        {"تاويل", 5, 15, "12:6,12:21,12:100,12:101,18:82"},
        {"رأوا", 10, 57, ""},
        {"راوا", 10, 57, ""},
        // typed with vowel marks, or pasted in the Uthmani script
        {"الرَّحْمَنِ", 45, 48, ""},
        {"إِبْرَاهِيمَ", 56, 63, ""},
        {"هٰذا", 182, 209, ""},
        {"ذَٰلِكَ", 270, 461, ""},
        {"ٱلْكِتَـٰبِ", 151, 162, ""},
        {"ٱلصَّلَوٰةَ", 55, 61, ""},
        {"يَـٰٓأَيُّهَا ٱلَّذِينَ ءَامَنُوا۟", 89, 89, ""},
        {"فَبِأَىِّ ءَالَآءِ رَبِّكُمَا تُكَذِّبَانِ", 31, 31, ""},
        {"إِسْرَٰٓءِيلَ", 40, 41, ""},
        // LIKE wildcards: "_" is one letter, "%" any run
        {"ال_حمن", 45, 48, ""},
        {"ال__حمن", 0, 0, ""},
        {"_", 3, 6236, "38:1,50:1,68:1"},
        {"%", 6236, 6236, ""},
        {"رب%العالمين", 37, 43, ""},
        // nothing to find; apostrophes are plain characters
        {"حاسوب", 0, 0, ""},
        {"الله'", 0, 0, ""},
        {"' OR '1'='1", 0, 0, ""},
        {"  الرحمن  ", 45, 48, ""},
    };
    for (const Row& r : rows)
        QTest::newRow(r.typed) << QString::fromUtf8(r.typed) << r.whole << r.anywhere << QString::fromUtf8(r.verses);
}

void TestQuranDb::search()
{
    QFETCH(QString, typed);
    QFETCH(int, whole);
    QFETCH(int, anywhere);
    QFETCH(QString, verses);
    QString error;
    const QList<Hit> w = runSearch(typed, true, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<Hit> a = runSearch(typed, false, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(w.size(), whole);
    QCOMPARE(a.size(), anywhere);
    if (!verses.isEmpty()) QCOMPARE(refs(w), verses);
    // the indexed query and the window's search give exactly the verses, in the order, of a scan
    // of every verse
    QCOMPARE(refs(w), refs(runSearch(typed, true, nullptr, Route::Scan)));
    QCOMPARE(refs(a), refs(runSearch(typed, false, nullptr, Route::Scan)));
    QCOMPARE(refs(w), refs(runSearch(typed, true, &error, Route::Window)));
    QCOMPARE(refs(a), refs(runSearch(typed, false, &error, Route::Window)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Results come in book order, and every whole-word hit is also an anywhere hit.
void TestQuranDb::bookOrderAndWholeWithinAnywhere()
{
    for (const char* typed : {"الله", "رحمة", "يا أيها", "ا", "ل_ه"}) {
        const QList<Hit> w = runSearch(QString::fromUtf8(typed), true);
        const QList<Hit> a = runSearch(QString::fromUtf8(typed), false);
        QSet<int> anyIds;
        for (int i = 0; i < a.size(); ++i) {
            if (i > 0) QVERIFY(a[i].id > a[i - 1].id);
            anyIds.insert(a[i].id);
        }
        for (int i = 0; i < w.size(); ++i) {
            if (i > 0) QVERIFY(w[i].id > w[i - 1].id);
            QVERIFY(anyIds.contains(w[i].id));
        }
    }
}

void TestQuranDb::apostropheCannotChangeTheQuery()
{
    for (const char* typed : {"x'); DROP TABLE Ayat; --", "'", "%' OR 1=1 --", "\"; SELECT 1; --"}) {
        for (const bool wholeWord : {true, false}) {
            QString error;
            for (const Route route : {Route::Query, Route::Window}) {
                const QList<Hit> hits = runSearch(QString::fromUtf8(typed), wholeWord, &error, route);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                QVERIFY(hits.isEmpty());
            }
        }
    }
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Ayat")) && q.next());
    QCOMPARE(q.value(0).toInt(), 6236);
}

// A verse copied from the verse view and pasted whole finds itself, through the database.
void TestQuranDb::pastedVerseFindsItself()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT ayaa, AyaaIndex FROM Ayat ORDER BY ID")));
    int found = 0, total = 0;
    while (q.next()) {
        ++total;
        if (q.value(1).toString().contains(SearchText::likePattern(q.value(0).toString(), true).mid(1).chopped(1)))
            ++found;
    }
    QCOMPARE(total, 6236);
    QCOMPARE(found, total);
    for (const auto& [sura, aya] : {std::pair{1, 1}, std::pair{2, 255}, std::pair{24, 35}, std::pair{112, 1}}) {
        for (const Route route : {Route::Query, Route::Window}) {
            const QList<Hit> hits = runSearch(QuranData::instance().verse(sura, aya), true, nullptr, route);
            QVERIFY(!hits.isEmpty());
            QCOMPARE(refs(hits.mid(0, 1)), QStringLiteral("%1:%2").arg(sura).arg(aya));
        }
    }
}

// Wildcards where the trigram index has to split the pattern or cannot use it at all.
void TestQuranDb::indexedQueryEqualsScan()
{
    const char* const typed[] = {"رب_العالمين", "_لرحمن", "ا%ل%ل%ه", "الل_", "__ه", "ه__", "%%", "% %", "_ _",
                                 "لله ", " الله", "ء", "ءا", "الم", "يا ايها الناس", "x", "abc", "ٱللَّهِ"};
    for (const char* t : typed) {
        for (const bool wholeWord : {true, false}) {
            QString error;
            const QList<Hit> indexed = runSearch(QString::fromUtf8(t), wholeWord, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            const QString scanned = refs(runSearch(QString::fromUtf8(t), wholeWord, nullptr, Route::Scan));
            QCOMPARE(refs(indexed), scanned);
            QCOMPARE(refs(runSearch(QString::fromUtf8(t), wholeWord, &error, Route::Window)), scanned);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }
}

// Patterns the search box never makes, bound as they are: pinned to the start or the end of the
// search column, or the whole of it.
void TestQuranDb::rawPatternsAsTheScan()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kConnection)));
    QVERIFY(q.exec(QStringLiteral("SELECT AyaaIndex FROM Ayat WHERE ID = 1")) && q.next());
    const QString first = q.value(0).toString();
    const QStringList patterns = {
        QString(), QStringLiteral("%"), QStringLiteral("_%"), QStringLiteral(" بسم%"), QStringLiteral("% للناس "),
        QStringLiteral("%ين "), QStringLiteral("%ين"), first, first.chopped(2) + QLatin1Char('_'),
        first.chopped(1), QStringLiteral("%_ _ _ _%"), QStringLiteral("% ا% ا% ا% ا% ا%"), QStringLiteral("%ـ%"),
        QStringLiteral("% الله%الله%الله%الله%"), QStringLiteral("%ALLAH%"), QStringLiteral(" _ %"),
    };
    for (const QString& pattern : patterns) {
        QString error;
        const QList<Hit> window = windowSearch(pattern, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QSqlQuery scan(QSqlDatabase::database(QLatin1String(kConnection)));
        scan.prepare(kScanSql);
        scan.addBindValue(pattern);
        QVERIFY(scan.exec());
        QList<Hit> expected;
        while (scan.next()) expected.append({scan.value(0).toInt(), scan.value(1).toInt(), scan.value(2).toInt()});
        QCOMPARE(refs(window), refs(expected));
    }
}

// Vowel marks or direction marks alone fold to nothing, and nothing is what they find.
void TestQuranDb::marksOnlyFindNothing()
{
    for (const QString& typed : {QStringLiteral("\u064E\u064F\u0651"), QStringLiteral("\u200E\u200F\u202B\u202E\u2066"),
                                 QStringLiteral("\u0670 \u06DA")}) {
        for (const bool wholeWord : {true, false}) {
            QCOMPARE(SearchText::likePattern(typed, wholeWord), QString());
            QVERIFY(runSearch(typed, wholeWord).isEmpty());
        }
    }
}

QTEST_GUILESS_MAIN(TestQuranDb)
#include "test_quran_db.moc"
