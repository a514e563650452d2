// The city list: folding typed text and names to one form, the built-in list, ranking.
#include "reminder/day/CityIndex.h"

#include <QTemporaryDir>
#include <QTest>

using nudgewell::day::City;
using nudgewell::day::CityIndex;

namespace {

// Read straight from the source tree through the SUITE_SOURCE_DIR macro, joined to the path by
// literal concatenation. The ranking rows and the bad-line test depend on exactly which lines this
// file holds: five of them must survive loading.
const QString kFixture = QStringLiteral(SUITE_SOURCE_DIR "/tests/reminder/day/data/cities_rank.tsv");
// The second fixture, which the named and other-spelling tests share; otherNamesAndSpellings
// requires it to load as exactly eight cities before it checks any order.
const QString kSpellings = QStringLiteral(SUITE_SOURCE_DIR "/tests/reminder/day/data/cities_spelling.tsv");

// Keeps the order that search returned, so comparing the result with an expected list checks the
// ranking and not just which cities were found. An empty hit list gives an empty list, which is
// what the "no match" rows expect.
QStringList arabicNames(const CityIndex& index, const QVector<int>& hits)
{
    QStringList names;
    for (int i : hits)
        names << index.city(i).arabic;
    return names;
}

} // namespace

// Most checks are data-driven. Each X_data slot adds columns and rows, and QtTest runs X once per
// row, with QFETCH pulling that row's values by column name.
class TestCityIndex : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs raw text with the single form fold must return. Worked example: in
    // "Pont-à-Celles, (Kreis 1)  El-‘Arîsh" the hyphens become blanks, the comma, parentheses and
    // apostrophe vanish, accents drop, case lowers, and the double blank collapses, giving "pont a
    // celles kreis 1 el arish". Text made only of marks, as in the last row, folds to nothing.
    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ta marbuta") << u"مكة"_qs << u"مكه"_qs;
        QTest::newRow("hamza under alef") << u"الإسكندرية"_qs << u"الاسكندريه"_qs;
        QTest::newRow("madda, hamza above, wasla") << u"آمد أبها ٱلرقة"_qs << u"امد ابها الرقه"_qs;
        QTest::newRow("hamza on waw and ya") << u"مؤتة الجزائر"_qs << u"موته الجزاير"_qs;
        QTest::newRow("lone hamza") << u"صنعاء"_qs << u"صنعا"_qs;
        QTest::newRow("alef maqsura") << u"عيسى"_qs << u"عيسي"_qs;
        QTest::newRow("diacritics and shadda") << u"اَلْمُحَرَّق عمّان"_qs << u"المحرق عمان"_qs;
        QTest::newRow("dagger alef and Quranic marks") << u"الرحمٰن ۖ"_qs << u"الرحمن"_qs;
        QTest::newRow("tatweel") << u"القـــاهرة"_qs << u"القاهره"_qs;
        QTest::newRow("direction marks and blanks") << u"\u200e  القاهرة\u200f \u200e"_qs << u"القاهره"_qs;
        QTest::newRow("Persian letters") << u"برکی کرنول ی"_qs << u"بركي كرنول ي"_qs;
        QTest::newRow("joiner inside a word") << u"آلب\u200cاشتاد"_qs << u"الباشتاد"_qs;
        QTest::newRow("Arabic-Indic digits") << u"مرسيليا ٠١ ۹"_qs << u"مرسيليا 01 9"_qs;
        QTest::newRow("Latin case") << u"CAIRO"_qs << u"cairo"_qs;
        QTest::newRow("Latin accents") << u"Ţahţā Santo Tomé Ḩişn"_qs << u"tahta santo tome hisn"_qs;
        QTest::newRow("letters without decomposition") << u"Łódź Straßgang Saatlı Tǝrtǝr"_qs
                                                       << u"lodz strassgang saatli terter"_qs;
        QTest::newRow("apostrophes vanish") << u"Khor'fakkan Hats’avan ‘Īsá Qing`an ʻAbd"_qs
                                            << u"khorfakkan hatsavan isa qingan abd"_qs;
        QTest::newRow("hyphens and punctuation") << u"Pont-à-Celles, (Kreis 1)  El-‘Arîsh"_qs
                                                 << u"pont a celles kreis 1 el arish"_qs;
        QTest::newRow("Arabic comma") << u"أبوفيان، أرارات"_qs << u"ابوفيان ارارات"_qs;
        QTest::newRow("only marks") << u"\u200e ـ ، -"_qs << QString();
    }
    void fold()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(CityIndex::fold(text), folded);
    }

    // Unlike fold, clean keeps hamza, diacritics, Latin accents and case. It only removes
    // direction marks, tatweel and outer blanks, so a fatha between two tatweels survives once
    // they go.
    void clean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("stray direction marks") << u"\u200eالقصور\u200e "_qs << u"القصور"_qs;
        QTest::newRow("tatweel between marks") << u"البحـَـرين"_qs << u"البحَرين"_qs;
        QTest::newRow("hamza and diacritics stay") << u"عُمان الإسكندرية"_qs << u"عُمان الإسكندرية"_qs;
        QTest::newRow("Latin unchanged") << u"Pont-à-Celles"_qs << u"Pont-à-Celles"_qs;
    }
    void clean()
    {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(CityIndex::clean(text), cleaned);
    }

    // Every city in the built-in list is checked for the same marks clean removes, for non-empty
    // names and zone, and for a valid location. The counts are lower bounds, so the list may grow
    // without breaking the test.
    void builtInList()
    {
        const CityIndex& index = CityIndex::builtIn();
        QVERIFY2(index.size() > 20000, qPrintable(QString::number(index.size())));
        // Comparing addresses proves builtIn hands back one shared object rather than a new list
        // on each call.
        QCOMPARE(&CityIndex::builtIn(), &index);
        int arabicNamed = 0;
        for (int i = 0; i < index.size(); ++i) {
            const City& c = index.city(i);
            for (const QString& shown : {c.arabic, c.country}) {
                QVERIFY2(!shown.contains(QChar(0x200E)) && !shown.contains(QChar(0x200F)) && !shown.contains(QChar(0x0640))
                             && shown == shown.trimmed(),
                         qPrintable(c.latin + u' ' + shown));
            }
            QVERIFY2(!c.arabic.isEmpty() && !c.latin.isEmpty() && !c.zone.isEmpty(), qPrintable(c.latin));
            QVERIFY2(c.location().isValid(), qPrintable(c.latin + u' ' + QString::fromLatin1(c.zone)));
            // When a city has no Arabic name, arabic holds the Latin one, as fixtureSkipsBadLines
            // shows, so inequality counts the cities that really have an Arabic name.
            if (c.arabic != c.latin)
                ++arabicNamed;
        }
        QVERIFY2(arabicNamed > 5000, qPrintable(QString::number(arabicNamed)));

        // A limit of 1 keeps only the top-ranked hit. The checks that follow pin the label format
        // (name, Arabic comma, country), the location's name as that label, and the coordinates to
        // within 0.1 degree.
        const QVector<int> cairo = index.search(u"القاهرة"_qs, 1);
        QCOMPARE(cairo.size(), 1);
        const City& c = index.city(cairo.first());
        QCOMPARE(c.latin, u"Cairo"_qs);
        QCOMPARE(c.label(), u"القاهرة، مصر"_qs);
        const auto loc = c.location();
        QCOMPARE(loc.name, c.label());
        QCOMPARE(loc.zone, QByteArray("Africa/Cairo"));
        QCOMPARE(loc.countryCode, u"EG"_qs);
        QVERIFY(!loc.guessed);
        QVERIFY(qAbs(loc.latitude - 30.06) < 0.1 && qAbs(loc.longitude - 31.25) < 0.1);
    }

    // Each row gives a query and the Arabic name and country code of the city that must rank
    // first. The rows cover folded variants, names in other languages, a missing article, a
    // missing or added blank, and a different long vowel or hamza seat.
    void builtInSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("countryCode");
        const QString makkah = u"مكة المكرمة"_qs;
        QTest::newRow("makkah ta marbuta") << u"مكة"_qs << makkah << u"SA"_qs;
        QTest::newRow("makkah ha") << u"مكه"_qs << makkah << u"SA"_qs;
        QTest::newRow("makkah full") << u"مكة المكرمة"_qs << makkah << u"SA"_qs;
        QTest::newRow("makkah latin") << u"Makkah"_qs << makkah << u"SA"_qs;
        QTest::newRow("makkah latin hyphen") << u"makkah al-mukarramah"_qs << makkah << u"SA"_qs;
        QTest::newRow("cairo") << u"cairo"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("CAIRO") << u"CAIRO"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("cairo ha") << u"القاهره"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("cairo stray mark") << u"\u200eالقاهرة\u200e"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("cairo tatweel") << u"القـاهـرة"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("cairo without article") << u"قاهرة"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("alexandria bare alef") << u"الاسكندرية"_qs << u"الإسكندرية"_qs << u"EG"_qs;
        QTest::newRow("alexandria hamza") << u"الإسكندرية"_qs << u"الإسكندرية"_qs << u"EG"_qs;
        QTest::newRow("alexandria latin") << u"Alexandria"_qs << u"الإسكندرية"_qs << u"EG"_qs;
        QTest::newRow("amman without shadda") << u"عمان"_qs << u"عمّان"_qs << u"JO"_qs;
        QTest::newRow("jeddah") << u"جده"_qs << u"جدة"_qs << u"SA"_qs;
        QTest::newRow("riyadh partial") << u"الريا"_qs << u"الرياض"_qs << u"SA"_qs;
        // the names people search by that libgeonames spells otherwise
        QTest::newRow("Mecca") << u"Mecca"_qs << makkah << u"SA"_qs;
        QTest::newRow("La Mecque") << u"la mecque"_qs << makkah << u"SA"_qs;
        QTest::newRow("Médine") << u"Médine"_qs << u"المدينة"_qs << u"SA"_qs;
        QTest::newRow("al madinah al munawwarah") << u"المدينة المنورة"_qs << u"المدينة"_qs << u"SA"_qs;
        QTest::newRow("Jiddah") << u"Jiddah"_qs << u"جدة"_qs << u"SA"_qs;
        QTest::newRow("Le Caire") << u"Le Caire"_qs << u"القاهرة"_qs << u"EG"_qs;
        QTest::newRow("Alger") << u"Alger"_qs << u"الجزائر"_qs << u"DZ"_qs;
        QTest::newRow("Algiers") << u"Algiers"_qs << u"الجزائر"_qs << u"DZ"_qs;
        QTest::newRow("Damas") << u"Damas"_qs << u"دمشق"_qs << u"SY"_qs;
        QTest::newRow("Bagdad") << u"Bagdad"_qs << u"بغداد"_qs << u"IQ"_qs;
        QTest::newRow("Al Quds") << u"Al Quds"_qs << u"القدس"_qs << u"PS"_qs;
        QTest::newRow("Medinah") << u"Medinah"_qs << u"المدينة"_qs << u"SA"_qs;
        QTest::newRow("istanbul with alef") << u"استانبول"_qs << u"اسطنبول"_qs << u"TR"_qs;
        // a capital libgeonames lacks
        QTest::newRow("nouakchott") << u"نواكشوط"_qs << u"نواكشوط"_qs << u"MR"_qs;
        QTest::newRow("Nouakchott") << u"Nouakchott"_qs << u"نواكشوط"_qs << u"MR"_qs;
        // the article libgeonames dropped, shown again; the name finds it with or without it
        QTest::newRow("khartoum with article") << u"الخرطوم"_qs << u"الخرطوم"_qs << u"SD"_qs;
        QTest::newRow("khartoum without article") << u"خرطوم"_qs << u"الخرطوم"_qs << u"SD"_qs;
        QTest::newRow("rabat with article") << u"الرباط"_qs << u"الرباط"_qs << u"MA"_qs;
        QTest::newRow("rabat without article") << u"رباط"_qs << u"الرباط"_qs << u"MA"_qs;
        // names apart only by a blank
        QTest::newRow("abu dhabi with a blank") << u"أبو ظبي"_qs << u"أبوظبي"_qs << u"AE"_qs;
        QTest::newRow("abu dhabi joined") << u"أبوظبي"_qs << u"أبوظبي"_qs << u"AE"_qs;
        QTest::newRow("abu dhabi part typed") << u"ابو ظ"_qs << u"أبوظبي"_qs << u"AE"_qs;
        QTest::newRow("Abu Dhabi") << u"Abu Dhabi"_qs << u"أبوظبي"_qs << u"AE"_qs;
        QTest::newRow("AbuDhabi") << u"abudhabi"_qs << u"أبوظبي"_qs << u"AE"_qs;
        // Arabic spellings apart by a long vowel or a hamza seat
        QTest::newRow("jakarta one alef") << u"جاكرتا"_qs << u"جاكارتا"_qs << u"ID"_qs;
        QTest::newRow("jakarta madda") << u"جآكارتا"_qs << u"جاكارتا"_qs << u"ID"_qs;
        QTest::newRow("istanbul hamza") << u"إسطنبول"_qs << u"اسطنبول"_qs << u"TR"_qs;
        QTest::newRow("sanaa without hamza") << u"صنعا"_qs << u"صنعاء"_qs << u"YE"_qs;
    }
    void builtInSearch()
    {
        QFETCH(QString, query);
        QFETCH(QString, arabic);
        QFETCH(QString, countryCode);
        const CityIndex& index = CityIndex::builtIn();
        // Only the first of up to ten hits is compared, so other cities with the same folded name
        // may follow in any order.
        const QVector<int> hits = index.search(query, 10);
        QVERIFY2(!hits.isEmpty(), qPrintable(query));
        const City& first = index.city(hits.first());
        QCOMPARE(first.arabic, arabic);
        QCOMPARE(first.countryCode, countryCode);
    }

    // The name and country a user reads beside each found city.
    void shownLabel_data()
    {
        // The label is the Arabic name joined to the country's Arabic name. The zone is compared
        // byte for byte, so a city's label country and its zone name can differ, as the Jerusalem
        // rows show.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Rabat") << u"الرباط"_qs << u"الرباط، المغرب"_qs << QByteArray("Africa/Casablanca");
        QTest::newRow("Khartoum") << u"Khartoum"_qs << u"الخرطوم، السودان"_qs << QByteArray("Africa/Khartoum");
        QTest::newRow("Suez") << u"السويس"_qs << u"السويس، مصر"_qs << QByteArray("Africa/Cairo");
        QTest::newRow("Zarqa") << u"الزرقاء"_qs << u"الزرقاء، الأردن"_qs << QByteArray("Asia/Amman");
        // Jerusalem's country as the Arabic-speaking user reads it, its zone as tzdata's
        QTest::newRow("Jerusalem") << u"Jerusalem"_qs << u"القدس، فلسطين"_qs << QByteArray("Asia/Jerusalem");
        QTest::newRow("Al Quds") << u"Al Quds"_qs << u"القدس، فلسطين"_qs << QByteArray("Asia/Jerusalem");
        QTest::newRow("القدس") << u"القدس"_qs << u"القدس، فلسطين"_qs << QByteArray("Asia/Jerusalem");
        QTest::newRow("Gaza") << u"غزة"_qs << u"غزة، فلسطين"_qs << QByteArray("Asia/Gaza");
        QTest::newRow("Ramallah") << u"Ramallah"_qs << u"رام الله، فلسطين"_qs << QByteArray("Asia/Hebron");
        QTest::newRow("Nouakchott") << u"Nouakchott"_qs << u"نواكشوط، موريتانيا"_qs << QByteArray("Africa/Nouakchott");
    }
    void shownLabel()
    {
        QFETCH(QString, query);
        QFETCH(QString, label);
        QFETCH(QByteArray, zone);
        const CityIndex& index = CityIndex::builtIn();
        // With a limit of 1 only the top hit's label and zone are checked; a query that found
        // nothing fails here, before city() is called.
        const QVector<int> hits = index.search(query, 1);
        QVERIFY2(!hits.isEmpty(), qPrintable(query));
        const City& c = index.city(hits.first());
        QCOMPARE(c.label(), label);
        QCOMPARE(c.zone, zone);
        QVERIFY(c.location().isValid());
    }

    // Each query in the loop folds to nothing, per fold's "only marks" row, so search returns
    // nothing at the default limit. A limit of 0 returns nothing even for a matching letter. With
    // 7, a single alef matches more than seven built-in cities, and the result stops at exactly
    // the limit.
    void blankQueriesFindNothing()
    {
        const CityIndex& index = CityIndex::builtIn();
        for (const QString& q : {QString(), u"   "_qs, u"\u200e"_qs, u"ـ"_qs, u"-"_qs})
            QVERIFY2(index.search(q).isEmpty(), qPrintable(q));
        QVERIFY(index.search(u"ا"_qs, 0).isEmpty());
        QCOMPARE(index.search(u"ا"_qs, 7).size(), 7);
    }

    // A path that does not exist and a directory both load as an empty index without failing, and
    // a search on it returns nothing, Arabic or Latin.
    void missingFile()
    {
        QTemporaryDir dir;
        for (const QString& path : {dir.filePath(u"none.tsv"_qs), dir.path()}) {
            const CityIndex index(path);
            QVERIFY(index.isEmpty());
            QCOMPARE(index.size(), 0);
            QVERIFY(index.search(u"القاهرة"_qs).isEmpty());
            QVERIFY(index.search(u"a"_qs).isEmpty());
        }
    }

    // Loading drops bad lines rather than refusing the whole file. The survivors' Latin names are
    // then listed in index order, which this test pins.
    void fixtureSkipsBadLines()
    {
        const CityIndex index(kFixture);
        // Short line, unreadable or impossible latitude, missing zone, blank and comment lines go.
        QCOMPARE(index.size(), 5);
        QStringList latins;
        for (int i = 0; i < index.size(); ++i)
            latins << index.city(i).latin;
        QCOMPARE(latins, QStringList({u"Al Madinah"_qs, u"Kafr Madina"_qs, u"Madina"_qs, u"Madinat Isa"_qs,
                                      u"Al Madinah Town"_qs}));
        // No Arabic name: the Latin one is shown.
        QCOMPARE(index.city(4).arabic, u"Al Madinah Town"_qs);
        // City 4 has no Arabic name and its label is just the Latin name with no country part,
        // while city 3's label carries the Arabic comma and country.
        QCOMPARE(index.city(4).label(), u"Al Madinah Town"_qs);
        QCOMPARE(index.city(3).label(), u"مدينة عيسى، البحرين"_qs);
        // Population is compared as an unsigned number, parsed from the fixture line.
        QCOMPARE(index.city(3).population, 40000u);
        QCOMPARE(index.city(3).zone, QByteArray("Asia/Bahrain"));
    }

    // Worked example for the first row: fold turns ta marbuta into ha, so "مدينه" meets every name
    // containing it. The whole name مدينة comes first. المدينة المنورة and مدينة عيسى are word
    // starts, the first one after the article. كفرمدينة only matches inside a word, so it comes
    // last. The limit row shows the cut happens after ranking.
    void ranking_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        // Whole name first however small, then word starts (also after the article), then the rest.
        QTest::newRow("arabic") << u"مدينه"_qs << 50
                                << QStringList{u"مدينة"_qs, u"المدينة المنورة"_qs, u"مدينة عيسى"_qs, u"كفرمدينة"_qs};
        QTest::newRow("arabic limit") << u"مدينة"_qs << 2 << QStringList{u"مدينة"_qs, u"المدينة المنورة"_qs};
        // In Latin, "Kafr Madina" comes ahead of "Al Madinah" among the word starts, so population
        // and not file order decides within that rank.
        QTest::newRow("latin word starts by population")
            << u"MADINA"_qs << 50
            << QStringList{u"مدينة"_qs, u"كفرمدينة"_qs, u"المدينة المنورة"_qs, u"مدينة عيسى"_qs, u"Al Madinah Town"_qs};
        QTest::newRow("latin inside a word") << u"adinah"_qs << 50
                                             << QStringList{u"المدينة المنورة"_qs, u"Al Madinah Town"_qs};
        QTest::newRow("whole name with stray marks") << u"\u200eمدينـة عيسى"_qs << 50
                                                     << QStringList{u"مدينة عيسى"_qs};
        QTest::newRow("no match") << u"القاهرة"_qs << 50 << QStringList{};
    }
    // Each row builds a fresh index from the fixture and compares the whole ordered list of Arabic
    // names.
    void ranking()
    {
        QFETCH(QString, query);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        const CityIndex index(kFixture);
        QCOMPARE(arabicNames(index, index.search(query, limit)), expected);
    }

    // QtTest pairs each X_data with X by name, so otherNamesAndSpellings still gets these rows
    // although named sits between them. Each expected list is the complete result at the default
    // limit from the eight-city file.
    void otherNamesAndSpellings_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Three cities whose names differ by one alef or a suffix, so the rows can tell an exact
        // match from a spelling apart by a long vowel.
        const QString jakarta = u"جاكارتا"_qs, small = u"جاكرتا"_qs, north = u"جاكارتا الشمالية"_qs;
        const QString makkah = u"مكة المكرمة"_qs;
        // The name as typed stays first, however small the city; a spelling apart by one long
        // vowel comes right after the exact matches of its kind.
        QTest::newRow("one alef: exact first") << small << QStringList{small, jakarta, north};
        QTest::newRow("two alefs: exact first") << jakarta << QStringList{jakarta, small, north};
        QTest::newRow("added ya") << u"جاكاريتا"_qs << QStringList{jakarta, small, north};
        // Another name is as good as the city's own: population decides between them.
        QTest::newRow("exonym and a city of that name") << u"Mecca"_qs << QStringList{makkah, u"Mecca"_qs};
        QTest::newRow("French name") << u"La Mecque"_qs << QStringList{makkah};
        QTest::newRow("word start of another name") << u"mec"_qs << QStringList{makkah, u"Mecca"_qs};
        QTest::newRow("Arabic other name") << u"الخرطوم"_qs << QStringList{u"خرطوم"_qs};
        // A short query's skeleton only meets whole names (not ماكهنري, McHenry).
        QTest::newRow("Arabic short name") << u"مكه"_qs << QStringList{makkah};
        QTest::newRow("French name of Cairo") << u"le caire"_qs << QStringList{u"القاهرة"_qs};
        // The skeleton never matches inside a word.
        QTest::newRow("consonants inside a word") << u"كرت"_qs << QStringList{small};
    }
    // A whole name, as the search meets it, names one city; a part of a name none.
    void named_data()
    {
        // named returns a city's index or a negative number; an empty arabic column marks the rows
        // where no city may be named.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("as written") << u"جاكارتا"_qs << u"جاكارتا"_qs;
        QTest::newRow("exact before a spelling") << u"جاكرتا"_qs << u"جاكرتا"_qs;
        QTest::newRow("a long vowel apart") << u"جاكاريتا"_qs << u"جاكارتا"_qs;
        QTest::newRow("Latin") << u"cairo"_qs << u"القاهرة"_qs;
        QTest::newRow("another name, the larger city") << u"Mecca"_qs << u"مكة المكرمة"_qs;
        QTest::newRow("the article of another name") << u"الخرطوم"_qs << u"خرطوم"_qs;
        QTest::newRow("a word of a name") << u"North"_qs << QString();
        QTest::newRow("the start of a name") << u"جاك"_qs << QString();
        QTest::newRow("inside a name") << u"ecca"_qs << QString();
        QTest::newRow("nothing") << u"xyz"_qs << QString();
        QTest::newRow("blank") << u" "_qs << QString();
    }
    void named()
    {
        QFETCH(QString, text);
        QFETCH(QString, arabic);
        const CityIndex index(kSpellings);
        const int city = index.named(text);
        // A negative result becomes an empty string, so the "no city" rows compare equal, and a
        // wrong index never reaches city().
        QCOMPARE(city >= 0 ? index.city(city).arabic : QString(), arabic);
    }

    void otherNamesAndSpellings()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const CityIndex index(kSpellings);
        // The size check catches a changed fixture before the order comparison gives a misleading
        // failure.
        QCOMPARE(index.size(), 8);
        QCOMPARE(arabicNames(index, index.search(query)), expected);
    }
};

// Runs the tests under a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCityIndex)
#include "test_city_index.moc"
