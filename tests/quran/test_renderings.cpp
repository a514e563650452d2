// Verses pasted from other renderings of the text (the program's own Uthmani display text, another
// Uthmani print, vocalised and plain simple spelling) must fold to the search form of their verse.
#include "quran/SearchText.h"

#include <QFile>
#include <QtTest>

namespace SearchText = quran::SearchText;

namespace {

struct Verse {
    QString ref;   // sura:aya
    QString text;
};

// Lines "sura<TAB>aya<TAB>text"; textColumn picks the text of wider files.
QList<Verse> readVerses(const QString& path, int suraColumn, int textColumn)
{
    QList<Verse> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = line.split(QLatin1Char('\t'));
        out.append({c.value(suraColumn) + QLatin1Char(':') + c.value(suraColumn + 1), c.value(textColumn)});
    }
    return out;
}

// What a LIKE pattern "%...%" asks the column to contain.
QString inner(const QString& pattern) { return pattern.size() >= 2 ? pattern.mid(1, pattern.size() - 2) : QString(); }

const QString kData = QStringLiteral(SUITE_SOURCE_DIR "/tests/quran/data/");
const QString kVerses = QStringLiteral(SUITE_SOURCE_DIR "/data/quran/verses.tsv");

} // namespace

class TestRenderings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyVerseFindsItself_data();
    void everyVerseFindsItself();
    void wordFindsItsVerses_data();
    void wordFindsItsVerses();

private:
    QStringList m_index; // search form of each verse, in book order, made as the database makes it
    QStringList m_refs;  // sura:aya of each
};

void TestRenderings::initTestCase()
{
    for (const Verse& v : readVerses(kVerses, 1, 3)) {
        m_index.append(SearchText::indexForm(v.text));
        m_refs.append(v.ref);
    }
    QCOMPARE(m_index.size(), 6236);
}

void TestRenderings::everyVerseFindsItself_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("textColumn");
    QTest::addColumn<int>("suraColumn");
    QTest::newRow("display text") << kVerses << 3 << 1;
    QTest::newRow("other Uthmani print") << kData + QStringLiteral("kfgqpc-uthmani.tsv") << 2 << 0;
    QTest::newRow("simple, vocalised") << kData + QStringLiteral("tanzil-simple-min.tsv") << 2 << 0;
    QTest::newRow("simple, plain") << kData + QStringLiteral("tanzil-simple-clean.tsv") << 2 << 0;
}

// Whole verse, whole-word mode: the folded text stands between blanks in its verse's search form.
// Anywhere mode: each word on its own occurs in it.
void TestRenderings::everyVerseFindsItself()
{
    QFETCH(QString, path);
    QFETCH(int, textColumn);
    QFETCH(int, suraColumn);
    const QList<Verse> verses = readVerses(path, suraColumn, textColumn);
    QCOMPARE(verses.size(), 6236);
    QStringList wholeMisses, wordMisses;
    for (int i = 0; i < verses.size(); ++i) {
        const QString& index = m_index.at(i);
        const QString whole = SearchText::likePattern(verses[i].text, true);
        if (!index.contains(inner(whole)))
            wholeMisses << verses[i].ref + QLatin1Char(' ') + whole;
        for (const QString& word : verses[i].text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString part = inner(SearchText::likePattern(word, false));
            if (!part.isEmpty() && !index.contains(part))
                wordMisses << verses[i].ref + QLatin1Char(' ') + word + QStringLiteral(" -> ") + part;
        }
    }
    QVERIFY2(wholeMisses.isEmpty(), qPrintable(QStringLiteral("%1 verses missed, e.g.\n").arg(wholeMisses.size())
                                               + wholeMisses.mid(0, 15).join(QLatin1Char('\n'))));
    QVERIFY2(wordMisses.isEmpty(), qPrintable(QStringLiteral("%1 words missed, e.g.\n").arg(wordMisses.size())
                                              + wordMisses.mid(0, 15).join(QLatin1Char('\n'))));
}

// One word of a verse, as each rendering writes it, searched as a whole word: it finds the verses
// listed and no others, so no spelling rule merges it with another word of the Quran.
void TestRenderings::wordFindsItsVerses_data()
{
    QTest::addColumn<QString>("ref");     // the verse the word is taken from
    QTest::addColumn<int>("word");        // its place, counting the words that fold to something
    QTest::addColumn<QString>("verses");  // every verse it finds
    // لدا of 19:97 is a word of its own; لدى is written لدا in the Uthmani text of 12:25
    QTest::newRow("لدا, a word of its own") << QStringLiteral("19:97") << 9 << QStringLiteral("19:97");
    QTest::newRow("لدى written with alef") << QStringLiteral("12:25") << 8
                                           << QStringLiteral("12:25,27:10,40:18,50:23,50:28,50:29"); // and لَدَىَّ
    // ؤ ending a word: not the verses of لَوَلَّوْا (9:57, 48:22) or أُمِرُوا (4:60, 9:31, 98:5)
    QTest::newRow("لؤلؤ") << QStringLiteral("52:24") << 5 << QStringLiteral("52:24,76:19");
    QTest::newRow("لؤلؤا, tanwin alef") << QStringLiteral("76:19") << 7 << QStringLiteral("52:24,76:19");
    QTest::newRow("اللؤلؤ") << QStringLiteral("56:23") << 1 << QStringLiteral("55:22,56:23");
    QTest::newRow("امرؤ") << QStringLiteral("4:176") << 7 << QStringLiteral("4:176");
    QTest::newRow("امروا") << QStringLiteral("98:5") << 1 << QStringLiteral("4:60,9:31,98:5");
    QTest::newRow("لولوا") << QStringLiteral("48:22") << 4 << QStringLiteral("9:57,48:22");
    // hamza on the line before waw
    QTest::newRow("فادرءوا") << QStringLiteral("3:168") << 9 << QStringLiteral("3:168");
    QTest::newRow("ويدرءون") << QStringLiteral("13:22") << 12 << QStringLiteral("13:22,28:54");
}

void TestRenderings::wordFindsItsVerses()
{
    QFETCH(QString, ref);
    QFETCH(int, word);
    QFETCH(QString, verses);
    const QList<std::pair<QString, int>> renderings = {
        {kVerses, 3}, {kData + QStringLiteral("kfgqpc-uthmani.tsv"), 2},
        {kData + QStringLiteral("tanzil-simple-min.tsv"), 2}, {kData + QStringLiteral("tanzil-simple-clean.tsv"), 2}};
    for (const auto& [path, textColumn] : renderings) {
        const QList<Verse> all = readVerses(path, textColumn == 3 ? 1 : 0, textColumn);
        const int at = int(m_refs.indexOf(ref));
        QVERIFY(at >= 0 && at < all.size());
        QStringList words;
        for (const QString& w : all[at].text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!SearchText::fold(w).trimmed().isEmpty()) words << w;
        QVERIFY(word < words.size());
        const QString pattern = inner(SearchText::likePattern(words[word], true));
        QStringList found;
        for (int i = 0; i < m_index.size(); ++i)
            if (m_index[i].contains(pattern)) found << m_refs[i];
        QVERIFY2(found.join(QLatin1Char(',')) == verses, qPrintable(path.section(QLatin1Char('/'), -1) + QLatin1Char(' ')
                                                                   + words[word] + QStringLiteral(": ") + found.join(QLatin1Char(','))));
    }
}

QTEST_APPLESS_MAIN(TestRenderings)
#include "test_renderings.moc"
