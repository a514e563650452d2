// The information windows: layout, link colours, links, copying the share text, fixed texts.
#include "common/AppSetup.h"
#include "common/Desktop.h"
#include "common/MsgBox.h"
#include "reminder/button/Command.h"
#include "reminder/info/Form6.h"
#include "reminder/info/Instruction.h"
#include "reminder/info/aboutmeform.h"
#include "reminder/info/program.h"
#include "reminder/info/update1.h"
#include "reminder/phrases/Form4.h"
#include "reminder/settings/Form3.h"
#include "reminder/settings/StartUP.h"
#include "tests/reminder/core/CoreFixture.h"
#include "tests/common/LocaleDigitsCheck.h"
#include "common/LocaleDigits.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using namespace nudgewell;
using suite::bgrColor;

namespace {

// Link colours the tests expect, built with suite::bgrColor from packed values and compared
// against info::textColor of a label.
const QColor kRed = bgrColor(0x000000FF);
const QColor kBlue = bgrColor(0x00FF0000);
const QColor kBlack = bgrColor(0x00000000);

// Maps a row's window name to a newly built dialog that the caller owns; any name not listed,
// "Instruction" included, yields an Instruction.
std::unique_ptr<QDialog> makeWindow(const QString& name)
{
    if (name == QLatin1String("update1")) return std::make_unique<update1>();
    if (name == QLatin1String("program")) return std::make_unique<program>();
    if (name == QLatin1String("aboutmeform")) return std::make_unique<aboutmeform>();
    if (name == QLatin1String("Form6")) return std::make_unique<Form6>();
    return std::make_unique<Instruction>();
}

// Shows the window and waits until it is exposed, so that later mouse events and geometry checks
// act on a mapped window.
void showAndWait(QWidget* w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// Sends one synthetic MouseMove straight to the child, with the given buttons reported as held, so
// "h12" can act as a drag over the link.
void moveOver(QWidget* child, QPoint at = QPoint(-1, -1), Qt::MouseButtons held = Qt::NoButton)
{
    // Only x is checked: any point with a negative x, such as the default (-1,-1), is replaced by
    // the child's centre.
    if (at.x() < 0) at = child->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, child->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(child, &move);
}

// A move that reaches the window itself at a point of its client area.
void moveOnWindow(QWidget* w, QPoint at)
{
    // The event goes to the window itself even when a child covers the point, so the window's own
    // move handling sees points over Text2, Label4, Picture1 or a contact box.
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A point of the window's own background: no child there.
QPoint backgroundPoint(QWidget* w)
{
    // Scans from the bottom row upward and tries every third column, so row 0 and column 0 are
    // never tried; if no uncovered point turns up it returns a null QPoint, which is (0,0).
    for (int y = w->height() - 1; y > 0; --y)
        for (int x = 1; x < w->width(); x += 3)
            if (!w->childAt(x, y)) return QPoint(x, y);
    return QPoint();
}

// Every fragment occurs in text, in the given order.
bool inOrder(const QString& text, const QStringList& fragments, QString* missing)
{
    // from moves past the end of each match, so matches cannot overlap: a repeated fragment such
    // as "أو" listed twice needs two separate occurrences. For "abcabc" with {"bc","a"}, "bc" is
    // found at 1, from becomes 3, and "a" is found at 3, so the result is true.
    qsizetype from = 0;
    for (const QString& f : fragments) {
        const qsizetype at = text.indexOf(f, from);
        // missing receives the first fragment not found after the previous match, so the caller
        // must pass a non-null pointer.
        if (at < 0) {
            *missing = f;
            return false;
        }
        from = at + f.size();
    }
    return true;
}

QStringList webAddresses(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("(?:https?://|www\\.)[^\\s\\[\\]]+|[\\w.]+@[\\w.]+"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();) found << it.next().captured();
    return found;
}

// Accepts only the reserved example domains.
bool reservedDomain(const QString& address)
{
    static const QRegularExpression re(QStringLiteral("(^|[./@])example\\.(org|com|net)(/|$)"));
    return re.match(address).hasMatch();
}

} // namespace

// Qt Test runs each private slot as a test case, and a slot with the _data suffix supplies the
// rows its namesake reads with QFETCH.
class TestInfoWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The version, the date and the numbers of the texts in the locale's digits; web addresses
    // and file names keep theirs.
    void numbersFollowTheLocale_data() { localedigits::table(); }
    // Each locale row is set as the default before any window is built, so every label and text is
    // formatted under it; localedigits::mixed must report nothing for any of the five windows.
    void numbersFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, indic);
        localedigits::DefaultLocale as(locale);
        for (const char* name : {"program", "update1", "Instruction", "Form6", "aboutmeform"}) {
            const auto w = makeWindow(QString::fromLatin1(name));
            const QStringList shown = localedigits::shownTexts(w.get());
            QVERIFY2(localedigits::mixed(shown, indic).isEmpty(),
                     qPrintable(name + QStringLiteral(": ") + localedigits::mixed(shown, indic).join(QStringLiteral(" | "))));
        }
        // With Indic digits the version comes out in Arabic-Indic form, "٣٫٠٧"; otherwise it stays
        // "3.07". The labels of both windows must end with that same string.
        const QString version = suite::localDigits(QStringLiteral("3.07"));
        QCOMPARE(version, indic ? QStringLiteral("٣٫٠٧") : QStringLiteral("3.07"));
        // These windows are created after the locale is set, so their labels carry its digits.
        QVERIFY(program().Label2->text().endsWith(version));
        QVERIFY(update1().Label1->text().endsWith(version));
        QVERIFY(Instruction().Text1->toPlainText().contains(suite::localDigits(QStringLiteral("155 عبارة"))));
        // What "copy the topic" hands out is the text as written, its download addresses whole.
        QVERIFY(Form6().Text2.contains(QStringLiteral("nudgewell-3.07.zip")));
    }

    // Every name the instructions quote is one a control of this build shows: the log-on box
    // as this platform captions it, the tab it is on, the menus and the buttons.
    void instructionsQuoteRealCaptions()
    {
        // The option line and a one-phrase database are prepared before Form2 is built;
        // MsgBoxRecorder records any message box raised while the windows are built.
        CoreFixture fx;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({}, {QStringLiteral("أ")});
        suite::MsgBoxRecorder boxes;
        QSet<QString> captions;
        // Gathers trimmed captions from every descendant Command, action, menu title, button and
        // tab into one set, which is the vocabulary the instructions may quote.
        auto take = [&](QWidget* root) {
            for (Command* c : root->findChildren<Command*>()) captions << c->Caption().trimmed();
            for (QAction* a : root->findChildren<QAction*>()) captions << a->text().trimmed();
            for (QMenu* m : root->findChildren<QMenu*>()) captions << m->title().trimmed();
            for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) captions << b->text().trimmed();
            for (QTabBar* t : root->findChildren<QTabBar*>())
                for (int i = 0; i < t->count(); ++i) captions << t->tabText(i).trimmed();
        };
        // The main window is built first, and the settings and editor windows take it or its
        // Adodc1 as their input.
        Form2 main;
        take(&main);
        {
            // The settings window is scoped so that it is destroyed before the editor is built;
            // its check box must carry the same caption the instructions quote (see the names
            // check below).
            Form3 settings(&main);
            take(&settings);
            QCOMPARE(settings.Check1->text(), StartUP::caption());
        }
        {
            // The editor's one button is captioned by the mode it is in.
            Form4 editor(main.Adodc1, {});
            // Captions are gathered before and after the clicks, so that every caption the
            // editor's button takes in those modes is in the set.
            take(&editor);
            editor.Command2_Click();
            take(&editor);
            editor.Command5_Click();
            editor.Command4_Click();
            take(&editor);
        }
        // The box must show exactly Instruction::text(); the names between « and » are extracted
        // from it, and there must be at least ten.
        const QString text = Instruction().Text1->toPlainText();
        QCOMPARE(text, Instruction::text());
        static const QRegularExpression quoted(QStringLiteral("«([^»]+)»"));
        QStringList names;
        for (auto it = quoted.globalMatch(text); it.hasNext();) names << it.next().captured(1);
        QVERIFY(names.size() >= 10);
        QVERIFY(names.contains(StartUP::caption()));
        // Each quoted name, trimmed, must match a caption gathered above, and the failing name is
        // printed.
        for (const QString& name : names) QVERIFY2(captions.contains(name.trimmed()), qPrintable(name));
    }

    // Runs once before all test cases.
    void initTestCase() { suite::installFontSubstitutes(); }

    // Runs after each test. It clears the URL opener so that a lambda capturing a test's local
    // list, as in programLinksOpenTheirAddresses, is never called once that test has returned.
    void cleanup() { suite::setUrlOpener({}); }

    // For the place column, (-1,-1) means centred within one pixel of the available geometry.
    // Instruction's (-2,-2) matches neither branch, so its position is not checked; any other
    // value is an exact offset from the screen's top left.
    void captionsAndPlaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("place"); // client area's top left from the screen's; (-1,-1) centred
        QTest::newRow("program") << "program" << QString::fromUtf8(" عن البرنامج") << QSize(247, 337) << QPoint(199, 112);
        QTest::newRow("aboutmeform") << "aboutmeform" << QString::fromUtf8("عن المبرمج") << QSize(318, 285)
                                     << QPoint(163, 130);
        QTest::newRow("Form6") << "Form6" << QString::fromUtf8("*** دعم البرنامج ونشرهِ ***") << QSize(310, 221)
                               << QPoint(-1, -1);
        QTest::newRow("Instruction") << "Instruction" << QString::fromUtf8(" تعليمات وارشادات حول البرنامج")
                                     << QSize(398, 376) << QPoint(-2, -2);
        QTest::newRow("update1") << "update1" << QStringLiteral("Update") << QSize(300, 167) << QPoint(-1, -1);
    }
    void captionsAndPlaces()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QFETCH(QPoint, place);
        auto w = makeWindow(window);
        QCOMPARE(w->windowTitle(), caption);
        // Size, minimum and maximum must all equal the client size, so each window has a fixed
        // size.
        QCOMPARE(w->size(), client);
        QCOMPARE(w->minimumSize(), client);
        QCOMPARE(w->maximumSize(), client);
        QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        // update1 is exempt only from the Tool window-type check; the minimise, maximise and close
        // hints still apply to it.
        if (window != QLatin1String("update1")) QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (place == QPoint(-1, -1))
            QVERIFY(qAbs(w->geometry().center().x() - screen->availableGeometry().center().x()) <= 1
                    && qAbs(w->geometry().center().y() - screen->availableGeometry().center().y()) <= 1);
        else if (place.x() >= 0)
            QCOMPARE(w->geometry().topLeft(), screen->geometry().topLeft() + place);
    }

    // Colours of the two links after a sequence of mouse events.
    void programLinkColours_data()
    {
        // The codes are m12/m7 for a move to a link's centre, d12/d7 for a left press, h12 for a
        // move at (1,1) with the left button held, bg for a move on the bare window, and
        // text/label/picture for a move on the window at that child's centre.
        QTest::addColumn<QString>("events");
        QTest::addColumn<QColor>("label12");
        QTest::addColumn<QColor>("label7");
        // The starting colour comes from the application palette's ButtonText, read when the rows
        // are built.
        const QColor start = QApplication::palette().color(QPalette::ButtonText);
        QTest::newRow("at first") << "" << start << start;
        QTest::newRow("move over the site link") << "m12" << kRed << start;
        QTest::newRow("move over the other link") << "m7" << start << kRed;
        QTest::newRow("press on the site link") << "m12 m7 d12" << kBlue << kBlack;
        QTest::newRow("press on the other link") << "m12 d7" << kBlack << kBlue;
        // A press makes Label12 blue and Label7 black; moving over Label12 with the button still
        // held turns it red, while Label7 stays black.
        QTest::newRow("move while held turns it red again") << "d12 h12" << kRed << kBlack;
        QTest::newRow("background turns both black") << "m12 m7 bg" << kBlack << kBlack;
        QTest::newRow("other elements change nothing") << "m12 text label picture" << kRed << start;
    }
    void programLinkColours()
    {
        QFETCH(QString, events);
        QFETCH(QColor, label12);
        QFETCH(QColor, label7);
        program w;
        showAndWait(&w);
        // A stub opener that reports success and does nothing, so presses on the links in these
        // rows open no real address.
        suite::setUrlOpener([](const QUrl&) { return true; });
        for (const QString& e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (e == QLatin1String("m12")) moveOver(w.Label12);
            else if (e == QLatin1String("m7")) moveOver(w.Label7);
            else if (e == QLatin1String("d12")) QTest::mousePress(w.Label12, Qt::LeftButton);
            else if (e == QLatin1String("d7")) QTest::mousePress(w.Label7, Qt::LeftButton);
            else if (e == QLatin1String("h12")) moveOver(w.Label12, QPoint(1, 1), Qt::LeftButton);
            else if (e == QLatin1String("bg")) moveOnWindow(&w, backgroundPoint(&w));
            else if (e == QLatin1String("text")) moveOnWindow(&w, w.Text2->geometry().center());
            else if (e == QLatin1String("label")) moveOnWindow(&w, w.Label4->geometry().center());
            else if (e == QLatin1String("picture")) moveOnWindow(&w, w.Picture1->geometry().center());
            // Pending events are processed after each step so that any queued repaint or state
            // change lands before the next event.
            QApplication::processEvents();
        }
        QCOMPARE(info::textColor(w.Label12), label12);
        QCOMPARE(info::textColor(w.Label7), label7);
    }

    void programLinksOpenTheirAddresses()
    {
        // Only the two left clicks count. The right click and the press released at (-20,-20),
        // outside Label7, must add nothing, so exactly the site and programming URLs are expected,
        // in that order.
        QList<QUrl> opened;
        suite::setUrlOpener([&](const QUrl& u) {
            opened << u;
            return true;
        });
        program w;
        showAndWait(&w);
        QTest::mouseClick(w.Label12, Qt::LeftButton);
        QTest::mouseClick(w.Label7, Qt::LeftButton);
        // A right click is no click; a press that ends outside the link is none either.
        QTest::mouseClick(w.Label12, Qt::RightButton);
        QTest::mousePress(w.Label7, Qt::LeftButton);
        QTest::mouseRelease(w.Label7, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(opened, (QList<QUrl>{program::kSiteUrl, program::kProgrammingUrl}));
        // Every opened host must be a reserved example domain, and Label12 shows the site host
        // rather than the full URL.
        for (const QUrl& u : opened) QVERIFY2(reservedDomain(u.host()), qPrintable(u.toString()));
        QCOMPARE(w.Label12->text(), program::kSiteUrl.host());
        QVERIFY(w.isVisible());
    }

    void aboutOkLabel()
    {
        // Hover turns Label9 red, the background turns it black, and moving onto a contact box
        // leaves it red. A press turns it blue and keeps the dialog open; only the release closes
        // it, with Accepted.
        aboutmeform w;
        showAndWait(&w);
        moveOver(w.Label9);
        QCOMPARE(info::textColor(w.Label9), kRed);
        moveOnWindow(&w, backgroundPoint(&w));
        QCOMPARE(info::textColor(w.Label9), kBlack);
        moveOver(w.Label9);
        moveOnWindow(&w, w.contactBoxes.first()->geometry().center());
        QCOMPARE(info::textColor(w.Label9), kRed); // another element: no change
        QTest::mousePress(w.Label9, Qt::LeftButton);
        QCOMPARE(info::textColor(w.Label9), kBlue);
        QVERIFY(w.isVisible());
        QTest::mouseRelease(w.Label9, Qt::LeftButton);
        QCOMPARE(info::textColor(w.Label9), kBlue);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void aboutParticulars()
    {
        // Four field/value pairs lie on rows 24 pixels apart. The twips in the comment divide by
        // 15, so 1170/15 = 78.
        aboutmeform w;
        QCOMPARE(w.fieldLabels.size(), 4);
        QCOMPARE(w.valueLabels.size(), 4);
        QCOMPARE(w.contactBoxes.size(), 3);
        const int tops[] = {54, 78, 102, 126}; // 810, 1170, 1530, 1890 twips
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(w.fieldLabels[i]->y(), tops[i]);
            QCOMPARE(w.valueLabels[i]->y(), tops[i]);
            // In this right-to-left layout each field label sits to the right of its value.
            QVERIFY(w.fieldLabels[i]->x() > w.valueLabels[i]->x()); // field right, value left
            QVERIFY(!w.valueLabels[i]->text().isEmpty());
        }
        for (QLineEdit* box : w.contactBoxes) {
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            // The bounds come from twips at 15 per pixel: 2955/15 = 197, and 4005/15 = 267, hence
            // bottom < 268.
            QVERIFY(box->y() >= 197 && box->geometry().bottom() < 268); // between 2955 and 4005 twips
            QVERIFY2(reservedDomain(box->text()), qPrintable(box->text()));
        }
        QCOMPARE(w.Label10->text(), QStringLiteral("بسم الله الرحمن الرحيم"));
    }

    void copyTwiceReplacesTheClipboard()
    {
        // Each round first puts other text on the clipboard, so a click that copied nothing would
        // be caught. The recorder's count must rise to 1 and then to 2, one information box per
        // click.
        suite::MsgBoxRecorder boxes;
        Form6 w;
        showAndWait(&w);
        QVERIFY(!w.Text2.isEmpty());
        for (int round = 1; round <= 2; ++round) {
            QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
            QTest::mouseClick(w.Command2, Qt::LeftButton);
            QCOMPARE(QGuiApplication::clipboard()->text(), w.Text2);
            QCOMPARE(int(boxes.shown().size()), round);
        }
        for (const suite::MsgBoxRequest& box : boxes.shown()) {
            QCOMPARE(box.text, QStringLiteral("لقد تم نقل نص موضوع كامل عن البرنامج الى الحافظة\r\n"
                                              "كل ما عليك فعله الآن هو الذهاب الى المكان المطلوب وعمل لصق وسيظهر لديك النص كاملاً"));
            QCOMPARE(box.icon, int(suite::MsgInformation));
            QCOMPARE(box.buttons, int(suite::MsgOkOnly));
            // Every box has the same text, the information icon, only an OK button and the title
            // "Nudgewell", and the window stays open afterwards.
            QCOMPARE(box.title, QStringLiteral("Nudgewell"));
        }
        QVERIFY(w.isVisible());
    }

    void closingButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("program OK") << "program";
        QTest::newRow("Form6 thanks") << "Form6";
        QTest::newRow("Instruction OK") << "Instruction";
    }
    // The closing button is chosen by whichever cast succeeds, and QVERIFY stops the test if none
    // does. Clicking it must hide the window with the Accepted result.
    void closingButtons()
    {
        QFETCH(QString, window);
        auto w = makeWindow(window);
        showAndWait(w.get());
        Command* button = nullptr;
        if (auto* p = qobject_cast<program*>(w.get())) button = p->OkButton;
        if (auto* f = qobject_cast<Form6*>(w.get())) button = f->Command1;
        if (auto* i = qobject_cast<Instruction*>(w.get())) button = i->OkButton;
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    void fixedTexts_data()
    {
        QTest::addColumn<QString>("window");
        // Fragments must appear in the listed order and without overlapping, as inOrder checks.
        QTest::addColumn<QStringList>("fragments"); // in this order
        QTest::newRow("support") << "Form6"
                                 << QStringList{QStringLiteral("السلام عليكم ورحمة الله وبركاته"), QStringLiteral("1-"),
                                                QStringLiteral("( نسخ الموضوع )"), QStringLiteral("منتدى"), QStringLiteral("2-"),
                                                QStringLiteral("231"), QStringLiteral("186"), QStringLiteral("3-"),
                                                QStringLiteral("سجل الزوار"), program::kSiteUrl.toString()};
        // "share" is not a window: it reads Form6's Text2 string, the text the copy button places
        // on the clipboard.
        QTest::newRow("share") << "share"
                               << QStringList{QStringLiteral("السلام عليكم"), QStringLiteral("الإصدار الثالث"),
                                              QStringLiteral("Nudgewell"), QStringLiteral("1- "), QStringLiteral("2- "),
                                              QStringLiteral("3- "), QStringLiteral("4- "), QStringLiteral("5- "),
                                              QStringLiteral("6- "), QStringLiteral("7- "), QStringLiteral("8- "),
                                              QStringLiteral("[IMG]"), QStringLiteral("[/IMG]"), QStringLiteral("[IMG]"),
                                              QStringLiteral("[/IMG]"), QStringLiteral("899 كيلوبايت"),
                                              QStringLiteral("أو"), QStringLiteral("أو"), QStringLiteral("والسلام عليكم")};
        QTest::newRow("instructions") << "Instruction"
                                      << QStringList{QStringLiteral("السلام عليكم"),
                                                     QStringLiteral("أولاً : عمل البرنامج مع بدء التشغيل"),
                                                     QStringLiteral("«تطبيق»"), QStringLiteral("ثانياً: طبيعة حفظ المعلومات"),
                                                     QStringLiteral("«ابدأ»"), QStringLiteral("ثالثاً : عبارات البرنامج"),
                                                     QStringLiteral("رابعاً : كيفية اضافة أو تعديل الاحاديث"),
                                                     QStringLiteral("للإضافة"), QStringLiteral("للتعديل"),
                                                     QStringLiteral("للحذف"), QStringLiteral("«إنهاء المهمة»")};
        // One fragment spanning four lines; its trailing spaces before each newline must match
        // exactly.
        QTest::newRow("about") << "program"
                               << QStringList{QStringLiteral("السلام عليكم ورحمة الله وبركاته...\n"
                                                             "أشكركم على تنزيلكم للبرنامج وكل ما اطلبه \n"
                                                             "منكم هو دعاء صالح لي ولوالديّ بالرحمة \n"
                                                             "والمغفرة\n")};
    }
    void fixedTexts()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, fragments);
        QString text;
        if (window == QLatin1String("share")) {
            text = Form6().Text2;
            // Three download addresses joined by "أو", every address a placeholder.
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\S+\\nأو\\n\\S+\\nأو\\n\\S+"))));
        } else if (window == QLatin1String("Form6")) {
            text = Form6().Text1->toPlainText();
        } else if (window == QLatin1String("Instruction")) {
            text = Instruction().Text1->toPlainText();
        } else {
            text = program().Text2->toPlainText();
        }
        QString missing;
        QVERIFY2(inOrder(text, fragments, &missing), qPrintable(QStringLiteral("missing or out of order: ") + missing));
        // Every web or mail address found in the text must use a reserved example domain.
        for (const QString& address : webAddresses(text)) QVERIFY2(reservedDomain(address), qPrintable(address));
    }

    // However a window was left, the next opening starts at the top with the links in their first colour.
    void opensScrolledToTheTop_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("update1") << "update1";
        QTest::newRow("program") << "program";
        QTest::newRow("aboutmeform") << "aboutmeform";
        QTest::newRow("Form6") << "Form6";
        QTest::newRow("Instruction") << "Instruction";
    }
    void opensScrolledToTheTop()
    {
        QFETCH(QString, window);
        // Each of the two openings builds a new window. The first is left scrolled to the end,
        // with Label12 hovered on program, so the second checks that nothing carried over puts a
        // box off its top or a link out of its first colour.
        for (int opening = 0; opening < 2; ++opening) {
            auto w = makeWindow(window);
            showAndWait(w.get());
            const auto boxes = w->findChildren<QTextEdit*>();
            for (QTextEdit* box : boxes) {
                QCOMPARE(box->verticalScrollBar()->value(), 0);
                QCOMPARE(box->textCursor().position(), 0);
            }
            // For Form6 and Instruction the first text box must be able to scroll, otherwise the
            // zero scroll value would prove nothing.
            if (window == QLatin1String("Form6") || window == QLatin1String("Instruction"))
                QVERIFY2(boxes.first()->verticalScrollBar()->maximum() > 0, "the text is long enough to scroll");
            if (auto* p = qobject_cast<program*>(w.get())) {
                const QColor start = QApplication::palette().color(QPalette::ButtonText);
                QCOMPARE(info::textColor(p->Label12), start);
                QCOMPARE(info::textColor(p->Label7), start);
                // Hovering leaves Label12 red at close, so a colour carried into the next opening
                // would fail the start-colour comparison.
                moveOver(p->Label12);
            }
            // Leave it scrolled to the end.
            for (QTextEdit* box : boxes) box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
            w->close();
        }
    }

    void picturesAreDrawn()
    {
        // A picture counts as drawn when more than a quarter of its pixels have non-zero alpha; a
        // 40×40 image needs over 400. A null pixmap gives a 0×0 image, and 0 > 0 fails.
        auto drawn = [](const QLabel* picture) {
            const QImage image = picture->pixmap().toImage();
            int opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
            return opaque > image.width() * image.height() / 4;
        };
        update1 u;
        program p;
        QVERIFY(drawn(u.Image1));
        QVERIFY(drawn(p.Image2));
        QVERIFY(drawn(p.Image1));
        // update1 must also carry a window icon.
        QVERIFY(!u.windowIcon().isNull());
    }

    // Reuses the five rows of opensScrolledToTheTop.
    void everyControlHasAnAccessibleName_data() { opensScrolledToTheTop_data(); }
    void everyControlHasAnAccessibleName()
    {
        QFETCH(QString, window);
        auto w = makeWindow(window);
        showAndWait(w.get());
        const auto children = w->findChildren<QWidget*>();
        int checked = 0;
        for (QWidget* c : children) {
            // Counted as controls are text boxes, line edits, Command buttons, HotLabels and
            // labels that show a pixmap; labels with text only are skipped.
            const bool control = qobject_cast<QTextEdit*>(c) || qobject_cast<QLineEdit*>(c)
                || qobject_cast<Command*>(c) || qobject_cast<info::HotLabel*>(c)
                || (qobject_cast<QLabel*>(c) && !static_cast<QLabel*>(c)->pixmap().isNull());
            if (!control) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            QVERIFY(a);
            // Each control's accessible Name must be non-blank, and a failure prints its class and
            // object name.
            QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(c->metaObject()->className() + QStringLiteral(" ") + c->objectName()));
            ++checked;
        }
        // At least two controls must be checked per window, so that an empty pass cannot succeed.
        QVERIFY(checked >= 2);
        if (auto* f = qobject_cast<Form6*>(w.get())) {
            // Form6's copy button must report the Button role.
            QCOMPARE(QAccessible::queryAccessibleInterface(f->Command2)->role(), QAccessible::Button);
        }
    }
};

// Creates the application object and runs every test slot. The moc include below is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestInfoWindows)
#include "test_info_windows.moc"
