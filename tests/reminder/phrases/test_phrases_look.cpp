/*
 * Builds the phrase group chooser and the phrase editor over a store with one empty table, then
 * checks that each right-aligned label named in the data rows draws its text close to its box's
 * right edge. Each test row picks a form and a label by name, and the label's drawn pixels are
 * measured against its contents rectangle.
 */
#include "PhraseStore.h"
#include "common/AppSetup.h"
#include "reminder/core/Adodc.h"
#include "reminder/core/Clock.h"
#include "reminder/phrases/Form4.h"
#include "reminder/phrases/Form5.h"
#include "tests/common/TextInk.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using namespace nudgewell;

// Right-aligned labels of the group chooser and the phrase editor keep to the right edge
// of their boxes on screen.
class TestPhrasesLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { suite::setupApplication(*qobject_cast<QApplication*>(qApp), QStringLiteral("Nudgewell")); }

    void rightAlignedLabelsOnScreen_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("chooser: built-in note") << "Form5.Label1";
        QTest::newRow("editor: list heading") << "Form4.Label1";
        QTest::newRow("editor: built-in note") << "Form4.Label4";
        QTest::newRow("editor: text prompt") << "Form4.Label2";
    }
    void rightAlignedLabelsOnScreen()
    {
        QFETCH(QString, label);
        PhraseStore store;
        // Table tb1 has no rows; it exists so the Adodc's select below has a table to read.
        store.add(QStringLiteral("tb1"), {});
        ManualClock clock;
        Adodc adodc;
        adodc.setRecordSource(QStringLiteral("select * from tb1"));
        adodc.setConnectionString(Adodc::connectionStringFor(store.appDir()));
        adodc.Refresh();
        std::unique_ptr<QWidget> window;
        QLabel* l = nullptr;
        if (label.startsWith(QLatin1String("Form5"))) {
            auto* f = new Form5(&adodc, [] {});
            window.reset(f);
            l = f->Label1;
        } else {
            auto* f = new Form4(&adodc, [] {});
            window.reset(f);
            // The last character of the row name picks the label: "Form4.Label1" gives Label1,
            // "Form4.Label4" gives Label4, and anything else, here "Form4.Label2", gives Label2.
            l = label.endsWith(QLatin1String("1")) ? f->Label1 : label.endsWith(QLatin1String("4")) ? f->Label4 : f->Label2;
        }
        const QRect ink = textink::of(l);
        QVERIFY(!ink.isEmpty());
        // Pixels between the box's inner right edge and the rightmost drawn pixel.
        const int rightGap = l->contentsRect().right() - ink.right();
        // A caption that begins with a space keeps it at its right end; Windows gives the space
        // whole pixels (4 where Linux gives 2.9).
        const int space = l->text().startsWith(QLatin1Char(' ')) ? l->fontMetrics().horizontalAdvance(QLatin1Char(' ')) : 0;
        // The allowed gap is 3 px, plus one space's width when the caption starts with a space;
        // with a 4 px space, a gap of up to 7 passes.
        QVERIFY2(rightGap <= 3 + space, qPrintable(QStringLiteral("ink %1..%2 of %3").arg(ink.left()).arg(ink.right()).arg(l->width())));
    }
};

QTEST_MAIN(TestPhrasesLook)
#include "test_phrases_look.moc"
