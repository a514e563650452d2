/*
 * Checks how the shared setup makes widgets look to an Arabic, right-to-left user. It covers where
 * aligned label text lands, whether Qt's own menus and font dialog read in Arabic, whether window
 * titles carry the program's name, and where message boxes appear and how their button captions
 * fit. Text positions come from textink::of, which renders a widget with and without its text and
 * compares the two. initTestCase runs suite::setupApplication once, so every test sees the
 * configured application.
 */
#include "common/Align.h"
#include "common/AppSetup.h"
#include "common/MsgBox.h"
#include "tests/common/TextInk.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTextEdit>
#include <QtTest>

namespace {

bool hasArabic(const QString& s)
{
    // Stops at the first character in the Arabic block U+0600–U+06FF; an empty string gives false.
    for (QChar c : s)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

// Texts a user reads in a widget tree: labels, buttons, check boxes, group captions.
QStringList visibleTexts(QWidget* root)
{
    QStringList out;
    // findChildren searches the whole tree, so nested widgets count, but root itself is never
    // checked; empty captions are dropped.
    for (QLabel* l : root->findChildren<QLabel*>())
        if (!l->text().isEmpty()) out << l->text();
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (!b->text().isEmpty()) out << b->text();
    for (QGroupBox* g : root->findChildren<QGroupBox*>())
        if (!g->title().isEmpty()) out << g->title();
    return out;
}

// Desktops whose theme puts pictures on dialog buttons (the X11 ones do); the test platform
// has none of its own.
class ButtonPictures : public QProxyStyle {
public:
    // Fusion underneath makes every other hint and metric come from one known style, whatever the
    // platform offers.
    ButtonPictures() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        // Answering 1 makes dialog button boxes ask for standard icons.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override
    {
        // Every standard icon becomes a 16×16 dark green square, so any button that takes one ends
        // up with a non-null icon() the tests can see.
        QPixmap picture(16, 16);
        picture.fill(Qt::darkGreen);
        return QIcon(picture);
    }
};

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The cast works only because QTEST_MAIN creates a QApplication in a widget test; a null
        // result would crash here.
        suite::setupApplication(*qobject_cast<QApplication*>(qApp), QStringLiteral("Nudgewell"));
    }

    // Where the text of a right-to-left label lands, for each alignment the layouts use.
    void alignmentOnScreen_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("edge");
        QTest::newRow("right") << int(suite::rightAligned()) << "right";
        QTest::newRow("right, top") << int(suite::rightAligned(Qt::AlignTop)) << "right";
        // Passing through onScreen must keep the visual edge asked for on a right-to-left label:
        // AlignRight still lands right and AlignLeft lands left.
        QTest::newRow("right through onScreen") << int(suite::onScreen(Qt::AlignRight | Qt::AlignVCenter)) << "right";
        QTest::newRow("left through onScreen") << int(suite::onScreen(Qt::AlignLeft | Qt::AlignVCenter)) << "left";
        QTest::newRow("centre untouched") << int(suite::onScreen(Qt::AlignCenter)) << "centre";
    }
    void alignmentOnScreen()
    {
        QFETCH(int, alignment);
        QFETCH(QString, edge);
        QLabel label(QStringLiteral("حالة البرنامج :"));
        label.setLayoutDirection(Qt::RightToLeft);
        label.setGeometry(0, 0, 220, 24);
        label.setAlignment(Qt::Alignment(alignment));
        const QRect ink = textink::of(&label);
        QVERIFY(!ink.isEmpty());
        // Gaps are measured inside contentsRect, so margins don't count against the edge.
        const int leftGap = ink.left() - label.contentsRect().left();
        const int rightGap = label.contentsRect().right() - ink.right();
        // On the 220-pixel label, the text must sit within 3 pixels of its edge and leave over 60
        // pixels on the other side. For example, 120 pixels of right-aligned ink gives rightGap
        // about 0 and leftGap about 100.
        if (edge == QLatin1String("right")) QVERIFY2(rightGap <= 3 && leftGap > 60, qPrintable(QString::number(rightGap)));
        else if (edge == QLatin1String("left")) QVERIFY2(leftGap <= 3 && rightGap > 60, qPrintable(QString::number(leftGap)));
        else QVERIFY(qAbs(leftGap - rightGap) <= 3);
    }

    // Qt's own texts come in Arabic whatever the locale (the tests run under C).
    void qtTextsInArabic()
    {
        QLineEdit line;
        line.setText(QStringLiteral("نص"));
        QTextEdit edit;
        edit.setPlainText(QStringLiteral("نص"));
        // The caller owns the menus createStandardContextMenu returns; unique_ptr deletes them.
        std::unique_ptr<QMenu> lineMenu(line.createStandardContextMenu());
        std::unique_ptr<QMenu> editMenu(edit.createStandardContextMenu());
        int items = 0;
        for (QMenu* menu : {lineMenu.get(), editMenu.get()}) {
            for (QAction* a : menu->actions()) {
                // Separators have no text and would fail hasArabic.
                if (a->isSeparator()) continue;
                QVERIFY2(hasArabic(a->text()), qPrintable(a->text()));
                ++items;
            }
        }
        QVERIFY(items >= 12); // undo, redo, cut, copy, paste, delete, select all, twice

        QFontDialog dialog;
        // Run under the style the test platform gives, before messageBoxPlacementAndCaption
        // installs ButtonPictures.
        for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
            QVERIFY2(b->icon().isNull(), qPrintable(b->text())); // pictures push the caption out
        // Texts without any Arabic character; only these can be untranslated Qt captions.
        QStringList english;
        for (const QString& t : visibleTexts(&dialog)) {
            if (hasArabic(t)) continue;
            english << t;
        }
        // The dialog's captions and buttons; only the sample's letters may stay Latin.
        for (const char* caption : {"&Font", "Font st&yle", "&Size", "Effects", "Stri&keout", "&Underline", "Sample",
                                    "Wr&iting System", "OK", "Cancel", "&OK", "&Cancel"})
            QVERIFY2(!english.contains(QLatin1String(caption)), caption);
    }

    // Qt appends a display name that was set to every title the window system sees.
    void titlesCarryNoProgramName()
    {
        const QString name = QCoreApplication::applicationName();
        // applicationDisplayName falls back to applicationName only when no display name was set,
        // so reading back "probe" shows none is set; the real name is restored right after.
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        const QString display = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(name);
        QCOMPARE(display, QStringLiteral("probe")); // follows the name: none of its own

        QWidget w;
        w.setWindowTitle(QStringLiteral("Invalid"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Exact equality shows nothing was appended to the title the window system received.
        QCOMPARE(w.windowHandle()->title(), QStringLiteral("Invalid"));

        QWidget bare;
        suite::setNoCaption(&bare);
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        const QString title = bare.windowHandle()->title();
        QVERIFY(!title.isEmpty()); // an empty one would show the program's name
        // Each character must be an invisible format character, so the bar looks blank while the
        // title is still non-empty.
        for (QChar c : title) QCOMPARE(c.category(), QChar::Other_Format);
    }

    // The real box, as the user meets it: where it appears and how its caption fits.
    void messageBoxPlacementAndCaption_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("buttons");
        QTest::newRow("no owner, OK") << "none" << int(suite::MsgOkOnly);
        QTest::newRow("hidden owner, OK") << "hidden" << int(suite::MsgOkOnly);
        QTest::newRow("hidden owner, yes/no") << "hidden" << int(suite::MsgYesNo);
        QTest::newRow("shown owner, OK/cancel") << "shown" << int(suite::MsgOkCancel);
    }
    void messageBoxPlacementAndCaption()
    {
        QFETCH(QString, owner);
        QFETCH(int, buttons);
        // setStyle takes ownership; the style stays in place for every later row.
        QApplication::setStyle(new ButtonPictures);
        QWidget ownerWindow;
        ownerWindow.setGeometry(20, 20, 300, 200);
        // Only the "shown" row exposes the owner; a hidden or absent owner must leave the box
        // centred on the screen.
        if (owner == QLatin1String("shown")) {
            ownerWindow.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ownerWindow));
        }
        QRect boxGeometry;
        QStringList problems;
        int captions = 0;
        // msgBox blocks in its own event loop, so the inspection runs from a 50 ms timer inside
        // it. If no modal box is found, boxGeometry stays invalid and the check after msgBox
        // fails.
        QTimer::singleShot(50, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxGeometry = box->geometry();
            for (QAbstractButton* b : box->buttons()) {
                ++captions;
                const QRect ink = textink::of(b);
                // right counts the pixels after the last ink column. For example, width 80 with
                // ink 20..59 gives left 20 and right 20.
                const int left = ink.left(), right = b->width() - 1 - ink.right();
                if (!b->icon().isNull()) problems << b->text() + QStringLiteral(": picture");
                // A caption needs at least 4 pixels on each side and must be centred to within 4
                // pixels.
                if (ink.isEmpty() || left < 4 || right < 4 || qAbs(left - right) > 4)
                    problems << QStringLiteral("%1: ink %2..%3 of %4").arg(b->text()).arg(ink.left()).arg(ink.right()).arg(b->width());
            }
            // Rejecting closes the box, so msgBox returns and the checks below run.
            box->reject();
        });
        suite::msgBox(owner == QLatin1String("none") ? nullptr : &ownerWindow, QStringLiteral("لا يمكنك تشغيل أكثر من نسخة من البرنامج"),
                      buttons, suite::MsgNoIcon);
        QVERIFY(boxGeometry.isValid());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("; "))));
        QVERIFY(captions >= 1);
        // The expected centre is the shown owner's centre, otherwise the middle of the primary
        // screen's available area; the box may be up to 40 pixels off in Manhattan distance.
        const QPoint centre = owner == QLatin1String("shown") ? ownerWindow.geometry().center()
                                                              : QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((boxGeometry.center() - centre).manhattanLength() <= 40,
                 qPrintable(QStringLiteral("box centre %1,%2").arg(boxGeometry.center().x()).arg(boxGeometry.center().y())));
    }
};

QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
