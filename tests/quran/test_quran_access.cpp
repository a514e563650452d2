// The searcher's windows as a screen reader walks them: roles, Arabic names, the values its
// labels and boxes show, captions tied to inputs, and Tab in reading order.
#include "quran/Form1.h"
#include "quran/Form2.h"
#include "quran/Form4.h"
#include "quran/Form5.h"
#include "tests/common/AccessibleWalk.h"

#include "common/AppSetup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

using namespace quran;

// Lets QTest carry a factory in each data row, so each row builds its own window inside the test
// function rather than in walk_data.
Q_DECLARE_METATYPE(std::function<QWidget*()>)

namespace {

// The folder of the built program, given by the build as QURAN_APP_DIR; each Form1 builds its
// database connection from it.
const QString kAppDir = QStringLiteral(QURAN_APP_DIR);

// Returns a new Form1 that has run one search for text with the alone option checked; the caller
// owns it and must delete it.
Form1* searched(const QString& text)
{
    auto* w = new Form1(kAppDir);
    w->setListingEventIntervalMs(0);
    w->searcht->setText(text);
    w->alone->setChecked(true);
    w->search_Click();
    return w;
}

Form1* suraListed(int sura)
{
    auto* w = new Form1(kAppDir);
    w->setListingEventIntervalMs(0);
    // Sura numbers start at 1 and the box starts at 0, so sura 112 is index 111; the click handler
    // takes the index as its argument, so both are set.
    w->searchname->setCurrentIndex(sura - 1);
    w->searchname_Click(sura - 1);
    return w;
}

} // namespace

class TestQuranAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walk_data();
    void walk();
    void valuesReachTheReader_data();
    void valuesReachTheReader();
    void countFollowsEachListing();
};

void TestQuranAccess::initTestCase()
{
    suite::installFontSubstitutes();
    suite::setProgramTitle(QStringLiteral("Quran"));
    a11y::activate();
    // Points the update window at an inline data: URL, so its fetch reads no remote address.
    Form4::setUpdateUrl(QUrl(QStringLiteral("data:text/plain;charset=utf-8,%D9%84%D8%A7%20%D8%AC%D8%AF%D9%8A%D8%AF")));
}

void TestQuranAccess::walk_data()
{
    // Each row pairs a window factory with the names of controls that may have no caption.
    QTest::addColumn<std::function<QWidget*()>>("make");
    QTest::addColumn<QStringList>("uncaptioned");
    // The sura box has no caption on screen: its prompt is its description.
    const QStringList main{QStringLiteral("اختر إسم السورة")};
    QTest::newRow("main, empty") << std::function<QWidget*()>([] { return new Form1(kAppDir); }) << main;
    QTest::newRow("main, search") << std::function<QWidget*()>([] { return searched(QStringLiteral("الرحمن")); }) << main;
    QTest::newRow("main, sura") << std::function<QWidget*()>([] { return suraListed(112); }) << main;
    // The composed text and the update text are their windows' whole content, named by the window.
    QTest::newRow("compose") << std::function<QWidget*()>([] {
        Form1* main = suraListed(112);
        auto* d = new Form5(main);
        // The test owns only the dialog; once the dialog is deleted, the main window it was built
        // on is deleted on the next pass of the event loop.
        QObject::connect(d, &QObject::destroyed, main, &QObject::deleteLater);
        return d;
    }) << QStringList{QStringLiteral("النص")};
    // No exceptions here: every control in these windows must have a caption.
    QTest::newRow("about") << std::function<QWidget*()>([] { return new Form2; }) << QStringList();
    QTest::newRow("notes") << std::function<QWidget*()>([] { return new Form3; }) << QStringList();
    QTest::newRow("update") << std::function<QWidget*()>([] { return new Form4; })
                            << QStringList{QStringLiteral("نص التحديث")};
}

void TestQuranAccess::walk()
{
    QFETCH(std::function<QWidget*()>, make);
    QFETCH(QStringList, uncaptioned);
    // Owns the window, so it is deleted even when a check fails and the function returns early.
    std::unique_ptr<QWidget> w(make());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The update window fetches its text when shown; the walk waits until fetching ends, so it
    // reads the text that stays.
    if (auto* u = qobject_cast<Form4*>(w.get())) QTRY_VERIFY(!u->isFetching());
    a11y::Rules rules;
    rules.uncaptioned = uncaptioned;
    QVERIFY(a11y::passes(w.get(), rules));
}

void TestQuranAccess::valuesReachTheReader_data()
{
    QTest::addColumn<int>("sura");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("verses");
    // Each row gives a sura number, its class as the window shows it, and its verse count.
    QTest::newRow("al-ikhlas") << 112 << QStringLiteral("مكية") << QStringLiteral("4");
    QTest::newRow("al-baqara") << 2 << QStringLiteral("مدنية") << QStringLiteral("286");
}

// The count, the class and the verse count: each read with its caption and its current value.
void TestQuranAccess::valuesReachTheReader()
{
    QFETCH(int, sura);
    QFETCH(QString, type);
    QFETCH(QString, verses);
    // Listing a whole sura lists one row per verse, so the result count equals the verse count,
    // for example 4 for sura 112.
    std::unique_ptr<Form1> w(suraListed(sura));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const a11y::Node count = a11y::nodeOf(w.get(), w->score);
    QCOMPARE(count.name, QStringLiteral("عدد النتائج: %1").arg(verses));
    QCOMPARE(count.value, verses);
    const a11y::Node kind = a11y::nodeOf(w.get(), w->typetext);
    QCOMPARE(kind.value, type);
    // labelledBy holds the captions tied to the control, so each value is read with exactly its
    // caption.
    QCOMPARE(kind.labelledBy, QStringList{QStringLiteral("التصنيف :")});
    const a11y::Node total = a11y::nodeOf(w.get(), w->soraayanum);
    QCOMPARE(total.value, verses);
    QCOMPARE(total.labelledBy, QStringList{QStringLiteral("عدد آيات السورة :")});
}

// Each new listing changes the count under the reader; the name follows it.
void TestQuranAccess::countFollowsEachListing()
{
    std::unique_ptr<Form1> w(new Form1(kAppDir));
    w->setListingEventIntervalMs(0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(w->score);
    // Before any listing, the count reads zero.
    QCOMPARE(count->text(QAccessible::Name), QStringLiteral("عدد النتائج: 0"));
    // After each click, the expected count is read from the list, whatever the word finds.
    for (const QString& word : {QStringLiteral("الرحمن"), QStringLiteral("موسى"), QStringLiteral("لالالا")}) {
        w->searcht->setText(word);
        w->search_Click();
        QCOMPARE(count->text(QAccessible::Name), QStringLiteral("عدد النتائج: %1").arg(w->suraayaalist->count()));
        QCOMPARE(count->text(QAccessible::Value), QString::number(w->suraayaalist->count()));
    }
    // Index 0 is the first sura, whose seven verses are listed.
    w->searchname_Click(0);
    QCOMPARE(count->text(QAccessible::Name), QStringLiteral("عدد النتائج: 7"));
}

QTEST_MAIN(TestQuranAccess)
#include "test_quran_access.moc"
