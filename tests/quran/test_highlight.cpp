// Marking of search hits on the shown (Uthmani) verse: which words a search for the typed text
// lights up, for whole-word and anywhere searches, phrases, and words the two spellings break
// differently.
#include "quran/Highlight.h"
#include "tests/common/QuranData.h"

#include "quran/SearchText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using quran::Highlight;

class TestHighlight : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(QuranData::instance().isLoaded()); }
    void markedWords_data();
    void markedWords();
    void rangesCoverWholeWords();
    void everyHitIsMarked_data();
    void everyHitIsMarked();
};

void TestHighlight::markedWords_data()
{
    QTest::addColumn<int>("sura");
    QTest::addColumn<int>("aya");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeWord");
    // The marked texts, one entry per range.
    QTest::addColumn<QStringList>("marked");

    auto row = [](const char* name, int sura, int aya, const char* typed, bool whole, QStringList marked) {
        QTest::newRow(name) << sura << aya << QString::fromUtf8(typed) << whole << marked;
    };
    const QString rahman = QStringLiteral("ٱلرَّحْمَـٰنِ"), rahim = QStringLiteral("ٱلرَّحِيمِ");

    row("word", 1, 1, "الرحمن", true, {rahman});
    row("word typed with an alef the text leaves out", 1, 1, "الرحمان", true, {rahman});
    row("phrase is one range", 1, 1, "الله الرحمن", true, {QStringLiteral("ٱللَّهِ ٱلرَّحْمَـٰنِ")});
    row("part of a word, anywhere", 1, 1, "رحم", false, {rahman});
    row("part of words, anywhere", 1, 1, "الر", false, {rahman, rahim});
    // Only where the search's spelling and the shown one break words differently; the verse is
    // a hit, so the word holding the letters is the best guess.
    row("no whole word: the word that holds it", 1, 1, "رحم", true, {rahman});
    row("not in the verse", 1, 1, "موسى", true, {});
    row("vowel marks only", 1, 1, "َُ", false, {});
    row("pasted Uthmani phrase", 1, 1, "ٱلرَّحْمَـٰنِ ٱلرَّحِيمِ", true, {rahman + QLatin1Char(' ') + rahim});
    row("wildcards", 1, 1, "الر_ي%", false, {rahim});
    // Every occurrence, but not the word with a suffix; the pause mark between is no word.
    row("repeated word", 2, 163, "إله", true, {QStringLiteral("إِلَـٰهٌ"), QStringLiteral("إِلَـٰهَ")});
    row("repeated word, anywhere", 2, 163, "إله", false,
        {QStringLiteral("وَإِلَـٰهُكُمْ"), QStringLiteral("إِلَـٰهٌ"), QStringLiteral("إِلَـٰهَ")});
    row("phrase across a pause mark", 2, 163, "واحد لا إله", true, {QStringLiteral("وَٰحِدٌ ۖ لَّآ إِلَـٰهَ")});
    // One shown word stands for two or three ordinary ones.
    row("vocative with its noun", 2, 21, "يا أيها", true, {QStringLiteral("يَـٰٓأَيُّهَا")});
    row("noun after the vocative", 2, 21, "أيها الناس", true, {QStringLiteral("يَـٰٓأَيُّهَا ٱلنَّاسُ")});
    row("three ordinary words in one", 20, 94, "يا ابن أم", true, {QStringLiteral("يَبْنَؤُمَّ")});
    row("two of them, anywhere", 20, 94, "ابن ام", false, {QStringLiteral("يَبْنَؤُمَّ")});
    // The same words as two shown words.
    row("two shown words", 7, 150, "ابن أم", true, {QStringLiteral("ٱبْنَ أُمَّ")});
    row("ordinary word over two shown words", 4, 78, "فما لهؤلاء", true, {QStringLiteral("فَمَالِ هَـٰٓؤُلَآءِ")});
    row("two words of the name", 37, 130, "إل ياسين", true, {QStringLiteral("إِلْ يَاسِينَ")});
}

void TestHighlight::markedWords()
{
    QFETCH(int, sura);
    QFETCH(int, aya);
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    QFETCH(QStringList, marked);
    const QString verse = QuranData::instance().verse(sura, aya);
    QVERIFY(!verse.isEmpty());
    QStringList got;
    for (const Highlight::Range& r : Highlight::ranges(verse, typed, wholeWord))
        got << verse.mid(r.start, r.length).normalized(QString::NormalizationForm_D);
    // Compared decomposed: the order of stacked marks varies between copies of the same text.
    for (QString& m : marked) m = m.normalized(QString::NormalizationForm_D);
    QCOMPARE(got, marked);
}

// Ranges start and end at word edges, in order and apart, for every verse of a sura with many
// short and long words.
void TestHighlight::rangesCoverWholeWords()
{
    const QString typed = QStringLiteral("ال");
    for (int aya = 1; aya <= 286; ++aya) {
        const QString verse = QuranData::instance().verse(2, aya);
        const QList<Highlight::Range> rs = Highlight::ranges(verse, typed, false);
        QVERIFY2(!rs.isEmpty() || !verse.contains(QStringLiteral("ٱل")), qPrintable(QString::number(aya)));
        int previousEnd = -1;
        for (const Highlight::Range& r : rs) {
            QVERIFY(r.length > 0);
            QVERIFY(r.start > previousEnd);
            QVERIFY(r.start == 0 || verse.at(r.start - 1).isSpace());
            const int end = r.start + r.length;
            QVERIFY(end == verse.size() || verse.at(end).isSpace());
            previousEnd = end;
        }
    }
}

void TestHighlight::everyHitIsMarked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeWord");
    const char* const words[] = {"الله", "الرحمن الرحيم", "يا أيها الذين آمنوا", "قوم", "إله", "يا ابن أم",
                                 "موسى", "هؤلاء", "السماوات والأرض", "شيء", "الصلاة", "يومئذ"};
    for (const char* w : words) {
        QTest::newRow(w) << QString::fromUtf8(w) << true;
        QTest::newRow((QByteArray(w) + " anywhere").constData()) << QString::fromUtf8(w) << false;
    }
    QTest::newRow("short part, anywhere") << QStringLiteral("سل") << false;
}

// Every verse the search lists shows at least one mark.
void TestHighlight::everyHitIsMarked()
{
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    const QString file = QStringLiteral(QURAN_APP_DIR "/quran.qu");
    QVERIFY(QFileInfo(file).isFile());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hits"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("SELECT soraano, ayaano, ayaa FROM Ayat WHERE AyaaIndex LIKE ? ORDER BY ID")));
        q.addBindValue(quran::SearchText::likePattern(typed, wholeWord));
        QVERIFY(q.exec());
        int hits = 0;
        QStringList unmarked;
        while (q.next()) {
            ++hits;
            if (Highlight::ranges(q.value(2).toString(), typed, wholeWord).isEmpty())
                unmarked << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        }
        QVERIFY(hits > 0);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char(' '))));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hits"));
}

QTEST_GUILESS_MAIN(TestHighlight)
#include "test_highlight.moc"
