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

private:
    QStringList m_index; // search form of each verse, in book order
};

void TestRenderings::initTestCase()
{
    for (const Verse& v : readVerses(kVerses, 1, 4)) m_index.append(SearchText::indexForm(v.text));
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

QTEST_APPLESS_MAIN(TestRenderings)
#include "test_renderings.moc"
