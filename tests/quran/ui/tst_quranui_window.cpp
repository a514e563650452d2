// The searcher's main window against the built Quran database: listing, search, sura browsing,
// verse view, composing and copying.
#include "quran/Form1.h"
#include "quran/Form5.h"
#include "quran/SearchText.h"
#include "tests/common/QuranData.h"

#include "common/AppSetup.h"
#include "common/MsgBox.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QAccessible>
#include <QtTest>

using quran::Form1;
using quran::Form5;

namespace {

// Form1 is built from this directory in every test, and allRows reads the same quran.qu, so the
// window and the expected results always come from one database file.
const QString kAppDir = QStringLiteral(QURAN_APP_DIR);
// The compose window shows this text until it has finished composing; whenComposed waits for it to
// change, and the trailing newline is part of what must match.
const QString kWait = QStringLiteral("يرجى الإنتظار ...\n");

// One verse as the scan sees it: its sura and aya numbers and its search form from AyaaIndex,
// which expectedHits matches against.
struct Row {
    int sura, aya;
    QString index;
};

// Every row of the database, read apart from the program.
const QList<Row>& allRows()
{
    // A function-local static is filled once, on the first call in initTestCase, and later tests
    // reuse it; if the file does not open, the list stays empty and initTestCase's count of 6236
    // fails.
    static const QList<Row> rows = [] {
        QList<Row> out;
        {
            // The inner braces end db's life before removeDatabase, because Qt warns about
            // removing a connection that is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scan"));
            db.setDatabaseName(kAppDir + QStringLiteral("/quran.qu"));
            // The scan is opened read-only, so the check can never write to the database it
            // checks.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                // ORDER BY ID puts the rows in book order, and every expected listing built from
                // them keeps that order.
                q.exec(QStringLiteral("SELECT soraano, ayaano, AyaaIndex FROM Ayat ORDER BY ID"));
                while (q.next()) out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("scan"));
        return out;
    }();
    return rows;
}

// The verses a typed text should find, by a plain scan: LIKE's "%" and "_" turned into a
// regular expression over the search form.
QList<QPair<int, int>> expectedHits(const QString& typed, bool wholeWord)
{
    // The regular expression starts from SearchText::likePattern, so this scan checks which rows
    // match the pattern, not how the typed text is folded.
    const QString pattern = SearchText::likePattern(typed, wholeWord);
    QString re;
    // Each "%" becomes ".*", each "_" becomes ".", and everything else is escaped; so "%مح_د%"
    // becomes any run, the letters مح, one character, د, then any run. A backslash stays a plain
    // character, as in LIKE without ESCAPE.
    for (QChar c : pattern) {
        if (c == QLatin1Char('%')) re += QStringLiteral(".*");
        else if (c == QLatin1Char('_')) re += QLatin1Char('.');
        else re += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the whole search form match, as LIKE does, so only the leading and trailing
    // "%" let the text sit anywhere; DotMatchesEverything lets the wildcards cross line breaks
    // too.
    const QRegularExpression rx(QRegularExpression::anchoredPattern(re),
                                QRegularExpression::DotMatchesEverythingOption);
    QList<QPair<int, int>> hits;
    // Rows are visited in ID order, so the hits come out in book order, the order the window's
    // listing is compared in.
    for (const Row& r : allRows())
        if (rx.match(r.index).hasMatch()) hits.append({r.sura, r.aya});
    return hits;
}

// The listing text of a verse: compairlist is indexed from 0 for sura 1, so sura 1, aya 7 gives
// "الفاتحة : 7", which suraFromBox checks.
QString entry(const Form1& w, int sura, int aya) { return w.compairlist[sura - 1] + QStringLiteral(" : ") + QString::number(aya); }

// What Text1 should show for a verse: its text from QuranData, read apart from the window, then
// its entry, each in parentheses, with a blank before the last ")".
QString verseView(const Form1& w, int sura, int aya)
{
    return QStringLiteral("(") + QuranData::instance().verse(sura, aya) + QStringLiteral(") (") + entry(w, sura, aya)
        + QStringLiteral(" )");
}

// The texts of the list widget's rows, in row order, for comparison with an expected list.
QStringList entries(const Form1& w)
{
    QStringList out;
    for (int i = 0; i < w.suraayaalist->count(); ++i) out << w.suraayaalist->item(i)->text();
    return out;
}

// The four lists agree with each other and with the count.
void checkInStep(const Form1& w)
{
    // The row count is taken from the widget; ayaalist, ayaanolist and soraanolist are read by
    // row, so any of them left behind after a listing changes shows up here.
    const int n = w.suraayaalist->count();
    QCOMPARE(w.ayaalist.size(), n);
    QCOMPARE(w.ayaanolist.size(), n);
    QCOMPARE(w.soraanolist.size(), n);
    QCOMPARE(w.score->text(), QString::number(n));
}

// The search handler is called directly; enterSearches covers reaching the search through Return,
// Enter and the button.
void search(Form1& w, const QString& text, bool wholeWord)
{
    w.searcht->setText(text);
    (wholeWord ? w.alone : w.withother)->setChecked(true);
    w.search_Click();
}

void listSura(Form1& w, int sura)
{
    // setCurrentIndex does not emit activated, which only user choice sends, so the signal is
    // emitted by hand with the same 0-based index.
    w.searchname->setCurrentIndex(sura - 1);
    Q_EMIT w.searchname->activated(sura - 1);
}

// Runs fn once the compose window is up and has finished composing, then closes it.
void whenComposed(std::function<void(Form5*)> fn, bool* seen)
{
    // A zero timer runs at the next event processing. If no compose window is modal by then, seen
    // stays false, which composeRefusedAfterSearch relies on.
    QTimer::singleShot(0, [fn, seen] {
        auto* f = qobject_cast<Form5*>(QApplication::activeModalWidget());
        if (!f) return;
        // The check polls events for up to 10 s. If it fails, it returns from the lambda before
        // seen is set, so the caller's check on opened fails as well.
        QTRY_VERIFY_WITH_TIMEOUT(f->Text2->toPlainText() != kWait, 10000);
        *seen = true;
        fn(f);
        // The caller reads its results right after openfull_Click, only through fn's captures and
        // seen.
        f->close();
    });
}

} // namespace

// Each test builds its own Form1, so no listing, option or fromsearch state passes from one test
// to the next.
class TestQuranWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startState();
    void accessibleNames();
    void suraFromBox_data();
    void suraFromBox();
    void searchFindsVersesInBookOrder_data();
    void searchFindsVersesInBookOrder();
    void typedTextCannotChangeQuery();
    void blankSearchDoesNothing_data();
    void blankSearchDoesNothing();
    void searchTrimsTheBox();
    void noRowsLeavesTheView();
    void enterSearches();
    void doubleClickListsTheWholeSura();
    void arrowKeysShowEachVerse();
    void everyListedVerseIsTheQuranText();
    void secondSearchReplacesLongListing();
    void composeRefusedAfterSearch();
    void composeAfterSura_data();
    void composeAfterSura();
    void composeBeforeAnyListingIsEmpty();
    void copyPutsTheVerseViewOnTheClipboard();
    void missingDatabaseGivesEmptyListing();
};

void TestQuranWindow::initTestCase()
{
    // Font substitutes and the program title are set before any window is built.
    suite::installFontSubstitutes();
    suite::setProgramTitle(QStringLiteral("Quran"));
    QVERIFY2(QFile::exists(kAppDir + QStringLiteral("/quran.qu")), "the Quran database has not been built");
    QVERIFY(QuranData::instance().isLoaded());
    // 6236 rows in the database; the "%" search and everyListedVerseIsTheQuranText expect every
    // one of them listed.
    QCOMPARE(allRows().size(), 6236);
}

void TestQuranWindow::startState()
{
    Form1 w(kAppDir);
    QCOMPARE(w.windowTitle(), QStringLiteral(" Versefind"));
    const QList<QAction*> menu = w.menuBar()->actions();
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu[0]->text(), QStringLiteral("عن البرنامج"));
    QCOMPARE(menu[1]->text(), QStringLiteral("تحديث"));
    QVERIFY(!menu[0]->menu() && !menu[1]->menu());
    QCOMPARE(w.score->text(), QStringLiteral("0"));
    QVERIFY(!w.fromsearch);
    QVERIFY(w.alone->isChecked());
    QCOMPARE(w.Frame1->title(), QStringLiteral("   خيارات البحث   "));
    QCOMPARE(w.searchname->currentText(), QStringLiteral("اختر إسم السورة"));
    QCOMPARE(w.searchname->count(), 114);
    QVERIFY(w.Text1->isReadOnly() && w.typetext->isReadOnly() && w.soraayanum->isReadOnly());
    QVERIFY(w.suraayaalist->count() == 0 && w.soranumview.isEmpty());
    // Twips are 1/15 pixel at 96 dpi, so 6570 / 15 = 438 and 4395 / 15 = 293.
    QCOMPARE(w.centralWidget()->size(), QSize(438, 293)); // 6570 x 4395 twips
}

void TestQuranWindow::accessibleNames()
{
    Form1 w(kAppDir);
    const QList<QWidget*> controls = w.centralWidget()->findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* c : controls) {
        // Only visible, direct children of the central widget are counted; controls nested deeper,
        // such as the options inside Frame1, are skipped, which is why alone and withother are
        // checked on their own at the end.
        if (c->isHidden() || c->parentWidget() != w.centralWidget()) continue;
        // The name a reader gets, which for a value label includes its value.
        const QString name = QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name);
        // Each name must hold at least one character from the Arabic block, U+0600 to U+06FF.
        QVERIFY2(name.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(name));
        ++checked;
    }
    // A lower bound on the count, so the loop cannot pass by finding no controls at all.
    QVERIFY(checked >= 17);
    QVERIFY(!w.alone->accessibleName().isEmpty() && !w.withother->accessibleName().isEmpty());
}

void TestQuranWindow::suraFromBox_data()
{
    QTest::addColumn<int>("sura");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    // Each row gives a sura number, its type as typetext shows it, and its aya count.
    QTest::newRow("الفاتحة") << 1 << QStringLiteral("مكية") << 7;
    QTest::newRow("البقرة") << 2 << QStringLiteral("مدنية") << 286;
    QTest::newRow("الصافات") << 37 << QStringLiteral("مكية") << 182;
    QTest::newRow("الحج") << 22 << QStringLiteral("مدنية") << 78;
    QTest::newRow("الناس") << 114 << QStringLiteral("مكية") << 6;
}

void TestQuranWindow::suraFromBox()
{
    QFETCH(int, sura);
    QFETCH(QString, type);
    QFETCH(int, count);
    Form1 w(kAppDir);
    // A search runs first, so the test also shows that listing a sura clears fromsearch and
    // replaces the hit rows.
    search(w, QStringLiteral("رحم"), false); // a search first: the sura replaces it
    QVERIFY(w.fromsearch);
    listSura(w, sura);
    QStringList expected;
    for (int aya = 1; aya <= count; ++aya) expected << entry(w, sura, aya);
    QCOMPARE(entries(w), expected);
    checkInStep(w);
    QCOMPARE(w.score->text(), QString::number(count));
    QVERIFY(!w.fromsearch);
    QCOMPARE(w.suraayaalist->currentRow(), 0);
    QCOMPARE(w.Text1->toPlainText(), verseView(w, sura, 1));
    QCOMPARE(w.typetext->text(), type);
    QCOMPARE(w.soraayanum->text(), QString::number(count));
    QCOMPARE(w.soranumview, QString::number(sura));
    if (sura == 1) {
        QCOMPARE(entries(w).first(), QStringLiteral("الفاتحة : 1"));
        QCOMPARE(entries(w).last(), QStringLiteral("الفاتحة : 7"));
    }
}

void TestQuranWindow::searchFindsVersesInBookOrder_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeWord");
    QTest::newRow("word, whole") << QStringLiteral("الرحمن") << true;
    QTest::newRow("word, anywhere") << QStringLiteral("الرحمن") << false;
    QTest::newRow("part of words") << QStringLiteral("رحم") << false;
    QTest::newRow("phrase") << QStringLiteral("الرحمن الرحيم") << true;
    QTest::newRow("typed with marks") << QStringLiteral("إِبْرَاهِيمَ") << true;
    QTest::newRow("percent wildcard") << QStringLiteral("يا%الذين") << false;
    QTest::newRow("underscore wildcard") << QStringLiteral("مح_د") << false;
    // Typed "%" stays a wildcard, so the pattern matches every search form, and the score must
    // read 6236.
    QTest::newRow("one letter, every verse") << QStringLiteral("%") << false;
}

void TestQuranWindow::searchFindsVersesInBookOrder()
{
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    Form1 w(kAppDir);
    search(w, typed, wholeWord);
    const QList<QPair<int, int>> expected = expectedHits(typed, wholeWord);
    // An empty expected list would let an empty listing pass, so each typed text must find
    // something.
    QVERIFY(!expected.isEmpty());
    QStringList expectedEntries;
    for (const auto& h : expected) expectedEntries << entry(w, h.first, h.second);
    QCOMPARE(entries(w), expectedEntries);
    checkInStep(w);
    QVERIFY(w.fromsearch);
    QCOMPARE(w.suraayaalist->currentRow(), 0);
    QCOMPARE(w.Text1->toPlainText(), verseView(w, expected[0].first, expected[0].second));
    QCOMPARE(w.soranumview, QString::number(expected[0].first));
    if (typed == QLatin1String("%")) QCOMPARE(w.score->text(), QStringLiteral("6236"));
}

void TestQuranWindow::typedTextCannotChangeQuery()
{
    Form1 w(kAppDir);
    for (const QString& typed : {QStringLiteral("'"), QStringLiteral("' OR '1'='1"), QStringLiteral("x%' OR 1=1 --"),
                                 QStringLiteral("'); DROP TABLE Ayat; --")}) {
        // A sura is listed before each search, so the test also shows that a search with no rows
        // leaves the first verse's view in place.
        listSura(w, 1);
        search(w, typed, false);
        QCOMPARE(w.suraayaalist->count(), 0);
        QCOMPARE(w.score->text(), QStringLiteral("0"));
        QVERIFY(w.fromsearch);
        QCOMPARE(w.Text1->toPlainText(), verseView(w, 1, 1)); // the view stays
    }
    // A normal search afterwards still finds its verses, so the Ayat table and its rows were not
    // touched.
    search(w, QStringLiteral("الرحمن"), true); // the table is still there
    QCOMPARE(w.suraayaalist->count(), expectedHits(QStringLiteral("الرحمن"), true).size());
}

void TestQuranWindow::blankSearchDoesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("    ");
}

void TestQuranWindow::blankSearchDoesNothing()
{
    QFETCH(QString, typed);
    Form1 w(kAppDir);
    // Sura 112 has 4 verses. The blank search must empty the box but leave the listing, the
    // selected row 2, the score and fromsearch as they were.
    listSura(w, 112);
    w.suraayaalist->setCurrentRow(2);
    const QString view = w.Text1->toPlainText();
    search(w, typed, false);
    QCOMPARE(w.searcht->text(), QString());
    QCOMPARE(w.suraayaalist->count(), 4);
    QCOMPARE(w.suraayaalist->currentRow(), 2);
    QCOMPARE(w.score->text(), QStringLiteral("4"));
    QCOMPARE(w.Text1->toPlainText(), view);
    QVERIFY(!w.fromsearch);
}

void TestQuranWindow::searchTrimsTheBox()
{
    Form1 w(kAppDir);
    search(w, QStringLiteral("  الرحمن الرحيم  "), true);
    QCOMPARE(w.searcht->text(), QStringLiteral("الرحمن الرحيم"));
    QCOMPARE(w.suraayaalist->count(), expectedHits(QStringLiteral("الرحمن الرحيم"), true).size());
}

void TestQuranWindow::noRowsLeavesTheView()
{
    Form1 w(kAppDir);
    // Sura 9 is madani with 129 verses. A search without rows clears the list, yet the view, type,
    // aya count and soranumview keep the sura's values while fromsearch turns on.
    listSura(w, 9);
    w.suraayaalist->setCurrentRow(4);
    const QString view = w.Text1->toPlainText();
    search(w, QStringLiteral("زززز"), false);
    QCOMPARE(w.suraayaalist->count(), 0);
    checkInStep(w);
    QCOMPARE(w.Text1->toPlainText(), view);
    QCOMPARE(w.typetext->text(), QStringLiteral("مدنية"));
    QCOMPARE(w.soraayanum->text(), QStringLiteral("129"));
    QCOMPARE(w.soranumview, QStringLiteral("9"));
    QVERIFY(w.fromsearch);
}

void TestQuranWindow::enterSearches()
{
    // Whole-word hits, because alone is checked at start (startState), and Enter on withother does
    // not check it.
    const int hits = expectedHits(QStringLiteral("موسى"), true).size();
    {
        Form1 w(kAppDir);
        w.searcht->setText(QStringLiteral("موسى"));
        QTest::keyClick(w.searcht, Qt::Key_Return);
        QCOMPARE(w.suraayaalist->count(), hits);
        QVERIFY(w.fromsearch);
    }
    for (bool onAlone : {true, false}) {
        Form1 w(kAppDir);
        w.searcht->setText(QStringLiteral("موسى"));
        QTest::keyClick(onAlone ? w.alone : w.withother, Qt::Key_Enter);
        QCOMPARE(w.suraayaalist->count(), hits); // the option's own state is not changed by Enter
        QVERIFY(w.alone->isChecked());
    }
    {
        // The window itself, with none of its controls focused (it is not even shown).
        Form1 w(kAppDir);
        w.searcht->setText(QStringLiteral("موسى"));
        // The window is never shown, so no widget has focus, and Return goes to the window itself.
        QVERIFY(!QApplication::focusWidget());
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(w.suraayaalist->count(), hits);
    }
    {
        // The same search by the button.
        Form1 w(kAppDir);
        w.searcht->setText(QStringLiteral("موسى"));
        QTest::mouseClick(w.search, Qt::LeftButton);
        QCOMPARE(w.suraayaalist->count(), hits);
    }
}

void TestQuranWindow::doubleClickListsTheWholeSura()
{
    Form1 w(kAppDir);
    // The window is shown and exposed so that visualItemRect gives real places for the mouse
    // clicks.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    search(w, QStringLiteral("الصلاة"), true);
    // A later hit of sura 2, not the one already shown.
    const int row = w.soraanolist.indexOf(QStringLiteral("2"), w.soraanolist.indexOf(QStringLiteral("2")) + 1);
    // A positive row proves at least two hits of sura 2, since indexOf gives -1 when there is no
    // second one.
    QVERIFY(row > 0);
    QListWidgetItem* item = w.suraayaalist->item(row);
    w.suraayaalist->scrollToItem(item);
    const QPoint at = w.suraayaalist->visualItemRect(item).center();
    // The single click selects the hit and shows its verse, setting soranumview; the double click
    // then replaces the hits with the whole sura.
    QTest::mouseClick(w.suraayaalist->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.soranumview, QStringLiteral("2"));
    QTest::mouseDClick(w.suraayaalist->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.suraayaalist->count(), 286);
    checkInStep(w);
    for (int aya = 1; aya <= 286; ++aya) QCOMPARE(w.suraayaalist->item(aya - 1)->text(), entry(w, 2, aya));
    QVERIFY(!w.fromsearch);
    QCOMPARE(w.Text1->toPlainText(), verseView(w, 2, 1));
    QCOMPARE(w.typetext->text(), QStringLiteral("مدنية"));
}

void TestQuranWindow::arrowKeysShowEachVerse()
{
    Form1 w(kAppDir);
    listSura(w, 1);
    w.suraayaalist->setFocus();
    // Row 0 is aya 1, so each Down shows the next aya up to 7, and one Up goes back to 6.
    for (int aya = 2; aya <= 7; ++aya) {
        QTest::keyClick(w.suraayaalist, Qt::Key_Down);
        QCOMPARE(w.Text1->toPlainText(), verseView(w, 1, aya));
    }
    QTest::keyClick(w.suraayaalist, Qt::Key_Up);
    QCOMPARE(w.Text1->toPlainText(), verseView(w, 1, 6));
}

void TestQuranWindow::everyListedVerseIsTheQuranText()
{
    Form1 w(kAppDir);
    search(w, QStringLiteral("%"), false);
    QCOMPARE(w.suraayaalist->count(), 6236);
    const QuranData& data = QuranData::instance();
    // The parallel lists must give, for every row, the QuranData text of the sura and aya they
    // hold.
    for (int i = 0; i < w.ayaalist.size(); ++i) {
        const int sura = w.soraanolist[i].toInt(), aya = w.ayaanolist[i].toInt();
        QCOMPARE(w.ayaalist[i], data.verse(sura, aya));
        QCOMPARE(w.suraayaalist->item(i)->text(), entry(w, sura, aya));
    }
    // Row 7 is sura 2, aya 1, because sura 1 has seven verses; 0 and 6235 are the first and last
    // rows.
    for (int i : {0, 7, 261, 3000, 6235}) { // the view shows the same text
        w.suraayaalist->setCurrentRow(i);
        QCOMPARE(w.Text1->toPlainText(),
                 verseView(w, w.soraanolist[i].toInt(), w.ayaanolist[i].toInt()));
    }
}

void TestQuranWindow::secondSearchReplacesLongListing()
{
    Form1 w(kAppDir);
    // With no interval, events run after each listed row, so the zero timer below fires while the
    // first search is still listing.
    w.setListingEventIntervalMs(0); // handle events after every row
    int rowsWhenSecondStarted = -1;
    QTimer::singleShot(0, &w, [&] {
        rowsWhenSecondStarted = w.suraayaalist->count();
        search(w, QStringLiteral("موسى"), true);
    });
    search(w, QStringLiteral("ا"), false); // nearly every verse
    // A count strictly between 0 and 6000 shows the second search began in the middle of the first
    // listing.
    QVERIFY2(rowsWhenSecondStarted > 0 && rowsWhenSecondStarted < 6000, "the second search did not run during the first");
    const QList<QPair<int, int>> expected = expectedHits(QStringLiteral("موسى"), true);
    // Only the second search's rows remain; none of the first search's partial listing is left.
    QCOMPARE(w.suraayaalist->count(), expected.size());
    checkInStep(w);
    QCOMPARE(w.suraayaalist->item(0)->text(), entry(w, expected[0].first, expected[0].second));
    QCOMPARE(w.Text1->toPlainText(), verseView(w, expected[0].first, expected[0].second));
    QCOMPARE(w.searcht->text(), QStringLiteral("موسى"));
}

void TestQuranWindow::composeRefusedAfterSearch()
{
    // One search with hits and one without: compose is refused once a search was the last listing,
    // however many rows it gave.
    for (const QString& typed : {QStringLiteral("الرحمن"), QStringLiteral("زززز")}) {
        Form1 w(kAppDir);
        listSura(w, 1);
        search(w, typed, true);
        suite::MsgBoxRecorder boxes;
        bool opened = false;
        whenComposed([](Form5*) {}, &opened);
        w.openfull_Click();
        // Processing events lets whenComposed's timer fire; with no compose window up, opened
        // stays false.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(int(boxes.shown().size()), 1);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("إن نتائج البحث ليست لسورة واحدة"));
        QCOMPARE(boxes.shown()[0].title, QStringLiteral("خطأ"));
        QCOMPARE(boxes.shown()[0].buttons, int(suite::MsgOkOnly));
    }
}

void TestQuranWindow::composeAfterSura_data()
{
    QTest::addColumn<int>("sura");
    QTest::newRow("الإخلاص") << 112;
    QTest::newRow("البقرة") << 2;
}

void TestQuranWindow::composeAfterSura()
{
    QFETCH(int, sura);
    Form1 w(kAppDir);
    // A search before the sura listing shows that only the latest listing decides whether compose
    // is allowed.
    search(w, QStringLiteral("الرحمن"), true);
    listSura(w, sura);
    QString expected;
    // soraayanumlist holds each sura's verse count as text, indexed from 0 for sura 1.
    const int count = w.soraayanumlist[sura - 1].toInt();
    for (int aya = 1; aya <= count; ++aya)
        expected += QuranData::instance().verse(sura, aya) + QStringLiteral(" ( ") + QString::number(aya) + QStringLiteral(" ) ");
    suite::MsgBoxRecorder boxes;
    bool opened = false;
    QString composed, title;
    whenComposed([&](Form5* f) { composed = f->Text2->toPlainText(); title = f->windowTitle(); }, &opened);
    w.openfull_Click();
    QVERIFY(opened);
    QVERIFY(boxes.shown().empty());
    QCOMPARE(title, QStringLiteral("إنشاء النص"));
    QCOMPARE(composed, expected);
    QVERIFY(composed.endsWith(QStringLiteral(" ( ") + QString::number(count) + QStringLiteral(" ) ")));
    QVERIFY(!composed.contains(w.compairlist[sura - 1]));
}

void TestQuranWindow::composeBeforeAnyListingIsEmpty()
{
    Form1 w(kAppDir);
    Form5 f(&w);
    // Before show, the compose window holds only the waiting text; after show, with no listing, it
    // composes to empty, which QTRY waits for.
    QCOMPARE(f.Text2->toPlainText(), kWait); // until the window is up
    QVERIFY(f.Text2->isVisibleTo(&f));
    QVERIFY(!f.Text2->isReadOnly());
    f.show();
    QTRY_COMPARE(f.Text2->toPlainText(), QString());
}

void TestQuranWindow::copyPutsTheVerseViewOnTheClipboard()
{
    Form1 w(kAppDir);
    // A known text is put on the clipboard first, so copying an empty view can be seen to replace
    // it.
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));
    w.Command1_Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString()); // an empty view copies empty text
    listSura(w, 1);
    w.suraayaalist->setCurrentRow(2);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), verseView(w, 1, 3));
    QCOMPARE(QGuiApplication::clipboard()->text(), w.Text1->toPlainText());
}

void TestQuranWindow::missingDatabaseGivesEmptyListing()
{
    // An empty directory has no quran.qu, so every listing stays empty and the parallel lists
    // still agree with a count of 0.
    QTemporaryDir empty;
    Form1 w(empty.path());
    search(w, QStringLiteral("الرحمن"), true);
    QCOMPARE(w.suraayaalist->count(), 0);
    checkInStep(w);
    listSura(w, 1);
    QCOMPARE(w.suraayaalist->count(), 0);
    // The search and the sura listing must not leave a new database file behind in the directory.
    QVERIFY(!QFile::exists(empty.path() + QStringLiteral("/quran.qu"))); // nothing created in its place
}

// QTEST_MAIN builds a full QApplication, which the widgets, clipboard and accessibility checks
// need.
QTEST_MAIN(TestQuranWindow)
#include "tst_quranui_window.moc"
