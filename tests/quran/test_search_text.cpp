// Folding and the search form: typed ordinary spelling, with or without hamza and vowel marks, and
// text pasted in the Uthmani script must all come out as the words the index holds.
#include "quran/SearchText.h"

#include <QtTest>

namespace SearchText = quran::SearchText;

class TestSearchText : public QObject {
    Q_OBJECT
private slots:
    void fold_data();
    void fold();
    void uthmaniToOrdinary_data();
    void uthmaniToOrdinary();
    void indexForm_data();
    void indexForm();
    void likePattern_data();
    void likePattern();
    void sameWord_data();
    void sameWord();
    void lookAlikesStay_data();
    void lookAlikesStay();
    void differentWordsStayApart_data();
    void differentWordsStayApart();
};

void TestSearchText::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("alef forms") << QStringLiteral("أإآٱا") << QStringLiteral("ااااا");
    QTest::newRow("hamza on alef dropped") << QStringLiteral("إبراهيم") << QStringLiteral("ابراهيم");
    QTest::newRow("alef maqsura") << QStringLiteral("موسى") << QStringLiteral("موسي");
    QTest::newRow("fi both ways") << QStringLiteral("فى في") << QStringLiteral("في في");
    QTest::newRow("taa marbuta") << QStringLiteral("رحمة") << QStringLiteral("رحمه");
    QTest::newRow("hamza on waw") << QStringLiteral("يؤمنون") << QStringLiteral("يومنون");
    QTest::newRow("hamza on ya") << QStringLiteral("أولئك") << QStringLiteral("اوليك");
    QTest::newRow("hamza on the line stays") << QStringLiteral("شيء السماء") << QStringLiteral("شيء السماء");
    QTest::newRow("hamza before waw, every seat") << QStringLiteral("رءوف رؤوف يقرءون يقرؤون يقرأون مسئول مسؤول")
                                                  << QStringLiteral("راوف راوف يقراون يقراون يقراون مساول مساول");
    QTest::newRow("hamza on waw ending a word") << QStringLiteral("امرؤ لؤلؤ لؤلؤا ولؤلؤا لؤلؤـ")
                                                << QStringLiteral("امرء لولء لولء ولولء لولء");
    QTest::newRow("tatweel") << QStringLiteral("الرحمـــن") << QStringLiteral("الرحمن");
    QTest::newRow("vowel marks") << QStringLiteral("الرَّحْمَنِ الرَّحِيمِ") << QStringLiteral("الرحمن الرحيم");
    QTest::newRow("vowels and hamza") << QStringLiteral("إِبْرَاهِيمَ") << QStringLiteral("ابراهيم");
    QTest::newRow("dagger alef in vocalised text") << QStringLiteral("هٰذا الرَّحْمٰنُ") << QStringLiteral("هذا الرحمن");
    QTest::newRow("presentation forms") << QStringLiteral("\uFEFB \uFDF2") << QStringLiteral("لا الله");
    QTest::newRow("invisible marks") << QStringLiteral("ال\u200Fله\u200C") << QStringLiteral("الله");
    QTest::newRow("other white space") << QStringLiteral("رب\u00A0العالمين\t") << QStringLiteral("رب العالمين ");
    QTest::newRow("wildcards and apostrophe kept") << QStringLiteral("ال_حمن% الله'") << QStringLiteral("ال_حمن% الله'");
    QTest::newRow("pause marks") << QStringLiteral("لَا رَيْبَ ۛ فِيهِ") << QStringLiteral("لا ريب  فيه");
    QTest::newRow("verse parentheses") << QStringLiteral("\uFD3Fقل هو الله أحد\uFD3E") << QStringLiteral("قل هو الله احد");
    QTest::newRow("dagger-alef spelling") << QStringLiteral("ذالك ولاكن") << QStringLiteral("ذلك ولكن");
    QTest::newRow("hamza before a seated hamza") << QStringLiteral("ءؤ ءؤم") << QStringLiteral("ءء اوم");
    QTest::newRow("hamza kursi opening a word, with kasratan") << QStringLiteral("\u0640\u064D\u0654") << QStringLiteral("ا");
    QTest::newRow("empty") << QString() << QString();
}

void TestSearchText::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(SearchText::fold(text), expected);
    // typed text and the index meet only if a second pass changes nothing
    QCOMPARE(SearchText::fold(expected), expected);
}

// Uthmani script against the same words in ordinary spelling: both must fold alike.
void TestSearchText::uthmaniToOrdinary_data()
{
    QTest::addColumn<QString>("uthmani");
    QTest::addColumn<QString>("ordinary");
    const char* const rows[][2] = {
        {"ذَٰلِكَ", "ذلك"}, {"هَـٰذَا", "هذا"}, {"هَـٰٓؤُلَآءِ", "هؤلاء"}, {"أُو۟لَـٰٓئِكَ", "أولئك"},
        {"وَلَـٰكِن", "ولكن"}, {"ٱلرَّحْمَـٰنِ", "الرحمن"}, {"إِلَـٰهَ", "إله"}, {"ٱلصَّلَوٰةَ", "الصلاة"},
        {"ٱلزَّكَوٰةَ", "الزكاة"}, {"ٱلْحَيَوٰةِ", "الحياة"}, {"ٱلْقُرْءَانُ", "القرآن"},
        {"ٱلسَّمَـٰوَٰتِ", "السماوات"}, {"إِبْرَٰهِـۧمَ", "إبراهيم"}, {"إِبْرَٰهِيمَ", "إبراهيم"},
        {"يَـٰٓأَيُّهَا", "يا أيها"}, {"وَيَـٰقَوْمِ", "ويا قوم"}, {"هَـٰٓأَنتُمْ", "ها أنتم"}, {"فِى", "في"},
        {"مُوسَىٰ", "موسى"}, {"ٱلتَّوْرَىٰةَ", "التوراة"}, {"هَدَىٰهُمْ", "هداهم"}, {"ٱلْعَـٰلَمِينَ", "العالمين"},
        {"ٱلْكِتَـٰبِ", "الكتاب"}, {"يَسْـَٔلُونَكَ", "يسألونك"}, {"إِسْرَٰٓءِيلَ", "إسرائيل"},
        {"شَيْـًٔا", "شيئا"}, {"خَطَـًٔا", "خطأ"}, {"سَيِّـَٔاتِ", "سيئات"}, {"ٱلْـَٔاخِرَةِ", "الآخرة"},
        {"بِـَٔايَـٰتِنَا", "بآياتنا"}, {"ءَامَنُوا۟", "آمنوا"}, {"ءَأَنتُمْ", "أأنتم"}, {"رَءَا", "رأى"},
        {"ٱلرُّءْيَا", "الرؤيا"}, {"يَسْتَهْزِءُونَ", "يستهزئون"}, {"جَآءُو", "جاءوا"}, {"سُوٓءًا", "سوءا"},
        {"ٱلْمَلَؤُا۟", "الملأ"}, {"شُرَكَـٰٓؤُا۟", "شركاء"}, {"بِهِۦ", "به"}, {"دَاوُۥدَ", "داود"},
        {"يُحْىِۦ", "يحيي"}, {"ٱلنَّبِيِّـۧنَ", "النبيين"}, {"نُـۨجِى", "ننجي"}, {"لَأَا۟ذْبَحَنَّهُۥٓ", "لأذبحنه"},
        {"مِا۟ئَةَ", "مائة"}, {"ٱعْبُدُوا۟", "اعبدوا"}, {"ٱلَّيْلِ", "الليل"}, {"ٱللَّهِ", "الله"},
        {"لِلَّهِ", "لله"}, {"ٱلرِّبَوٰا۟", "الربا"}, {"ٱلصِّرَٰطَ ٱلْمُسْتَقِيمَ", "الصراط المستقيم"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[1]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void TestSearchText::uthmaniToOrdinary()
{
    QFETCH(QString, uthmani);
    QFETCH(QString, ordinary);
    QCOMPARE(SearchText::fold(uthmani), SearchText::fold(ordinary));
}

void TestSearchText::indexForm_data()
{
    QTest::addColumn<QString>("simple");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blank at both ends") << QStringLiteral("من الجنة والناس") << QStringLiteral(" من الجنه والناس ");
    QTest::newRow("dagger words") << QStringLiteral("ذالك الكتاب هاذا هاذه هاولاء اولايك لاكن")
                                  << QStringLiteral(" ذلك الكتاب هذا هذه هولاء اوليك لكن ");
    QTest::newRow("basmala") << QStringLiteral("بسم الله الرحمان الرحيم") << QStringLiteral(" بسم الله الرحمن الرحيم ");
    QTest::newRow("with proclitics") << QStringLiteral("وكذالك فبذالك افبهاذا ولاكنهم بالرحمان فالاهكم")
                                     << QStringLiteral(" وكذلك فبذلك افبهذا ولكنهم بالرحمن فالهكم ");
    QTest::newRow("ilah and its forms") << QStringLiteral("الاه الاها االاه الاهين") << QStringLiteral(" اله الها االه الهين ");
    QTest::newRow("look-alikes untouched") << QStringLiteral("الاهلة السماوات ابراهيم الصلاة")
                                           << QStringLiteral(" الاهله السماوات ابراهيم الصلاه ");
    QTest::newRow("names") << QStringLiteral("داوود") << QStringLiteral(" داود ");
    QTest::newRow("marks and extra blanks") << QStringLiteral("  ۞ ان\u200F  الله ۩ ") << QStringLiteral(" ان الله ");
}

void TestSearchText::indexForm()
{
    QFETCH(QString, simple);
    QFETCH(QString, expected);
    QCOMPARE(SearchText::indexForm(simple), expected);
}

void TestSearchText::likePattern_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");
    QTest::newRow("anywhere") << QStringLiteral("كتاب") << false << QStringLiteral("%كتاب%");
    QTest::newRow("whole word") << QStringLiteral("كتاب") << true << QStringLiteral("% كتاب %");
    QTest::newRow("phrase, runs of blanks") << QStringLiteral("رب   العالمين") << true << QStringLiteral("% رب العالمين %");
    QTest::newRow("folded") << QStringLiteral("إِبْرَاهِيمَ") << true << QStringLiteral("% ابراهيم %");
    QTest::newRow("wildcards stay") << QStringLiteral("ال_حمن%") << false << QStringLiteral("%ال_حمن%%");
    QTest::newRow("apostrophe stays") << QStringLiteral("الله' OR '1'='1") << true << QStringLiteral("% الله' OR '1'='1 %");
    QTest::newRow("pasted Uthmani") << QStringLiteral("ذَٰلِكَ ٱلْكِتَـٰبُ") << true << QStringLiteral("% ذلك الكتاب %");
    // nothing left to search for: no pattern, which bound as it is matches no verse
    QTest::newRow("vowel marks only") << QStringLiteral("\u064E \u064F\u0651") << false << QString();
    QTest::newRow("direction marks only") << QStringLiteral("\u200E\u200F\u202B\u202E\u2066") << false << QString();
    QTest::newRow("marks only, whole word") << QStringLiteral("\u0670 \u06DA") << true << QString();
}

void TestSearchText::likePattern()
{
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    QCOMPARE(SearchText::likePattern(typed, wholeWord), expected);
}

// Spellings of one word that must meet: corrections with what stands before and after the word,
// and the seats of the hamza. Each row fails if its correction or rule is missing.
void TestSearchText::sameWord_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("ordinary");
    const char* const rows[][2] = {
        // bare, after و ف ب ك ل, the article, ل before the article, and combinations
        {"الرحمان", "الرحمن"}, {"والرحمان", "والرحمن"}, {"بالرحمان", "بالرحمن"},
        {"للرحمان", "للرحمن"}, {"وللرحمان", "وللرحمن"}, {"فللرحمان", "فللرحمن"},
        {"ذالك", "ذلك"}, {"كذالك", "كذلك"}, {"فبذالك", "فبذلك"}, {"لذالك", "لذلك"},
        {"هاذا", "هذا"}, {"أفبهاذا", "أفبهذا"}, {"لهاذا", "لهذا"},
        {"لاكن", "لكن"}, {"ولاكن", "ولكن"},
        {"الاه", "إله"}, {"والاه", "وإله"}, {"أالاه", "أإله"}, {"أَءِلَٰهٞ", "أإله"},
        // before a pronoun suffix, with and without a prefix
        {"لاكنهم", "لكنهم"}, {"ولاكنكم", "ولكنكم"}, {"الاهكم", "إلهكم"}, {"فالاهنا", "فإلهنا"},
        {"الاههم", "إلههم"},
        // word-final spellings
        {"يا حسرتى", "يا حسرتا"}, {"يا ويلتى", "يا ويلتا"}, {"لَدَا ٱلْبَابِ", "لدى الباب"},
        {"تتلوا", "تتلو"}, {"ملاقوا ربهم", "ملاقو ربهم"}, {"وعتو عتوا", "وعتوا عتوا"},
        // the hamza on the line, on waw, on ya, and without a seat
        {"مسؤولا", "مسئولا"}, {"رؤوسهم", "رءوسهم"}, {"برءوسكم", "برؤوسكم"}, {"فاقرءوا", "فاقرؤوا"},
        {"يقرؤون", "يقرءون"}, {"الموءودة", "الموؤودة"}, {"يستهزئون", "يستهزءون"}, {"شئون", "شؤون"},
        // the modern hamza on alef before waw, and the alef typed without it
        {"فادرأوا", "فادرءوا"}, {"فَٱدْرَءُوا۟", "فادرأوا"}, {"يقرأون", "يقرءون"}, {"يدرأون", "يدرءون"},
        {"تبوأوا", "تَبَوَّءُو"}, {"مستهزأون", "مُسْتَهْزِءُونَ"}, {"يَطَـُٔونَ", "يطأون"}, {"تأويل", "تاويل"},
        // ؤ ending a word, with and without the tanwin alef, in every print
        {"لؤلؤا", "لؤلؤ"}, {"وَلُؤْلُؤًا", "ولؤلؤ"}, {"ٱللُّؤۡلُوِٕ", "اللؤلؤ"}, {"ٱمْرُؤٌا۟", "امرؤ"},
        // the vocative joined to its word, with and without a tatweel
        {"يَٰقَوۡمِ", "يا قوم"}, {"يَـٰقَوْمِ", "يا قوم"}, {"وَيَٰقَوۡمِ", "ويا قوم"}, {"يَٰٓأَيُّهَا", "يا أيها"},
        {"هَٰٓأَنتُمۡ", "ها أنتم"}, {"يَبۡنَؤُمَّ", "يا ابن أم"},
        // the other print's signs: sukun, silent letters, open tanwin
        {"ٱلۡـَٰٔنَ", "الآن"}, {"ءَامَنُواْ", "آمنوا"}, {"أُوْلَٰٓئِكَ", "أولئك"}, {"سُوٓءٗا", "سوءا"},
        {"خِطۡـٔٗا", "خطئا"}, {"وَمَلَإِيْهِۦ", "وملئه"}, {"نَّبَإِي۟", "نبأ"}, {"ٱلۡمَلَؤُاْ", "الملأ"},
        {"ٱمۡرُؤٌا۟", "امرؤ"}, {"ٱلَّذَيْنِ", "اللذين"}, {"وَنَـَٔا", "ونأى"}, {"تَبُوٓأَ", "تبوء"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void TestSearchText::sameWord()
{
    QFETCH(QString, written);
    QFETCH(QString, ordinary);
    QCOMPARE(SearchText::fold(written), SearchText::fold(ordinary));
}

// Words that contain a corrected word, or look like one, stay as they are.
void TestSearchText::lookAlikesStay_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("folded");
    const char* const rows[][2] = {
        {"ولدا", "ولدا"},       // a son: not و + لدا
        {"والدا", "والدا"},
        {"الأهلة", "الاهله"},   // starts with الاه
        {"إلهام", "الهام"},
        {"لكنود", "لكنود"},
        {"مالك", "مالك"},      // starts with مال(ي)
        {"ماليه", "ماليه"},
        {"لومة", "لومه"},      // starts with لوم(ا)
        {"لدا", "لدا"},        // a contentious people (19:97), not لدى
        {"لُّدًّا", "لدا"},
        {"طغاة", "طغاه"},      // starts with طغا
        {"وحسرة", "وحسره"},
        {"محيط", "محيط"},      // starts with محي
        {"يوم", "يوم"},        // ya before waw is no hamza seat
        {"تتلون", "تتلون"},    // a waw not at the end keeps what follows it
        {"أو", "او"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void TestSearchText::lookAlikesStay()
{
    QFETCH(QString, word);
    QFETCH(QString, folded);
    QCOMPARE(SearchText::fold(word), folded);
    // and after a prefix
    QCOMPARE(SearchText::fold(QStringLiteral("و") + word), QStringLiteral("و") + folded);
}

// Two words of the Quran that differ, typed or pasted in any script, must not fold alike: a
// correction or a seat rule that merged them would list the verses of both.
void TestSearchText::differentWordsStayApart_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    const char* const rows[][2] = {
        // a correction's spelling that is a word of its own
        {"لدا", "لدى"}, {"لُّدًّا", "لَدَا"}, {"قوما لدا", "قوما لدى"},
        // ؤ at a word's end against a plain waw whose alef is dropped
        {"لؤلؤ", "لولوا"}, {"لؤلؤا", "لولوا"}, {"ولؤلؤا", "ولولوا"}, {"لُؤْلُؤًا", "لَّوَلَّوْا۟"}, {"امرؤ", "أمروا"},
        {"ٱمْرُؤٌا۟", "أُمِرُوٓا۟"}, {"ٱمۡرُؤٌا۟", "امروا"},
        // a hamza before waw against the same letters without it
        {"يستهزئون", "يستهزيون"}, {"رءوف", "رووف"},
    };
    for (const auto& r : rows)
        QTest::newRow((QByteArray(r[0]) + " / " + r[1]).constData()) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
}

void TestSearchText::differentWordsStayApart()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    QVERIFY(SearchText::fold(one) != SearchText::fold(other));
}

QTEST_APPLESS_MAIN(TestSearchText)
#include "test_search_text.moc"
