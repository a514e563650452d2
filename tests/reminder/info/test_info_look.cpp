/*
 * Checks how the information windows look under the program's own application setup, which
 * initTestCase applies before any window exists. One test shows the about window and checks that
 * the last non-blank block of its welcome text either fits inside the viewport or can be scrolled
 * to. A data-driven test measures where each right-aligned label's ink ends, as textink::of
 * reports it, against the label's contents rectangle.
 */
#include "common/AppSetup.h"
#include "reminder/info/InfoWidgets.h"
#include "reminder/info/program.h"
#include "reminder/info/update1.h"
#include "tests/common/TextInk.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

using namespace nudgewell;

class TestInfoLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's own fonts and direction: the fit depends on them.
    void initTestCase() { suite::setupApplication(*qobject_cast<QApplication*>(qApp), QStringLiteral("Nudgewell")); }

    // The welcome text of the about window shows down to its last word, "والمغفرة".
    void welcomeTextShowsWhole()
    {
        // The window must be shown and exposed, so the text box has a real viewport size and a
        // laid-out document to measure.
        program w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        info::TextBox* box = w.Text2;
        QTextBlock last;
        // Walks every block and keeps the last one with visible text, so trailing empty paragraphs
        // are ignored.
        for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
            if (!b.text().trimmed().isEmpty()) last = b;
        QCOMPARE(last.text().trimmed(), QStringLiteral("والمغفرة"));
        // The bottom is in document coordinates and is compared with the viewport height. A fit
        // holds only if the unscrolled text ends inside the box.
        const qreal bottom = box->document()->documentLayout()->blockBoundingRect(last).bottom();
        // Text running past the viewport still passes if a visible vertical scrollbar has a
        // nonzero range to reach it.
        const bool reachable = box->verticalScrollBar()->isVisible() && box->verticalScrollBar()->maximum() > 0;
        QVERIFY2(bottom <= box->viewport()->height() || reachable,
                 qPrintable(QStringLiteral("last line ends at %1 of %2").arg(bottom).arg(box->viewport()->height())));
    }

    // Right-aligned labels of the information windows keep to the right edge on screen.
    void rightAlignedLabelsOnScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("index");
        QTest::newRow("about: designed by") << "program" << 0;
        QTest::newRow("about: visit the site") << "program" << 1;
        QTest::newRow("about: completed on") << "program" << 2;
        QTest::newRow("update: installed version") << "update1" << 0;
    }
    void rightAlignedLabelsOnScreen()
    {
        QFETCH(QString, window);
        QFETCH(int, index);
        // Owns whichever window the row builds, so the window is deleted when the test returns.
        std::unique_ptr<QWidget> w;
        QLabel* label = nullptr;
        if (window == QLatin1String("program")) {
            auto* p = new program;
            w.reset(p);
            // index selects one of the three right-aligned labels of the about window.
            label = QList<QLabel*>{p->Label3, p->Label4, p->Label6}.at(index);
        } else {
            auto* u = new update1;
            w.reset(u);
            label = u->Label1;
        }
        const QRect ink = textink::of(label);
        QVERIFY(!ink.isEmpty());
        // The distance in pixels from the contents rectangle's right edge to the rightmost ink;
        // more than 3 means the text is drawn away from the right edge.
        const int rightGap = label->contentsRect().right() - ink.right();
        QVERIFY2(rightGap <= 3, qPrintable(QString::number(rightGap)));
    }
};

QTEST_MAIN(TestInfoLook)
#include "test_info_look.moc"
