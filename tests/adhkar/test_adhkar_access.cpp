// The adhkar window as a screen reader walks it: roles, Arabic names, the shown remembrance as
// the value of its box, press actions and Tab in reading order.
#include "adhkar/Form1.h"
#include "tests/common/AccessibleWalk.h"

#include "common/AppSetup.h"

#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using adhkar::Form1;

class TestAdhkarAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        suite::installFontSubstitutes();
        a11y::activate();
    }

    void walk_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("start") << 0;
        QTest::newRow("an entry shown") << 63;
    }

    // The two text boxes have no caption on screen; their names say what they hold.
    void walk()
    {
        QFETCH(int, button);
        Form1 f;
        f.setEndProgram([] {});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        if (button) f.catalogueButton(button)->click();
        a11y::Rules rules;
        rules.uncaptioned = QStringList{f.Text1->accessibleName(), f.Text2->accessibleName()};
        QVERIFY(a11y::passes(&f, rules));
        if (button) {
            QCOMPARE(a11y::nodeOf(&f, f.Text1).value, f.Text1->toPlainText());
            QVERIFY(!a11y::nodeOf(&f, f.Text1).value.isEmpty());
        }
    }
};

QTEST_MAIN(TestAdhkarAccess)
#include "test_adhkar_access.moc"
