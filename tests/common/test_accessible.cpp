// The shared screen-reader helpers: value labels and Tab order.
#include "common/Accessible.h"
#include "tests/common/AccessibleWalk.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { a11y::activate(); }

    // The caption goes with whatever the label shows now, even when a fixed name was set (and its
    // plain interface made) before.
    void valueLabelReadsCaptionAndValue()
    {
        QWidget w;
        auto* count = new QLabel(QStringLiteral("0"), &w);
        count->setAccessibleName(QStringLiteral("عدد"));
        QCOMPARE(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Name), QStringLiteral("عدد"));
        suite::exposeLabelValue(count, QStringLiteral("عدد النتائج"));
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(count);
        QCOMPARE(i->role(), QAccessible::StaticText);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("عدد النتائج: 0"));
        count->setText(QStringLiteral("<b>12</b>"));
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("عدد النتائج: 12"));
        QCOMPARE(i->text(QAccessible::Value), QStringLiteral("12"));
        count->clear();
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("عدد النتائج"));
        // QLabel announces a new text only while the widget has no fixed name.
        QVERIFY(count->accessibleName().isEmpty());
    }

    // Two buttons created left first: the right one must come first, across the window's place.
    void tabOrderAcrossTheWindow()
    {
        QWidget w;
        w.resize(200, 50);
        auto* left = new QPushButton(QStringLiteral("أ"), &w);
        auto* right = new QPushButton(QStringLiteral("ب"), &w);
        left->setGeometry(0, 0, 80, 30);
        right->setGeometry(100, 0, 80, 30);
        suite::setTabOrder(right, left); // QWidget::setTabOrder leaves this one as it was
        QCOMPARE(a11y::tabOrder(&w), (QList<QWidget*>{right, left}));
        QCOMPARE(w.focusPolicy(), Qt::NoFocus);
    }

    // A grid of uneven boxes made column by column reads row by row, right to left.
    void readingOrderOfAGrid()
    {
        QWidget w;
        w.resize(300, 100);
        QList<QWidget*> made;
        const QRect cells[] = {{200, 10, 60, 20}, {200, 42, 60, 20}, {100, 8, 70, 24}, {100, 40, 70, 20},
                               {10, 12, 60, 16}, {10, 38, 60, 30}};
        for (const QRect& r : cells) {
            auto* b = new QPushButton(QStringLiteral("ج"), &w);
            b->setGeometry(r);
            made << b;
        }
        suite::setReadingTabOrder(made);
        QCOMPARE(a11y::tabOrder(&w), (QList<QWidget*>{made[0], made[2], made[4], made[1], made[3], made[5]}));
    }
};

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
