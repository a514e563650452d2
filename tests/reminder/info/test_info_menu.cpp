// The main window's Help menu opens the update and information windows modally.
#include "reminder/info/Form6.h"
#include "reminder/info/Instruction.h"
#include "reminder/info/aboutmeform.h"
#include "reminder/info/program.h"
#include "reminder/info/update1.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

using namespace nudgewell;

class TestInfoMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs an action's exact text, with the spaces and stars it carries, with the class
    // name of the window it must open, including its namespace.
    void helpItemOpensItsWindow_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("update") << "Update" << "nudgewell::update1";
        QTest::newRow("instructions") << QString::fromUtf8("تعليمات وإرشادات") << "nudgewell::Instruction";
        QTest::newRow("support") << QString::fromUtf8("*دعم البرنامج ونشره *") << "nudgewell::Form6";
        QTest::newRow("about the program") << QString::fromUtf8("عن البرنامج") << "nudgewell::program";
        QTest::newRow("about the author") << QString::fromUtf8("عن المبرمج") << "nudgewell::aboutmeform";
    }
    void helpItemOpensItsWindow()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        // The option line and an empty database are set up before Form2 is constructed.
        CoreFixture fx;
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        Form2 f;
        QAction* action = nullptr;
        // Matches by exact text; if several actions had the same text, the last one found would be
        // used.
        for (QAction* a : f.findChildren<QAction*>())
            if (a->text() == item) action = a;
        QVERIFY(action);

        QString opened;
        bool modal = false;
        bool ownedByMain = false;
        // The zero-delay timer is queued before the trigger. It fires inside the modal event loop
        // that trigger enters, and records the active modal window's class, modality and parent
        // before closing it.
        QTimer::singleShot(0, this, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = QString::fromLatin1(w->metaObject()->className());
                modal = w->isModal();
                ownedByMain = w->parentWidget() == &f;
                w->close();
            }
        });
        action->trigger(); // returns when the window is closed
        QCOMPARE(opened, window);
        QVERIFY(modal);
        QVERIFY(ownedByMain);
        // Once the window is closed, no modal widget may remain active.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestInfoMenu)
#include "test_info_menu.moc"
