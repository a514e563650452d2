// The one owner of what the popup shows next, on its own: reminders and notices in every order,
// whichever way (popup or bubble) carries its steps out.
#include "reminder/core/PopupQueue.h"

#include <QtTest>

using namespace nudgewell;

namespace {

// "R" a reminder is due, "N:a" notice a, "L:a" notice a while the screen is clearing, "C" the
// screen is clear, "D" what waits dropped (full screen), "X" stopped, "H" a menu opened, "O" the
// menus closed, "o" the menus closed with reminders no longer wanted (stopped, snoozed).
QString apply(PopupQueue& q, const QString& event)
{
    // Events D, X and H produce no step of their own, so they report this default-constructed
    // step, which the rows expect to print as "-".
    PopupQueue::Step s;
    // Drops the two-character prefix of "N:" and "L:" events; for one-letter events it is empty
    // and unused. "N:" alone gives an empty notice text, which the row "an empty notice is none"
    // expects to bring nothing.
    const QString text = event.mid(2);
    if (event == QLatin1String("R")) s = q.reminderDue();
    else if (event.startsWith(QLatin1String("N:"))) s = q.noticeDue(text, false);
    else if (event.startsWith(QLatin1String("L:"))) s = q.noticeDue(text, true);
    else if (event == QLatin1String("C")) s = q.cleared();
    else if (event == QLatin1String("D")) q.dropWaiting();
    else if (event == QLatin1String("X")) q.reset();
    else if (event == QLatin1String("H")) q.hold();
    else if (event == QLatin1String("O")) s = q.release(true);
    else if (event == QLatin1String("o")) s = q.release(false);
    // Turns the step into the short text the rows compare. A notice step carries its text, so the
    // rows can tell which of several notices won.
    switch (s.what) {
    case PopupQueue::Step::None: return QStringLiteral("-");
    case PopupQueue::Step::BringReminder: return QStringLiteral("reminder");
    case PopupQueue::Step::BringNotice: return QStringLiteral("notice ") + s.text;
    case PopupQueue::Step::NoticeInPlace: return QStringLiteral("in place ") + s.text;
    case PopupQueue::Step::IntervalOn: return QStringLiteral("interval");
    }
    // Reached only if the step holds a value outside the listed cases.
    return QString();
}

} // namespace

class TestPopupQueue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a list of events with one expected step per event, matched index by index.
    void steps_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("waiting: the notice at once, the reminder after it")
            << QStringList{"N:a", "R", "C", "R"} << QStringList{"notice a", "-", "interval", "reminder"};
        // Traced: R brings the reminder, and N:a replaces it in place. The second R brings nothing
        // while the notice is up, C starts the interval, and only the next R brings a reminder
        // again.
        QTest::newRow("reminder on the screen: the notice in its place")
            << QStringList{"R", "N:a", "R", "C", "R"} << QStringList{"reminder", "in place a", "-", "interval", "reminder"};
        // L:a waits behind the leaving reminder, and the R meanwhile brings nothing. The first C
        // brings the waiting notice, and only the second C, with nothing left waiting, starts the
        // interval.
        QTest::newRow("reminder leaving: the notice right after it")
            << QStringList{"R", "L:a", "R", "C", "C", "R"}
            << QStringList{"reminder", "-", "-", "notice a", "interval", "reminder"};
        // Only the latest notice that arrives while the screen is clearing is kept; a is replaced
        // by b.
        QTest::newRow("two notices while leaving: the later one")
            << QStringList{"R", "L:a", "L:b", "C", "C"} << QStringList{"reminder", "-", "-", "notice b", "interval"};
        QTest::newRow("a notice over a notice")
            << QStringList{"N:a", "N:b", "C"} << QStringList{"notice a", "in place b", "interval"};
        QTest::newRow("the screen cleared by force: the waiting notice dropped")
            << QStringList{"R", "L:a", "D", "C", "R"} << QStringList{"reminder", "-", "-", "interval", "reminder"};
        QTest::newRow("stopped: nothing waits")
            << QStringList{"R", "L:a", "X", "N:b"} << QStringList{"reminder", "-", "-", "notice b"};
        QTest::newRow("an empty notice is none")
            << QStringList{"N:", "R"} << QStringList{"-", "reminder"};
        // The two reminders due while the menu is open collapse into the one brought by O. The
        // next R brings nothing because that reminder is still on screen.
        QTest::newRow("menu open: the reminder once it closes, one for many")
            << QStringList{"H", "R", "R", "O", "R", "C", "R"}
            << QStringList{"-", "-", "-", "reminder", "-", "interval", "reminder"};
        QTest::newRow("menu open, nothing due: nothing when it closes")
            << QStringList{"H", "O", "R"} << QStringList{"-", "-", "reminder"};
        QTest::newRow("menu open: the notice once it closes, in place of the reminder")
            << QStringList{"H", "R", "N:a", "N:b", "O", "C", "R"}
            << QStringList{"-", "-", "-", "-", "notice b", "interval", "reminder"};
        // release(false) forgets the reminder that came due under the menu, but a notice that
        // arrived there is still brought.
        QTest::newRow("menu closed with reminders no longer wanted: the notice still comes")
            << QStringList{"H", "R", "o", "H", "R", "N:a", "o"} << QStringList{"-", "-", "-", "-", "-", "-", "notice a"};
        QTest::newRow("menu opened over a reminder: it stays, a notice takes its place")
            << QStringList{"R", "H", "N:a", "O", "C"} << QStringList{"reminder", "-", "in place a", "-", "interval"};
        // The screen clears under the open menu, so C gives the interval. The waiting notice and
        // the reminder due meanwhile both wait, and on O only the notice is brought.
        QTest::newRow("menu opened while leaving: the notice waits for the menu too")
            << QStringList{"R", "L:a", "H", "C", "R", "O", "C"}
            << QStringList{"reminder", "-", "-", "interval", "-", "notice a", "interval"};
        QTest::newRow("the screen cleared by force while a menu is open: nothing waits")
            << QStringList{"H", "R", "N:a", "D", "O"} << QStringList{"-", "-", "-", "-", "-"};
        QTest::newRow("cleared with nothing shown: the interval")
            << QStringList{"C", "R"} << QStringList{"interval", "reminder"};
    }

    // Each row runs on a fresh queue, so no state carries over between rows.
    void steps()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, steps);
        PopupQueue q;
        QStringList got;
        // std::as_const keeps the range-for from detaching the implicitly shared list.
        for (const QString& e : std::as_const(events)) got << apply(q, e);
        QCOMPARE(got, steps);
    }
};

QTEST_MAIN(TestPopupQueue)
#include "test_popup_queue.moc"
