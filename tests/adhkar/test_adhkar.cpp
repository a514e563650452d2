/*
 * Drives the adhkar window Form1 and its compiled-in AdhkarCatalogue through Qt Test: a fixed grid
 * of expected buttons and captions is checked against the catalogue and the widgets, clicks are
 * simulated, and the two text boxes are read back. Helpers near the top pull out the parts framed
 * in ornate brackets, look verses up in QuranData, type keys one by one and record message boxes
 * and program ends. Each test slot builds its own Form1, so no widget state carries from one slot
 * to the next. initTestCase runs first; it sets up the application and confirms that both data
 * sources loaded. The style test changes the application style and puts the usual setup back on
 * leaving.
 */
#include "adhkar/AdhkarCatalogue.h"
#include "adhkar/CaptionButton.h"
#include "adhkar/Form1.h"
#include "common/AppSetup.h"
#include "common/MsgBox.h"
#include "common/Twips.h"
#include "tests/common/QuranData.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>

using adhkar::AdhkarCatalogue;
using adhkar::Form1;

namespace {

// Serves both as the expected window title and as the expected title of the farewell message box.
const QString kTitle = QStringLiteral("الأذكار");

// The colours a button shows just inside its lower corners, clear of its caption or picture
// and where Fusion's shading comes nearest the button's colour.
QList<QColor> lowerCornerColours(const QImage& image)
{
    // Five pixels up from the bottom edge and four or five in from each side; for an image 33
    // pixels high, b is 28.
    const int b = image.height() - 5;
    return {image.pixelColor(4, b), image.pixelColor(image.width() - 5, b)};
}const QChar kOpen(0xFD3F), kClose(0xFD3E);

// The grid as a user sees it: rows from the top, columns from the right; 0 is an empty cell.
const int kGrid[10][7] = {
    {1, 2, 3, 4, 5, 8, 9},         {10, 7, 6, 19, 20, 21, 22},    {23, 24, 0, 0, 0, 26, 52},
    {25, 57, 0, 0, 0, 14, 15},     {62, 63, 0, 0, 0, 16, 11},     {54, 55, 0, 0, 0, 12, 13},
    {73, 53, 0, 0, 0, 64, 56},     {59, 60, 61, 58, 65, 66, 67},  {68, 69, 70, 71, 72, 74, 75},
    {0, 17, 0, 0, 0, 18, 0},
};
// Column 0 is the rightmost cell at 8760 twips, and each step left is 1440 twips, to match the
// grid being read from the right.
const int kColumnLeft[7] = {8760, 7320, 5880, 4440, 3000, 1560, 120};
// Rows step by 720 twips, except the last, which starts only 600 below the one before it.
const int kRowTop[10] = {120, 840, 1560, 2280, 3000, 3720, 4440, 5160, 5880, 6480};

// Built once on first call and shared by every test; its 50 keys (1 to 26 and 52 to 75) are the
// same numbers as the non-zero cells of kGrid.
const QHash<int, QString>& captions()
{
    static const QHash<int, QString> c = {
        {1, "عند النوم 1"}, {2, "عند النوم 2"}, {3, "عند النوم 3"}, {4, "عند النوم 4"}, {5, "عند النوم 5"},
        {6, "إذا رأى في نومه مايكره"}, {7, "إذا رأى في نومه مايحب"}, {8, "الإستيقاظ من النوم 1"},
        {9, "الإستيقاظ من النوم 2"}, {10, "الإستيقاظ من النوم 3"}, {11, "عند البدء في الطعام والشراب"},
        {12, "عند الإنتهاء من الطعام والشراب"}, {13, "إذا أكلت أو شربت عند غيرك"},
        {14, "الرقية الشرعية للسحر والعين1"}, {15, "الرقية الشرعية للسحر والعين2"}, {16, "رقية الأوجاع والآلام "},
        {17, "آية الكرسي"}, {18, "آخر آيتين من سورة البقرة"}, {19, "أذكار الصباح والمساء 1"},
        {20, "أذكار الصباح والمساء 2"}, {21, "أذكار الصباح والمساء 3"}, {22, "أذكار الصباح والمساء 4"},
        {23, "أذكار الصباح والمساء 5"}, {24, "أذكار الصباح والمساء 6"}, {25, "أذكار الصباح والمساء 7"},
        {26, "عند دخول الخلاء"}, {52, "عند الخروج من الخلاء "}, {53, "مايقال بعد الوضوء "},
        {54, "عند دخول المنزل "}, {55, "عند الخروج من المنزل "}, {56, "مايقال للمريض"},
        {57, "مايقال عند ركوب الدابة"}, {58, "عند الخوف من  وقوع مكروه "}, {59, "عند وقوع المكروه "},
        {60, "عند الفزع "}, {61, "عند الكرب والضيق "}, {62, "عند سماع الأذان "}, {63, "بعد سماع الأذان "},
        {64, "كفارة المجلس"}, {65, "عند دخول المسجد"}, {66, "عند الخروج من المسجد"}, {67, "أذكار عظيمة 1"},
        {68, "أذكار عظيمة 2"}, {69, "أذكار عظيمة 3"}, {70, "أذكار عظيمة 4"}, {71, "أذكار عظيمة 5"},
        {72, "أذكار عظيمة 6"}, {73, "مايقال عند الوضوء"}, {74, "أذكار عظيمة 7"}, {75, "أذكار عظيمة 8"},
    };
    return c;
}

// Exactly these buttons must have empty notes, and every other button must have non-empty notes;
// catalogue() checks both directions through isEmpty() == contains().
const QSet<int> kWithoutNotes = {7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 26, 52, 54, 55, 56, 57, 58, 59, 60, 61, 65, 66, 73};

// The parts of a text framed by ornate brackets, in order; *balanced is false on a stray bracket.
QStringList framedParts(const QString& s, bool* balanced)
{
    // Each loop looks for the next opening bracket and also for the next closing bracket from the
    // same place, so that a closing bracket coming before its opening one is caught.
    QStringList parts;
    *balanced = true;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = s.indexOf(kOpen, from);
        const qsizetype stray = s.indexOf(kClose, from);
        if (open < 0) {
            // No opening bracket is left, so any closing bracket after the last pair is stray:
            // "﴿a﴾ b﴾" gives the part a with balanced false.
            if (stray >= 0) *balanced = false;
            return parts;
        }
        const qsizetype close = s.indexOf(kClose, open + 1);
        // Fails on a missing close, on a close that comes before the open, or on a second open
        // before the close (nesting).
        if (close < 0 || (stray >= 0 && stray < open) || s.mid(open + 1, close - open - 1).contains(kOpen)) {
            *balanced = false;
            return parts;
        }
        parts << s.mid(open + 1, close - open - 1);
        // Scanning goes on after the close, so "﴿a﴾﴿b﴾" gives a and then b.
        from = close + 1;
    }
}

// "S:A" of the verse a framed part is, else "S:A part" of the first verse it quotes whole
// words of; empty when none.
QString verseOf(const QString& part)
{
    // The first pass looks for an exact verse across every sura, and only after that does a second
    // pass accept a quotation, so a part that is a whole verse is never reported as part of an
    // earlier verse.
    const QuranData& q = QuranData::instance();
    for (const bool whole : {true, false}) {
        for (int sura = 1; sura <= 114; ++sura) {
            // There is no count of verses per sura; the loop ends at the first empty verse
            // returned.
            for (int aya = 1;; ++aya) {
                const QString v = q.verse(sura, aya);
                if (v.isEmpty()) break;
                if (whole && v == part) return QStringLiteral("%1:%2").arg(sura).arg(aya);
                // Spaces are added around both the verse and the part so that only whole words
                // match: the part "b c" is found in " a b c d " but not in " ab c d ".
                if (!whole && (QLatin1Char(' ') + v + QLatin1Char(' ')).contains(QLatin1Char(' ') + part + QLatin1Char(' ')))
                    return QStringLiteral("%1:%2 part").arg(sura).arg(aya);
            }
        }
    }
    // The part matches no verse in either pass.
    return {};
}

bool fitsWithoutScrolling(QTextEdit* box)
{
    // A tolerance of half a pixel allows for fractional document sizes, since the viewport's size
    // is a whole number.
    return box->document()->size().height() <= box->viewport()->height() + 0.5
        && box->document()->size().width() <= box->viewport()->width() + 0.5;
}

// Arabic typed key by key, as a keyboard would deliver it.
void typeText(QWidget* w, const QString& text)
{
    // Each character goes out as a press followed by a release that carry only the text, with no
    // key code, so the box inserts the character as a keyboard would.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Takes the place of the real message box and of the program's end, and writes both into one list,
// so a test can check the order in which they happen.
struct EndRecorder {
    QStringList events;
    EndRecorder()
    {
        // For as long as the hook is set, each message box request is logged as "box", stored, and
        // answered with OK at once, so no dialog blocks the test.
        suite::setMsgBoxHook([this](const suite::MsgBoxRequest& r) {
            events << QStringLiteral("box");
            requests.push_back(r);
            return int(suite::MsgOk);
        });
    }
    // Removes the hook, so later tests do not write into a recorder that has been destroyed.
    ~EndRecorder() { suite::setMsgBoxHook({}); }
    // The returned callback captures this, so the recorder must outlive any Form1 that holds it.
    std::function<void()> end() { return [this] { events << QStringLiteral("end"); }; }
    std::vector<suite::MsgBoxRequest> requests;
};

} // namespace

class TestAdhkar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Relies on QTEST_MAIN having created a QApplication, which the qobject_cast then finds.
    void initTestCase()
    {
        suite::setupApplication(*qobject_cast<QApplication*>(qApp), kTitle);
        QVERIFY2(!AdhkarCatalogue::builtIn().isEmpty(), "the compiled-in catalogue did not load");
        QVERIFY(QuranData::instance().isLoaded());
    }

    void placeholdersAtStart()
    {
        Form1 f;
        QCOMPARE(f.Text1->toPlainText(), QStringLiteral(" هنا يظهر الدعاء "));
        QCOMPARE(f.Text2->toPlainText(), QStringLiteral(" هنا يظهر صفة الدعاء أو أجره"));
    }

    void windowLook()
    {
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), kTitle);
        QCOMPARE(f.size(), QSize(678, 473));
        // A minimum size equal to the maximum size means the user cannot resize the window.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QVERIFY(f.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(f.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(f.palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xC0));
        QVERIFY(!f.windowIcon().isNull());
        QCOMPARE(f.cursor().shape(), Qt::BitmapCursor);

        struct Box { QTextEdit* box; QRect twips; QColor text; };
        for (const Box& b : {Box{f.Text1, {3000, 1440, 4095, 2655}, QColor(0x80, 0, 0)},
                             Box{f.Text2, {3000, 4200, 4095, 855}, QColor(0xC0, 0, 0)}}) {
            // Geometry is given in twips and converted by suite::twRect in the same way as the
            // catalogue cells.
            QCOMPARE(b.box->geometry(), suite::twRect(b.twips.x(), b.twips.y(), b.twips.width(), b.twips.height()));
            QCOMPARE(b.box->palette().color(QPalette::Text), b.text);
            QCOMPARE(b.box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QVERIFY(b.box->document()->defaultTextOption().alignment() & Qt::AlignHCenter);
            QCOMPARE(b.box->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
            QVERIFY(!b.box->isReadOnly());
        }

        // Buttons 17 and 18, which hold Quran passages, are grey; the credits button is yellow
        // instead.
        QCOMPARE(f.catalogueButton(17)->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(f.catalogueButton(18)->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(f.Command101->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0x00));
        QCOMPARE(f.Command101->geometry(), suite::twRect(9360, 6480, 495, 495));
        QCOMPARE(f.Command102->geometry(), suite::twRect(240, 6480, 495, 495));
        QCOMPARE(f.Command101->text(), QString());
        QCOMPARE(f.Command102->text(), QString());
        QVERIFY(!f.Command101->icon().isNull());
        QVERIFY(!f.Command102->icon().isNull());
        // Four different drawn pointers: window, catalogue, credits, exit (a 16 x 16 X).
        const QCursor cursors[] = {f.cursor(), f.catalogueButton(1)->cursor(), f.Command101->cursor(), f.Command102->cursor()};
        for (const QCursor& c : cursors) {
            QCOMPARE(c.shape(), Qt::BitmapCursor);
            QVERIFY(!c.pixmap().isNull());
        }
        // Of the four pointers, only the exit pointer has its size fixed here, at 16 by 16
        // device-independent pixels.
        QCOMPARE(f.Command102->cursor().pixmap().deviceIndependentSize(), QSizeF(16, 16));
        // The catalogue buttons must show a pointer different from the window's own.
        QVERIFY(f.catalogueButton(1)->cursor().pixmap().toImage() != f.cursor().pixmap().toImage());

        for (QLabel* l : {f.Label2, f.Label3}) {
            QVERIFY(!l->text().isEmpty());
            QCOMPARE(l->font().underline(), true);
            QCOMPARE(l->font().pointSizeF(), 8.25);
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
            QCOMPARE(l->alignment(), Qt::AlignCenter);
        }
        // Both credit lines start left of the window and are wider than it, so their centred text
        // sits across the whole form.
        QCOMPARE(f.Label2->geometry(), suite::twRect(-480, 6600, 11055, 255));
        QCOMPARE(f.Label3->geometry(), suite::twRect(-480, 6840, 11055, 255));
        // The buttons of the last row stand in front of the credit lines.
        const QObjectList& kids = f.children();
        QVERIFY(kids.indexOf(f.Label2) < kids.indexOf(f.catalogueButton(17)));
        QVERIFY(kids.indexOf(f.Label3) < kids.indexOf(f.Command102));
    }

    void catalogue_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QRect>("cell");
        // Each non-zero cell becomes one data row; button 10 at row 1, column 0 expects the
        // rectangle at 8760, 840 twips, sized 1215 by 495.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 7; ++c)
                if (const int b = kGrid[r][c])
                    QTest::addRow("Command%d", b) << b << suite::twRect(kColumnLeft[c], kRowTop[r], 1215, 495);
    }
    void catalogue()
    {
        QFETCH(int, button);
        QFETCH(QRect, cell);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Looks the button up by object name and then by catalogueButton(), and requires both to
        // give the same widget.
        auto* b = f.findChild<QPushButton*>(QStringLiteral("Command%1").arg(button));
        QVERIFY(b);
        QCOMPARE(b, f.catalogueButton(button));
        QCOMPARE(b->text(), captions().value(button));
        QCOMPARE(b->accessibleName(), captions().value(button));
        QCOMPARE(b->geometry(), cell);
        QCOMPARE(b->cursor().shape(), Qt::BitmapCursor);
        // Long captions wrap onto lines; no word may be lost.
        auto* cb = qobject_cast<adhkar::CaptionButton*>(b);
        QVERIFY(cb);
        // Whitespace is normalised on both sides, so only a dropped or changed word fails this
        // check, not where a line breaks.
        QCOMPARE(cb->captionLines().join(QLatin1Char(' ')).simplified(), b->text().simplified());

        // A real mouse click, not click(), so the route through the mouse event is tested as well.
        QTest::mouseClick(b, Qt::LeftButton);
        const adhkar::AdhkarEntry* e = AdhkarCatalogue::builtIn().entry(button);
        QVERIFY(e);
        QVERIFY(!e->text.trimmed().isEmpty());
        QCOMPARE(f.Text1->toPlainText(), e->text);
        QCOMPARE(f.Text2->toPlainText(), e->notes);
        // Checks kWithoutNotes against the catalogue, not against the window.
        QCOMPARE(e->notes.isEmpty(), kWithoutNotes.contains(button));
        // The boxes have no scroll bars: every text must be readable whole.
        QVERIFY2(fitsWithoutScrolling(f.Text1), "the remembrance does not fit its box");
        QVERIFY2(fitsWithoutScrolling(f.Text2), "the notes do not fit their box");
    }

    void catalogueHasExactlyTheFiftyButtons()
    {
        // Exactly 50 entries, one for each key of captions().
        QCOMPARE(AdhkarCatalogue::builtIn().entries().size(), size_t(50));
        Form1 f;
        static const QRegularExpression name(QStringLiteral("^Command(\\d+)$"));
        QSet<int> found;
        // Only names of the form Command followed by digits are counted; any other push button is
        // left out.
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (const auto m = name.match(b->objectName()); m.hasMatch()) found.insert(m.captured(1).toInt());
        QSet<int> expected = QSet<int>(captions().keyBegin(), captions().keyEnd());
        // Buttons 101 (credits) and 102 (exit) have no catalogue entry but do carry Command names.
        expected << 101 << 102;
        QCOMPARE(found, expected);
    }

    void quotedEntriesAreExact()
    {
        struct Quoted { int button; QString text, notes; };
        // Trailing spaces are part of the expected text, so QCOMPARE also checks that the
        // catalogue keeps them.
        const Quoted quoted[] = {
            {1, "قراءة آية الكرسي ", "تطرد الشياطين بإذن الله"},
            {52, "غفرانك", ""},
            {67, "سبحان الله ", "(100مرة) تكتب له ألف حسنة أو تحط عنه ألف سيئة "},
        };
        for (const Quoted& q : quoted) {
            const adhkar::AdhkarEntry* e = AdhkarCatalogue::builtIn().entry(q.button);
            QVERIFY(e);
            QCOMPARE(e->text, q.text);
            QCOMPARE(e->notes, q.notes);
        }
        // The entry of several parts marks each part and its reward alike, in order.
        const adhkar::AdhkarEntry* e = AdhkarCatalogue::builtIn().entry(63);
        // The markers *(1), *(2) and *(3) must appear in rising order in the text and in the notes
        // alike, so each part lines up with its note.
        for (const QString& s : {e->text, e->notes}) {
            const qsizetype one = s.indexOf(QLatin1String("*(1)")), two = s.indexOf(QLatin1String("*(2)")),
                            three = s.indexOf(QLatin1String("*(3)"));
            QVERIFY2(one >= 0 && one < two && two < three, qPrintable(s));
        }
    }

    void entryWithoutNotesEmptiesNotes()
    {
        Form1 f;
        // Fills the notes box first, so the check below shows that an entry without notes clears
        // the box and does not leave the old notes behind.
        f.catalogueButton(67)->click();
        QVERIFY(!f.Text2->toPlainText().isEmpty());
        f.catalogueButton(52)->click();
        QCOMPARE(f.Text1->toPlainText(), QStringLiteral("غفرانك"));
        QCOMPARE(f.Text2->toPlainText(), QString());
    }

    void creditsEmptyNotes()
    {
        Form1 f;
        f.catalogueButton(1)->click();
        // The entry shown before makes sure that the credits replace text already on screen.
        QTest::mouseClick(f.Command101, Qt::LeftButton);
        QCOMPARE(f.Text1->toPlainText(), AdhkarCatalogue::builtIn().creditsText());
        QVERIFY(!f.Text1->toPlainText().isEmpty());
        QCOMPARE(f.Text2->toPlainText(), QString());
    }

    void typedTextIsReplacedAtNextClick_data()
    {
        QTest::addColumn<bool>("credits");
        QTest::newRow("catalogue button") << false;
        QTest::newRow("credits button") << true;
    }
    // Types into both boxes after an entry is shown, then checks that the next click throws the
    // typed text away in favour of catalogue text.
    void typedTextIsReplacedAtNextClick()
    {
        QFETCH(bool, credits);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.catalogueButton(20)->click();
        const QString text = f.Text1->toPlainText(), notes = f.Text2->toPlainText();
        for (QTextEdit* box : {f.Text1, f.Text2}) {
            box->setFocus();
            // Typing starts wherever the caret lies after setFocus; the check only asks that the
            // typed words appear somewhere in the box.
            typeText(box, QStringLiteral("كتابة المستخدم"));
            QVERIFY(box->toPlainText().contains(QStringLiteral("كتابة المستخدم")));
        }
        if (credits) {
            QTest::mouseClick(f.Command101, Qt::LeftButton);
            QCOMPARE(f.Text1->toPlainText(), AdhkarCatalogue::builtIn().creditsText());
            QCOMPARE(f.Text2->toPlainText(), QString());
        } else {
            // The same button again shows the same texts.
            QTest::mouseClick(f.catalogueButton(20), Qt::LeftButton);
            QCOMPARE(f.Text1->toPlainText(), text);
            QCOMPARE(f.Text2->toPlainText(), notes);
        }
    }

    // An X11 clipboard without an owner offers no format at all: pasting it into a box crashed
    // the program (Qt 6.4), where it must leave the text as it was.
    void pasteIntoBox_data()
    {
        QTest::addColumn<int>("box");
        // An empty string means the mime data carries no format at all; any other string is
        // offered as plain text.
        QTest::addColumn<QString>("clipboard"); // empty: offers nothing
        QTest::newRow("text box, nothing offered") << 1 << QString();
        QTest::newRow("notes box, nothing offered") << 2 << QString();
        QTest::newRow("text box, text offered") << 1 << QStringLiteral("سبحان الله");
    }
    void pasteIntoBox()
    {
        QFETCH(int, box);
        QFETCH(QString, clipboard);
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.catalogueButton(20)->click();
        QTextEdit* edit = box == 1 ? f.Text1 : f.Text2;
        // setMimeData takes ownership of the object, so it is not deleted here.
        auto* offered = new QMimeData;
        if (!clipboard.isEmpty()) offered->setText(clipboard);
        QGuiApplication::clipboard()->setMimeData(offered);
        const QString before = edit->toPlainText();
        edit->setFocus();
        // The caret goes to the end so that the pasted text, if any, is appended; the expected
        // result is then before plus clipboard, and for an empty clipboard that is before
        // unchanged.
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), before + clipboard);
    }

    void exitSaysFarewellThenEnds()
    {
        EndRecorder rec;
        Form1 f;
        f.setEndProgram(rec.end());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(f.Command102, Qt::LeftButton);
        // The farewell box must come before the end of the program, and each must happen exactly
        // once.
        QCOMPARE(rec.events, QStringList({"box", "end"}));
        QCOMPARE(rec.requests.front().title, kTitle);
        QCOMPARE(rec.requests.front().buttons, int(suite::MsgOkOnly));
        QVERIFY(!rec.requests.front().text.trimmed().isEmpty());
        // The farewell text must be a single line.
        QVERIFY(!rec.requests.front().text.contains(QLatin1Char('\n')));
    }

    void closeBoxEndsWithoutMessage()
    {
        EndRecorder rec;
        Form1 f;
        f.setEndProgram(rec.end());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.close());
        // Closing from the title bar ends the program with no farewell box, unlike the exit
        // button.
        QCOMPARE(rec.events, QStringList({"end"}));
    }

    void everyVerseIsTheQuranText()
    {
        const AdhkarCatalogue& c = AdhkarCatalogue::builtIn();
        // The credits, the farewell and the credit lines are checked below to contain no framed
        // parts at all.
        QStringList texts{c.creditsText(), c.farewell()};
        texts << c.creditLines();
        QHash<int, QStringList> versesOf;
        for (const adhkar::AdhkarEntry& e : c.entries()) {
            // Captions are scanned as well, so a framed verse on a button is checked in the same
            // way as one in the text.
            for (const QString& s : {e.text, e.notes, e.caption}) {
                bool balanced = false;
                const QStringList parts = framedParts(s, &balanced);
                QVERIFY2(balanced, qPrintable(e.buttonName()));
                for (const QString& part : parts) {
                    const QString ref = verseOf(part);
                    QVERIFY2(!ref.isEmpty(), qPrintable(e.buttonName() + QStringLiteral(": not the Quran text: ") + part));
                    // Collected in order per button, so the comparisons below check both which
                    // verses appear and their sequence.
                    versesOf[e.button] << ref;
                }
            }
        }
        for (const QString& s : texts) {
            bool balanced = false;
            // Requires both that no part was found and that no stray bracket exists.
            QVERIFY(framedParts(s, &balanced).isEmpty() && balanced);
        }
        // The passages the catalogue is built around, whole and in order.
        QCOMPARE(versesOf.value(17), QStringList({"2:255"}));
        QCOMPARE(versesOf.value(18), QStringList({"2:285", "2:286"}));
        QCOMPARE(versesOf.value(14), QStringList({"113:1", "113:2", "113:3", "113:4", "113:5", "114:1", "114:2", "114:3",
                                                  "114:4", "114:5", "114:6"}));
        // Button 57 quotes only part of 43:13 and then all of 43:14; verseOf marks the partial
        // match with the word part.
        QCOMPARE(versesOf.value(57), QStringList({"43:13 part", "43:14"}));
        // Entry 17 must be exactly one verse between a single pair of brackets, with nothing
        // before or after.
        QCOMPARE(c.entry(17)->text, kOpen + QuranData::instance().verse(2, 255) + kClose);
    }

    void pictureButtonsHaveArabicNames()
    {
        Form1 f;
        // Only the basic Arabic block; AccessibleWalk's hasArabic also accepts the presentation
        // forms.
        static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        for (QPushButton* b : {f.Command101, f.Command102}) {
            QVERIFY(arabic.match(b->accessibleName()).hasMatch());
        }
        QVERIFY(f.Command101->accessibleName() != f.Command102->accessibleName());
        // Covers every button in the form, not just the push buttons named Command.
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
        for (QTextEdit* t : {f.Text1, f.Text2}) QVERIFY(arabic.match(t->accessibleName()).hasMatch());
    }

    void damagedCatalogueIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        const QByteArray one = R"({"button": 1, "row": 1, "column": 1, "caption": "أ", "text": "ب", "notes": ""})";
        QTest::newRow("not JSON") << QByteArray("{\"entries\": [");
        QTest::newRow("no entries") << QByteArray(R"({"entries": []})");
        // The grid has 10 rows, so row 11 lies outside it.
        QTest::newRow("cell outside the grid")
            << QByteArray(R"({"entries": [{"button": 1, "row": 11, "column": 1, "caption": "أ", "text": "ب"}]})");
        // Two different buttons share row 1, column 1.
        QTest::newRow("two buttons in one cell")
            << QByteArray(R"({"entries": [)" + one + R"(, {"button": 2, "row": 1, "column": 1, "caption": "ج", "text": "د"}]})");
        // Button 1 appears twice, in two different cells.
        QTest::newRow("one button twice")
            << QByteArray(R"({"entries": [)" + one + R"(, {"button": 1, "row": 1, "column": 2, "caption": "ج", "text": "د"}]})");
    }
    void damagedCatalogueIsRefused()
    {
        QFETCH(QByteArray, json);
        QString error;
        // A refused catalogue comes back empty, with an error message filled in.
        QVERIFY(AdhkarCatalogue::fromJson(json, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // The coloured buttons keep their colours under every style there is, Windows' own
    // included, whose push buttons take the theme's colours whatever the palette says.
    void colouredButtonsUnderEveryStyle_data()
    {
        QTest::addColumn<QString>("style");
        // One data row for each style this Qt build offers, named by its key.
        for (const QString& key : QStyleFactory::keys()) QTest::newRow(qPrintable(key)) << key;
    }
    void colouredButtonsUnderEveryStyle()
    {
        QFETCH(QString, style);
        QApplication::setStyle(QStyleFactory::create(style));
        // Runs even when a QVERIFY returns early, so the following tests get the usual style and
        // setup back.
        const auto restore = qScopeGuard([] { suite::setupApplication(*qobject_cast<QApplication*>(qApp), kTitle); });
        Form1 f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        struct Expect { QPushButton* button; QColor colour; };
        const QColor grey(0xC0, 0xC0, 0xC0), yellow(0xC0, 0xC0, 0x00);
        for (const Expect& e : {Expect{f.catalogueButton(17), grey}, Expect{f.catalogueButton(18), grey},
                                Expect{f.Command101, yellow}}) {
            // Fusion lightens and softens a colour a little.
            const auto same = [&](const QColor& seen) {
                // Value must be within 16 and saturation within 80; hue is compared only for
                // coloured buttons, since a grey has saturation 0 and no meaningful hue. Yellow
                // C0C000 has value 192, saturation 255 and hue 60, so a hue of 70 passes and 80
                // fails.
                return std::abs(seen.value() - e.colour.value()) <= 16
                    && std::abs(seen.hsvSaturation() - e.colour.hsvSaturation()) <= 80
                    && (e.colour.hsvSaturation() == 0 || std::abs(seen.hsvHue() - e.colour.hsvHue()) <= 15);
            };
            // grab() renders the button as it is drawn now, under the style in use.
            const QList<QColor> seen = lowerCornerColours(e.button->grab().toImage());
            QStringList names;
            for (const QColor& c : seen) names << c.name();
            // On failure, the message names the button and both corner colours as hex.
            QVERIFY2(std::all_of(seen.begin(), seen.end(), same),
                     qPrintable(e.button->objectName() + QStringLiteral(" drawn in ") + names.join(QLatin1Char(' '))));
        }
    }

    // Every program file is named in ASCII: a Windows shortcut also keeps its target's path in
    // the ANSI code page, where an Arabic name turns into question marks and the shortcut fails.
    void programFilesHaveAsciiNames()
    {
        // The directory and suffix macros come from the build; the adhkar executable must exist
        // there and be runnable.
        const QFileInfo exe(QStringLiteral(ADHKAR_APP_DIR "/adhkar" SUITE_EXE_SUFFIX));
        QVERIFY2(exe.isFile() && exe.isExecutable(), qPrintable(exe.filePath()));
        for (const char* dir : {NUDGEWELL_APP_DIR, QURAN_APP_DIR, ADHKAR_APP_DIR}) {
            const auto files = QDir(QString::fromUtf8(dir)).entryInfoList(QDir::Files | QDir::Executable);
            for (const QFileInfo& f : files) {
                const QString name = f.fileName();
                // Every character of the file name must lie below 0x80, the ASCII range.
                const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
                QVERIFY2(ascii, qPrintable(f.filePath()));
            }
        }
    }
};

// QTEST_MAIN creates the QApplication that initTestCase casts qApp to.
QTEST_MAIN(TestAdhkar)
#include "test_adhkar.moc"
