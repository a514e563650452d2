// The searcher's main window against the built Quran database: listing, search, sura browsing,
// verse view, composing and copying.
#include "quran/Form1.h"
#include "quran/DatabaseCheck.h"
#include "quran/Form5.h"
#include "quran/SearchText.h"
#include "tests/common/QuranData.h"
#include "tests/common/TextInk.h"

#include "common/AppSetup.h"
#include "common/MsgBox.h"

#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QAccessible>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using quran::DatabaseCheck;
using quran::Form1;
using quran::Form5;

namespace {

// Folder of the built program, taken from the build; the database quran.qu is expected there.
const QString kAppDir = QStringLiteral(QURAN_APP_DIR);
// The text the compose window shows until its text is composed, line break included.
const QString kWait = QStringLiteral("يرجى الإنتظار ...\n");

// One verse row: sura and verse numbers and the AyaaIndex column, the form of the verse that
// searches are matched against.
struct Row {
    int sura, aya;
    QString index;
};

// Every row of the database, read apart from the program.
const QList<Row>& allRows()
{
    // Read once, on first use. A separate read-only connection named "scan" is used so the
    // program's own connection is not touched. If the open fails the list stays empty, and the
    // count check in initTestCase fails.
    static const QList<Row> rows = [] {
        QList<Row> out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scan"));
            db.setDatabaseName(kAppDir + QStringLiteral("/quran.qu"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                // ORDER BY ID gives book order, the order that listings are expected in.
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
    // Translates the LIKE pattern the program builds into a regular expression: "%" becomes ".*",
    // "_" becomes "." and every other character is escaped. For example "%ab_c%" becomes
    // ".*ab.c.*".
    const QString pattern = quran::SearchText::likePattern(typed, wholeWord);
    QString re;
    for (QChar c : pattern) {
        if (c == QLatin1Char('%')) re += QStringLiteral(".*");
        else if (c == QLatin1Char('_')) re += QLatin1Char('.');
        else re += QRegularExpression::escape(QString(c));
    }
    // Anchored, because LIKE must match the whole string. Dot matches line breaks too, since "%"
    // and "_" match any character.
    const QRegularExpression rx(QRegularExpression::anchoredPattern(re),
                                QRegularExpression::DotMatchesEverythingOption);
    QList<QPair<int, int>> hits;
    for (const Row& r : allRows())
        if (rx.match(r.index).hasMatch()) hits.append({r.sura, r.aya});
    return hits;
}

// A listing row's text: the sura's name from compairlist (index sura - 1), " : " and the verse
// number, for example "الفاتحة : 1".
QString entry(const Form1& w, int sura, int aya) { return w.compairlist[sura - 1] + QStringLiteral(" : ") + QString::number(aya); }

// The verse view's text: "(" verse ") (" row text " )". For 1:3 that is the verse, then "(الفاتحة
// : 3 )".
QString verseView(const Form1& w, int sura, int aya)
{
    return QStringLiteral("(") + QuranData::instance().verse(sura, aya) + QStringLiteral(") (") + entry(w, sura, aya)
        + QStringLiteral(" )");
}

QStringList entries(const Form1& w)
{
    QStringList out;
    for (int i = 0; i < w.suraayaalist->count(); ++i) out << w.suraayaalist->item(i)->text();
    return out;
}

// The four lists agree with each other and with the count.
void checkInStep(const Form1& w)
{
    const int n = w.suraayaalist->count();
    QCOMPARE(w.verseidlist.size(), n);
    QCOMPARE(w.ayaanolist.size(), n);
    QCOMPARE(w.soraanolist.size(), n);
    QCOMPARE(w.score->text(), QString::number(n));
}

// Calls search_Click directly, so the search has finished when this returns.
void search(Form1& w, const QString& text, bool wholeWord)
{
    w.searcht->setText(text);
    (wholeWord ? w.alone : w.withother)->setChecked(true);
    w.search_Click();
}

// setCurrentIndex alone does not emit activated, which Qt emits only for user choices, so the
// signal is emitted here by hand. The box holds the 114 suras in order, hence index sura - 1.
void listSura(Form1& w, int sura)
{
    w.searchname->setCurrentIndex(sura - 1);
    Q_EMIT w.searchname->activated(sura - 1);
}

// Runs fn once the compose window is up and has finished composing, then closes it.
void whenComposed(std::function<void(Form5*)> fn, bool* seen)
{
    QTimer::singleShot(0, [fn, seen] {
        auto* f = qobject_cast<Form5*>(QApplication::activeModalWidget());
        if (!f) return;
        QTRY_VERIFY_WITH_TIMEOUT(f->Text2->toPlainText() != kWait, 10000);
        *seen = true;
        fn(f);
        f->close();
    });
}

// Where each laid-out line of a text box ends on screen: the distance from its right and left ends
// to the right and left edges of the viewport, taken from the cursor rectangles at both ends of
// every line of every block.
struct LineGaps {
    // right is the distance from a line's right end to the viewport's right edge, and left the
    // distance from the viewport's left edge to the line's left end.
    int right, left;
};
QList<LineGaps> lineGaps(QAbstractScrollArea* box, std::function<QRect(const QTextCursor&)> cursorRect)
{
    QList<LineGaps> out;
    QTextDocument* doc = box->findChild<QTextDocument*>();
    // Plain and rich text boxes hand over their document directly; the child search serves any
    // other box.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) doc = plain->document();
    if (auto* rich = qobject_cast<QTextEdit*>(box)) doc = rich->document();
    const int width = box->viewport()->width();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Empty lines have no ends to measure.
            if (line.textLength() == 0) continue;
            QTextCursor c(b);
            c.setPosition(b.position() + line.textStart());
            const int x1 = cursorRect(c).x();
            int end = line.textStart() + line.textLength();
            // the blank a line breaks after hangs beyond the margin: measure before it
            while (end > line.textStart() + 1 && b.text().at(end - 1).isSpace()) --end;
            c.setPosition(b.position() + end);
            const int x2 = cursorRect(c).x();
            // In right-to-left text the start of a line lies further right than its end, so max
            // and min are taken whatever the direction. Width 400, start x 395, end x 120 give
            // right 5 and left 120.
            out.append({width - std::max(x1, x2), std::min(x1, x2)});
        }
    }
    return out;
}

} // namespace

// Tests the main window against the built database. Expected listings are computed apart from the
// program by allRows and expectedHits.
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
    void everyListedVerseIsTheQuranText_data();
    void everyListedVerseIsTheQuranText();
    void secondSearchReplacesLongListing();
    void composeRefusedAfterSearch();
    void composeAfterSura_data();
    void composeAfterSura();
    void composeBeforeAnyListingIsEmpty();
    void composedTextTakesAPaste_data();
    void composedTextTakesAPaste();
    void copyPutsTheVerseViewOnTheClipboard();
    void nothingOverlaps();
    void optionsSitInsideTheirFrame();
    void unusableDatabase_data();
    void unusableDatabase();
    void databaseUsableOnceRepaired();
    void searchHitsAreMarked();
    void verseViewIsRightAligned_data();
    void verseViewIsRightAligned();
    void composedTextIsRightAligned();
    void composedVerseNumbersStayWhole();
};

void TestQuranWindow::initTestCase()
{
    // The fonts and set-up of the program itself, which the window was laid out for.
    suite::setupApplication(*qobject_cast<QApplication*>(qApp), QStringLiteral("Quran"));
    // The database is a build product, so its absence is reported instead of being taken for a
    // failure of the window.
    QVERIFY2(QFile::exists(kAppDir + QStringLiteral("/quran.qu")), "the Quran database has not been built");
    QVERIFY(QuranData::instance().isLoaded());
    // 6236 is the number of verses in the Quran, one row each.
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
    // 438 x 293 is 6570 x 4395 divided by 15 twips per pixel.
    QCOMPARE(w.centralWidget()->size(), QSize(438, 293)); // 6570 x 4395 twips
}

void TestQuranWindow::accessibleNames()
{
    Form1 w(kAppDir);
    const QList<QWidget*> controls = w.centralWidget()->findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* c : controls) {
        // Only visible controls placed directly on the central area are checked.
        if (c->isHidden() || c->parentWidget() != w.centralWidget()) continue;
        // The name a reader gets, which for a value label includes its value.
        const QString name = QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name);
        // The name, as a screen reader gets it, must hold at least one character of the Arabic
        // block U+0600 to U+06FF.
        QVERIFY2(name.contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))), qPrintable(name));
        ++checked;
    }
    QVERIFY(checked >= 17);
    QVERIFY(!w.alone->accessibleName().isEmpty() && !w.withother->accessibleName().isEmpty());
}

// Each row gives a sura, the Meccan or Medinan label its details show, and its number of verses.
void TestQuranWindow::suraFromBox_data()
{
    QTest::addColumn<int>("sura");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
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
    // The search sets fromsearch, so the listing below must both replace the hits and clear the
    // flag.
    search(w, QStringLiteral("رحم"), false); // a search first: the sura replaces it
    QVERIFY(w.fromsearch);
    listSura(w, sura);
    QStringList expected;
    for (int aya = 1; aya <= count; ++aya) expected << entry(w, sura, aya);
    QCOMPARE(entries(w), expected);
    checkInStep(w);
    QCOMPARE(w.score->text(), QString::number(count));
    QVERIFY(!w.fromsearch);
    // The first verse is selected and shown at once.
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
    // "%" matches every verse, so the count must be all 6236.
    QTest::newRow("one letter, every verse") << QStringLiteral("%") << false;
}

void TestQuranWindow::searchFindsVersesInBookOrder()
{
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    Form1 w(kAppDir);
    search(w, typed, wholeWord);
    // The expected hits come from the independent scan, in ID order, and the listing must match
    // them row for row.
    const QList<QPair<int, int>> expected = expectedHits(typed, wholeWord);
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

// Quotes and SQL words typed into the box must be searched for as text. None of these strings
// occurs in a verse, so each search empties the list, while the view kept from sura 1 stays.
void TestQuranWindow::typedTextCannotChangeQuery()
{
    Form1 w(kAppDir);
    for (const QString& typed : {QStringLiteral("'"), QStringLiteral("' OR '1'='1"), QStringLiteral("x%' OR 1=1 --"),
                                 QStringLiteral("'); DROP TABLE Ayat; --")}) {
        listSura(w, 1);
        search(w, typed, false);
        QCOMPARE(w.suraayaalist->count(), 0);
        QCOMPARE(w.score->text(), QStringLiteral("0"));
        QVERIFY(w.fromsearch);
        QCOMPARE(w.Text1->toPlainText(), verseView(w, 1, 1)); // the view stays
    }
    // A normal search afterwards still finds its full count, so the verse table is intact.
    search(w, QStringLiteral("الرحمن"), true); // the table is still there
    QCOMPARE(w.suraayaalist->count(), expectedHits(QStringLiteral("الرحمن"), true).size());
}

void TestQuranWindow::blankSearchDoesNothing_data()
{
    QTest::addColumn<QString>("typed");
    // The box's text after the search: outer blanks are trimmed, and the marks are kept as typed.
    QTest::addColumn<QString>("box"); // the search box afterwards
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blanks") << QStringLiteral("    ") << QString();
    // text that folds to nothing is as blank as blanks
    QTest::newRow("vowel marks only") << QStringLiteral(" \u064E\u064F\u0651 ") << QStringLiteral("\u064E\u064F\u0651");
    // Direction marks are format characters, not white space, so trimming leaves them in the box;
    // they still search for nothing.
    QTest::newRow("direction marks only") << QStringLiteral("\u200E\u200F\u202B\u202E\u2066")
                                          << QStringLiteral("\u200E\u200F\u202B\u202E\u2066");
}

// Sura 112 has four verses; the third is selected. A blank search must leave the listing, the
// selection, the count, the view and fromsearch exactly as they were.
void TestQuranWindow::blankSearchDoesNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    Form1 w(kAppDir);
    listSura(w, 112);
    w.suraayaalist->setCurrentRow(2);
    const QString view = w.Text1->toPlainText();
    search(w, typed, false);
    QCOMPARE(w.searcht->text(), box);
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
    // Only the blanks outside the phrase go; the one between its words stays.
    QCOMPARE(w.searcht->text(), QStringLiteral("الرحمن الرحيم"));
    QCOMPARE(w.suraayaalist->count(), expectedHits(QStringLiteral("الرحمن الرحيم"), true).size());
}

// Sura 9 has 129 verses and is Medinan. A search with no hits empties the list but keeps the view
// and the sura details, and fromsearch turns on.
void TestQuranWindow::noRowsLeavesTheView()
{
    Form1 w(kAppDir);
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
    // Whole-word hits are expected in every case below, because whole word is the option checked
    // at start.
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
        // Enter on either option searches without changing which option is checked, so even on the
        // "anywhere" option the count stays the whole-word one.
        QTest::keyClick(onAlone ? w.alone : w.withother, Qt::Key_Enter);
        QCOMPARE(w.suraayaalist->count(), hits); // the option's own state is not changed by Enter
        QVERIFY(w.alone->isChecked());
    }
    {
        // The window itself, with none of its controls focused (it is not even shown).
        Form1 w(kAppDir);
        w.searcht->setText(QStringLiteral("موسى"));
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
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    search(w, QStringLiteral("الصلاة"), true);
    // A later hit of sura 2, not the one already shown.
    const int row = w.soraanolist.indexOf(QStringLiteral("2"), w.soraanolist.indexOf(QStringLiteral("2")) + 1);
    QVERIFY(row > 0);
    QListWidgetItem* item = w.suraayaalist->item(row);
    w.suraayaalist->scrollToItem(item);
    const QPoint at = w.suraayaalist->visualItemRect(item).center();
    // A single click first makes the row current, so the view's sura becomes 2.
    QTest::mouseClick(w.suraayaalist->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(w.soranumview, QStringLiteral("2"));
    // The double click then lists all 286 verses of sura 2 in order, as a sura listing with
    // fromsearch off.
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
    for (int aya = 2; aya <= 7; ++aya) {
        // Each Down moves one row, from verse 1 to 7, and the view follows. Up then goes back to
        // verse 6.
        QTest::keyClick(w.suraayaalist, Qt::Key_Down);
        QCOMPARE(w.Text1->toPlainText(), verseView(w, 1, aya));
    }
    QTest::keyClick(w.suraayaalist, Qt::Key_Up);
    QCOMPARE(w.Text1->toPlainText(), verseView(w, 1, 6));
}

void TestQuranWindow::everyListedVerseIsTheQuranText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wholeWord");
    QTest::newRow("every verse") << QStringLiteral("%") << false;
    QTest::newRow("one letter") << QStringLiteral("ا") << false;
    QTest::newRow("common word") << QStringLiteral("الله") << true;
    QTest::newRow("wildcard") << QStringLiteral("ال_حمن") << true;
}

// Long listings carry no verse text: what is shown for any row is read by its verse's ID, and is
// that verse of the Quran text.
void TestQuranWindow::everyListedVerseIsTheQuranText()
{
    QFETCH(QString, typed);
    QFETCH(bool, wholeWord);
    Form1 w(kAppDir);
    search(w, typed, wholeWord);
    const QList<QPair<int, int>> expected = expectedHits(typed, wholeWord);
    QCOMPARE(w.suraayaalist->count(), expected.size());
    checkInStep(w);
    const QuranData& data = QuranData::instance();
    for (int i = 0; i < expected.size(); ++i) {
        const auto [sura, aya] = expected[i];
        QCOMPARE(w.soraanolist[i].toInt(), sura);
        QCOMPARE(w.ayaanolist[i].toInt(), aya);
        QCOMPARE(w.verseText(i), data.verse(sura, aya));
        QCOMPARE(w.suraayaalist->item(i)->text(), entry(w, sura, aya));
    }
    // Rows are visited out of order: last, middle, second, a third of the way, first. For 6236
    // rows that is 6235, 3118, 1, 2078, 0. The text must be fetched for the row, not for a running
    // position.
    const int n = int(expected.size());
    for (int i : {n - 1, n / 2, 1, n / 3, 0}) { // the view shows the same text, in any order
        w.suraayaalist->setCurrentRow(i);
        QCOMPARE(w.Text1->toPlainText(), verseView(w, expected[i].first, expected[i].second));
        QCOMPARE(w.soranumview.toInt(), expected[i].first);
    }
}

void TestQuranWindow::secondSearchReplacesLongListing()
{
    Form1 w(kAppDir);
    // With a zero interval the listing processes events after each row it adds, which lets the
    // timer below run in the middle of the first listing.
    w.setListingEventIntervalMs(0); // handle events after every row
    int rowsWhenSecondStarted = -1;
    // Fires during the first listing and starts a second search there and then. The first listing
    // must stop, and only the second's rows may remain.
    QTimer::singleShot(0, &w, [&] {
        rowsWhenSecondStarted = w.suraayaalist->count();
        search(w, QStringLiteral("موسى"), true);
    });
    search(w, QStringLiteral("ا"), false); // nearly every verse
    // A count strictly between none and nearly all shows the second search began while the first
    // was still listing.
    QVERIFY2(rowsWhenSecondStarted > 0 && rowsWhenSecondStarted < 6000, "the second search did not run during the first");
    const QList<QPair<int, int>> expected = expectedHits(QStringLiteral("موسى"), true);
    QCOMPARE(w.suraayaalist->count(), expected.size());
    checkInStep(w);
    QCOMPARE(w.suraayaalist->item(0)->text(), entry(w, expected[0].first, expected[0].second));
    QCOMPARE(w.Text1->toPlainText(), verseView(w, expected[0].first, expected[0].second));
    QCOMPARE(w.searcht->text(), QStringLiteral("موسى"));
}

void TestQuranWindow::composeRefusedAfterSearch()
{
    // A search listing, with hits or with none, is not one sura, so composing must be refused with
    // an error box.
    for (const QString& typed : {QStringLiteral("الرحمن"), QStringLiteral("زززز")}) {
        Form1 w(kAppDir);
        listSura(w, 1);
        search(w, typed, true);
        suite::MsgBoxRecorder boxes;
        bool opened = false;
        whenComposed([](Form5*) {}, &opened);
        w.openfull_Click();
        // Lets the queued timer run. It finds no compose window, so opened stays false.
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
    search(w, QStringLiteral("الرحمن"), true);
    listSura(w, sura);
    QString expected;
    // soraayanumlist holds each sura's verse count as text, indexed by sura - 1.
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
    // Before it is shown, the window holds only the waiting text. Once it is shown with nothing
    // listed, the text becomes empty.
    QCOMPARE(f.Text2->toPlainText(), kWait); // until the window is up
    QVERIFY(f.Text2->isVisibleTo(&f));
    QVERIFY(!f.Text2->isReadOnly());
    f.show();
    QTRY_COMPARE(f.Text2->toPlainText(), QString());
}

// An X11 clipboard without an owner offers no format at all: pasting it into the composed
// text crashed the program (Qt 6.4), where it must leave the text as it was.
void TestQuranWindow::composedTextTakesAPaste_data()
{
    QTest::addColumn<QString>("clipboard"); // empty: offers nothing
    QTest::newRow("nothing offered") << QString();
    QTest::newRow("text offered") << QStringLiteral("بسم الله");
}

void TestQuranWindow::composedTextTakesAPaste()
{
    QFETCH(QString, clipboard);
    Form1 w(kAppDir);
    Form5 f(&w);
    // setMimeData hands the object to the clipboard, which owns it from then on. Left without text
    // it offers no format at all.
    auto* offered = new QMimeData;
    if (!clipboard.isEmpty()) offered->setText(clipboard);
    QGuiApplication::clipboard()->setMimeData(offered);
    const QString before = f.Text2->toPlainText();
    // The cursor is put at the end, so a paste appends and the result is the old text plus what
    // was offered.
    f.Text2->moveCursor(QTextCursor::End);
    QTest::keyClick(f.Text2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.Text2->toPlainText(), before + clipboard);
}

void TestQuranWindow::copyPutsTheVerseViewOnTheClipboard()
{
    Form1 w(kAppDir);
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));
    // Nothing is listed, so the view is empty, and the copy replaces "older" with empty text.
    w.Command1_Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString()); // an empty view copies empty text
    listSura(w, 1);
    // Row 2 is verse 3 of sura 1.
    w.suraayaalist->setCurrentRow(2);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), verseView(w, 1, 3));
    QCOMPARE(QGuiApplication::clipboard()->text(), w.Text1->toPlainText());
}

namespace {

// What a control shows of itself, in its parent's coordinates: a caption its letters (the
// line Qt gives an Arabic font keeps room for stacked marks that these captions lack), any
// other control its whole box.
QRect shown(QWidget* c)
{
    if (auto* l = qobject_cast<QLabel*>(c)) return textink::of(l).translated(l->pos());
    return c->geometry();
}

// The letters of a caption are all drawn: as tall and as wide as the font says they are.
bool wholeCaption(const QRect& ink, const QFontMetrics& metrics, const QString& text)
{
    // The caption's ink must be at least as tall and as wide as the font's tight bounds, less one
    // pixel for rounding. Empty ink always fails.
    const QRect letters = metrics.tightBoundingRect(text);
    return !ink.isEmpty() && ink.height() >= letters.height() - 1 && ink.width() >= letters.width() - 1;
}

} // namespace

// No caption runs under the box beside it, and no two controls share pixels.
void TestQuranWindow::nothingOverlaps()
{
    Form1 w(kAppDir);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QList<QWidget*> controls;
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) controls << c;
    QVERIFY(controls.size() >= 17);
    // Every pair is compared once; 17 controls make 136 pairs.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!shown(controls[i]).intersects(shown(controls[j])),
                     qPrintable(controls[i]->accessibleName() + QStringLiteral(" / ") + controls[j]->accessibleName()));
    // and every caption shows whole
    for (QLabel* l : w.centralWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // A label narrower than its size hint would cut its caption.
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
        QVERIFY2(wholeCaption(textink::of(l), l->fontMetrics(), l->text()), qPrintable(l->text()));
    }
}

namespace {

// What the group box hands its style when it paints itself.
QStyleOptionGroupBox groupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat()) option.features |= QStyleOptionFrame::Flat;
    if (box->isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    return option;
}

} // namespace

// The two options show inside the frame's box, clear of its title and border lines: their
// marks and their whole captions.
void TestQuranWindow::optionsSitInsideTheirFrame()
{
    Form1 w(kAppDir);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStyleOptionGroupBox option = groupBoxOption(w.Frame1);
    const QRect frame = w.Frame1->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, w.Frame1);
    const QString title = w.Frame1->title();
    // The title's ink is found by painting the box with and without the title and taking what
    // differs. The title is put back right after.
    const QImage titled = textink::picture(w.Frame1);
    w.Frame1->setTitle(QString());
    const QImage untitled = textink::picture(w.Frame1);
    w.Frame1->setTitle(title);
    // The title's letters, drawn over the frame's top line.
    const QRect titleInk = textink::difference(titled, untitled);
    QVERIFY(!titleInk.isEmpty());
    const int border = 1;
    // The frame shrunk by its one-pixel border on every side.
    const QRect inside = frame.adjusted(border, border, -border, -border);
    for (QRadioButton* b : {w.alone, w.withother}) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        // The radio mark's rectangle, moved from the button's coordinates into the frame's.
        const QRect mark = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, b).translated(b->pos());
        const QRect ink = textink::of(b);
        QVERIFY2(wholeCaption(ink, b->fontMetrics(), b->text()), qPrintable(b->text()));
        for (const QRect& r : {mark, ink.translated(b->pos())}) {
            QVERIFY2(inside.contains(r) && !r.intersects(titleInk),
                     qPrintable(QStringLiteral("%1: (%2,%3 %4x%5) not in (%6,%7 %8x%9) below the title's (%10,%11 %12x%13)")
                                    .arg(b->text())
                                    .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                    .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())
                                    .arg(titleInk.x()).arg(titleInk.y()).arg(titleInk.width()).arg(titleInk.height())));
            // Each part must also start below the title's lowest pixel.
            QVERIFY(r.top() > titleInk.bottom());
        }
    }
}

void TestQuranWindow::unusableDatabase_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Each row is named by its kind and expects the reason text the check gives for that problem.
    const auto row = [](const char* kind, DatabaseCheck::Problem p) {
        QTest::newRow(kind) << QString::fromLatin1(kind) << DatabaseCheck::reason(p);
    };
    row("missing", DatabaseCheck::Missing);
    row("empty file", DatabaseCheck::Empty);
    row("random bytes", DatabaseCheck::Damaged);
    row("cut to half", DatabaseCheck::Damaged);
    row("directory", DatabaseCheck::NotAFile);
    row("named pipe", DatabaseCheck::NotAFile);
    row("no read permission", DatabaseCheck::Unreadable);
    row("no verse table", DatabaseCheck::WrongTable);
    row("verse table without rows", DatabaseCheck::Empty);
    row("locked by another program", DatabaseCheck::Locked);
}

// One message at start that says why; then the search and the sura box do nothing (no "0"
// listing), and the file is neither created nor changed.
void TestQuranWindow::unusableDatabase()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/quran.qu");
    const QString real = kAppDir + QStringLiteral("/quran.qu");
    const QString locker = QStringLiteral("locker");
    // A database made by SQLite itself, with the given statement.
    const auto makeDb = [&](const QString& sql) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
    };
    if (kind == QLatin1String("empty file")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == QLatin1String("random bytes")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray junk(4096, '\0');
        // 4096 bytes from a fixed formula, the same on each run; the first byte is 0, so the file
        // cannot begin with an SQLite header.
        for (int i = 0; i < junk.size(); ++i) junk[i] = char((i * 7919) % 251);
        f.write(junk);
    } else if (kind == QLatin1String("cut to half")) {
        QVERIFY(QFile::copy(real, file));
        QFile f(file);
        // Half of the real file: the header is intact but the data is cut off.
        QVERIFY(f.resize(QFileInfo(real).size() / 2));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("quran.qu")));
    } else if (kind == QLatin1String("named pipe")) {
#ifdef Q_OS_UNIX
        // mkfifo returns 0 on success. The database path then names a pipe, not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
#else
        QSKIP("no named pipes in the file system here");
#endif
    } else if (kind == QLatin1String("no read permission")) {
#ifdef Q_OS_UNIX
        // root reads any file whatever its permissions, so the case would not fail to read.
        if (::geteuid() == 0) QSKIP("root reads any file: run this case as another user");
#else
        QSKIP("no read permission to take away here");
#endif
        QVERIFY(QFile::copy(real, file));
        // Only write permission for the owner stays, which takes away reading.
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
    } else if (kind == QLatin1String("no verse table")) {
        makeDb(QStringLiteral("CREATE TABLE Other (ID INTEGER)"));
    } else if (kind == QLatin1String("verse table without rows")) {
        makeDb(QStringLiteral("CREATE TABLE Ayat (ID INTEGER PRIMARY KEY, soraano INTEGER, ayaano INTEGER, ayaa TEXT, "
                              "AyaaIndex TEXT)"));
    } else if (kind == QLatin1String("locked by another program")) {
        QVERIFY(QFile::copy(real, file));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), locker);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        // BEGIN EXCLUSIVE on a separate connection holds the lock until that connection closes,
        // which happens only after the window is gone.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    const QFileInfo before(file);
    // Content is kept only for a readable regular file. Other kinds are compared by existence
    // alone.
    const QByteArray content = before.isFile() && before.isReadable() ? [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }() : QByteArray();

    {
        suite::MsgBoxRecorder boxes;
        Form1 w(dir.path());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The box may come after show() returns, so the recorder is polled until one box is there.
        QTRY_COMPARE(boxes.shown().size(), size_t(1));
        const suite::MsgBoxRequest& box = boxes.shown().front();
        QVERIFY2(box.text.contains(QStringLiteral("تعذر فتح قاعدة بيانات القرآن")), qPrintable(box.text));
        QVERIFY2(box.text.contains(reason), qPrintable(box.text));
        QVERIFY(box.text.contains(file));
        QCOMPARE(box.title, QStringLiteral("Quran"));

        search(w, QStringLiteral("الرحمن"), true);
        listSura(w, 1);
        // Forces a sura and calls the double-click handler directly, so that path is tried even
        // though the list is empty.
        w.soranumview = QStringLiteral("1");
        w.suraayaalist_DblClick();
        // An empty record source means no query was run.
        QVERIFY(w.Adodc1.recordSource().isEmpty()); // no query ran
        QVERIFY(!w.fromsearch);
        QCOMPARE(w.score->text(), QStringLiteral("0"));
        QCOMPARE(w.suraayaalist->count(), 0);
        QCOMPARE(boxes.shown().size(), size_t(1)); // told once
    }
    if (QSqlDatabase::contains(locker)) {
        QSqlDatabase::database(locker).close();
        QSqlDatabase::removeDatabase(locker);
    }
    const QFileInfo after(file);
    // A missing database must stay missing: opening it must not create an empty file.
    QCOMPARE(after.exists(), before.exists()); // nothing created in place of a missing file
    if (after.isFile() && after.isReadable()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
}

// A lock that ends, or a file put back, lets the next search run without a restart.
void TestQuranWindow::databaseUsableOnceRepaired()
{
    QTemporaryDir dir;
    suite::MsgBoxRecorder boxes;
    Form1 w(dir.path());
    search(w, QStringLiteral("الرحمن"), true);
    QCOMPARE(w.suraayaalist->count(), 0);
    QVERIFY(QFile::copy(kAppDir + QStringLiteral("/quran.qu"), dir.path() + QStringLiteral("/quran.qu")));
    search(w, QStringLiteral("الرحمن"), true);
    QVERIFY(w.suraayaalist->count() > 0);
}

// The texts that the view's extra selections cover, which is how search hits are marked.
QStringList markedTexts(const Form1& w)
{
    QStringList out;
    for (const QTextEdit::ExtraSelection& s : w.Text1->extraSelections()) out << s.cursor.selectedText();
    return out;
}

// The view marks what the search matched in the shown verse, follows the selection, and keeps
// its text (and so the copy) plain; a sura listing marks nothing.
void TestQuranWindow::searchHitsAreMarked()
{
    Form1 w(kAppDir);
    search(w, QStringLiteral("الله الرحمن"), true);
    QCOMPARE(w.suraayaalist->item(0)->text(), entry(w, 1, 1));
    // the second and third words of 1:1
    QCOMPARE(markedTexts(w), QStringList{QuranData::instance().verse(1, 1).section(QLatin1Char(' '), 1, 2)});
    w.Command1_Click();
    QCOMPARE(QGuiApplication::clipboard()->text(), verseView(w, 1, 1));
    // The marks are extra selections, not part of the document, so the copy stays plain text
    // without HTML.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());

    search(w, QStringLiteral("يا أيها"), true);
    w.suraayaalist->setCurrentRow(1);
    const QList<QTextEdit::ExtraSelection> marks = w.Text1->extraSelections();
    QVERIFY(!marks.isEmpty());
    // U+064A is the letter yeh that "يا" begins with, so each mark starts there.
    for (const auto& m : marks) QVERIFY(m.cursor.selectedText().startsWith(QChar(0x064A)));
    QCOMPARE(w.Text1->toPlainText(), verseView(w, w.soraanolist[1].toInt(), w.ayaanolist[1].toInt()));

    listSura(w, 1);
    // A sura listing marks nothing.
    QVERIFY(w.Text1->extraSelections().isEmpty());
}

void TestQuranWindow::verseViewIsRightAligned_data()
{
    QTest::addColumn<int>("sura");
    QTest::addColumn<int>("aya");
    QTest::newRow("one short line") << 112 << 1;
    QTest::newRow("lines with a short last one") << 2 << 163;
    QTest::newRow("long verse") << 2 << 282;
}

// Each line of the verse view ends at the right edge on screen; a short line leaves its room at
// the left.
void TestQuranWindow::verseViewIsRightAligned()
{
    QFETCH(int, sura);
    QFETCH(int, aya);
    Form1 w(kAppDir);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    listSura(w, sura);
    w.suraayaalist->setCurrentRow(aya - 1);
    QCOMPARE(w.Text1->toPlainText(), verseView(w, sura, aya));
    const QList<LineGaps> gaps = lineGaps(w.Text1, [&](const QTextCursor& c) { return w.Text1->cursorRect(c); });
    QVERIFY(!gaps.isEmpty());
    // Allowed room at the right: the document margin plus two pixels, so a margin of 4 allows 6.
    const int margin = int(w.Text1->document()->documentMargin()) + 2;
    for (const LineGaps& g : gaps) QVERIFY2(g.right >= 0 && g.right <= margin, qPrintable(QString::number(g.right)));
    // The last line's room is at its left, well past what the right edge may keep. How long that
    // line is follows the font's advances (whole pixels on Windows), not the alignment.
    QVERIFY2(gaps.last().left > 4 * margin, qPrintable(QString::number(gaps.last().left)));
}

void TestQuranWindow::composedTextIsRightAligned()
{
    Form1 w(kAppDir);
    listSura(w, 112); // a few lines, the last one short
    bool seen = false;
    whenComposed(
        [](Form5* f) {
            // Measures the composed box's lines the same way as the verse view's, with its own
            // cursor rectangles.
            const QList<LineGaps> gaps = lineGaps(f->Text2, [&](const QTextCursor& c) { return f->Text2->cursorRect(c); });
            QVERIFY(gaps.size() >= 2);
            const int margin = int(f->Text2->document()->documentMargin()) + 2;
            for (const LineGaps& g : gaps) QVERIFY2(g.right >= 0 && g.right <= margin, qPrintable(QString::number(g.right)));
            // The short last line must leave more than a quarter of the width free at its left.
            QVERIFY(gaps.last().left > f->Text2->viewport()->width() / 4);
        },
        &seen);
    w.openfull_Click();
    QVERIFY(seen);
}

// A verse number never breaks across lines: at any width of the box, its brackets and digits are
// laid out on one line. What is copied from the box is the text with ordinary spaces.
void TestQuranWindow::composedVerseNumbersStayWhole()
{
    Form1 w(kAppDir);
    const int sura = 2;
    listSura(w, sura);
    QString expected;
    for (int aya = 1; aya <= 286; ++aya)
        expected += QuranData::instance().verse(sura, aya) + QStringLiteral(" ( ") + QString::number(aya) + QStringLiteral(" ) ");
    bool seen = false;
    whenComposed(
        [&](Form5* f) {
            QTextDocument* doc = f->Text2->document();
            auto* layout = qobject_cast<QPlainTextDocumentLayout*>(doc->documentLayout());
            QVERIFY(layout);
            // Matches a verse number with a normal or a no-break space (U+00A0) on each side of
            // the digits.
            static const QRegularExpression number(QStringLiteral("\\([ \\x{00A0}]\\d+[ \\x{00A0}]\\)"));
            int numbers = 0;
            QStringList broken;
            // From 150 to 420 in steps of 9 gives 31 widths; with 286 numbers at each, 31 * 286 =
            // 8866 matches are expected.
            for (int width = 150; width <= 420; width += 9) {
                f->Text2->resize(width, f->Text2->height());
                for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
                    // The plain-text layout lays out blocks lazily, so each block is laid out
                    // before its lines are read.
                    layout->ensureBlockLayout(b);
                    const QTextLayout* lines = b.layout();
                    for (auto it = number.globalMatch(b.text()); it.hasNext();) {
                        const QRegularExpressionMatch m = it.next();
                        ++numbers;
                        // A number is broken when its first and last characters fall on different
                        // lines.
                        if (lines->lineForTextPosition(int(m.capturedStart())).lineNumber()
                            != lines->lineForTextPosition(int(m.capturedEnd()) - 1).lineNumber())
                            broken << QStringLiteral("%1px: %2").arg(width).arg(m.captured().simplified());
                    }
                }
            }
            QCOMPARE(numbers, 31 * 286);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("%1 numbers broken, e.g. ").arg(broken.size())
                                                  + broken.mid(0, 5).join(QStringLiteral(", "))));
            f->Text2->selectAll();
            f->Text2->copy();
            // The copy must give the expected text with ordinary spaces, even where no-break
            // spaces keep a number together on screen.
            QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        },
        &seen);
    w.openfull_Click();
    QVERIFY(seen);
}

QTEST_MAIN(TestQuranWindow)
#include "test_quran_window.moc"
