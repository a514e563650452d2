/*
 * Tests timers that a test drives through ManualClock: each armed ClockTimer fires only when the
 * clock is advanced, in time order, and its handler reads the firing instant from now(). Without a
 * ManualClock, a ClockTimer runs on real time. The cases also cover stopping and starting timers
 * inside a timeout, advanceUntil's condition and limit, and timers spread over nested clocks.
 */
#include "reminder/core/Clock.h"

#include <QtTest>

using namespace nudgewell;

class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timersFireInTimeOrder()
    {
        ManualClock clock;
        ClockTimer fast, slow, once;
        QStringList log;
        connect(&fast, &ClockTimer::timeout, [&] { log << QStringLiteral("fast@%1").arg(clock.now()); });
        connect(&slow, &ClockTimer::timeout, [&] { log << QStringLiteral("slow@%1").arg(clock.now()); });
        connect(&once, &ClockTimer::timeout, [&] { log << QStringLiteral("once@%1").arg(clock.now()); });
        fast.start(16);
        slow.start(40);
        once.setSingleShot(true);
        once.start(32);
        // Fast re-arms at 16 for 32, while once was armed at 0 for 32, so once fires first at 32;
        // fast fires again at 48, and nothing is due at 50.
        clock.advance(50);
        // At one instant, the timer armed first fires first.
        QCOMPARE(log, QStringList({"fast@16", "once@32", "fast@32", "slow@40", "fast@48"}));
        QVERIFY(!once.isActive());
        QVERIFY(fast.isActive());
        QCOMPARE(clock.now(), qint64(50));
    }

    void stopFromInsideATickAndRestart()
    {
        ManualClock clock;
        ClockTimer a, b;
        int ticksA = 0, ticksB = 0;
        connect(&a, &ClockTimer::timeout, [&] {
            ++ticksA;
            a.stop();
            b.start(10); // hand over, as the reminder's timers do
        });
        connect(&b, &ClockTimer::timeout, [&] { ++ticksB; });
        a.start(5);
        // Because a stops itself inside its own timeout, it fires only once; b is armed at 5, so
        // its next tick after 95 would be at 105, past the advance.
        clock.advance(100);
        QCOMPARE(ticksA, 1);
        QCOMPARE(ticksB, 9); // at 15, 25, ..., 95
        QVERIFY(!a.isActive());
    }

    void advanceUntilStopsAtCondition()
    {
        ManualClock clock;
        ClockTimer t;
        int n = 0;
        connect(&t, &ClockTimer::timeout, [&] { ++n; });
        t.start(1000);
        QVERIFY(clock.advanceUntil([&] { return n == 3; }, 60000));
        QCOMPARE(clock.now(), qint64(3000));
        // The second argument limits the advance: n never reaches 100, so the call returns false
        // after moving the full 5000 ms from 3000.
        QVERIFY(!clock.advanceUntil([&] { return n == 100; }, 5000));
        QCOMPARE(clock.now(), qint64(8000));
    }

    void realTimeWithoutManualClock()
    {
        ClockTimer t;
        t.setSingleShot(true);
        QSignalSpy spy(&t, &ClockTimer::timeout);
        t.start(5);
        QVERIFY(spy.wait(1000));
        QVERIFY(!t.isActive());
    }

    // A test may build a second manual clock while the first still has timers: each timer
    // leaves the clock it waits on, whichever was built last.
    void nestedClocks()
    {
        auto outer = std::make_unique<ManualClock>();
        auto* early = new ClockTimer;
        early->start(1000);
        {
            ManualClock inner;
            ClockTimer late;
            late.start(500);
            QVERIFY(inner.fireNext());
            delete early; // waits on the outer clock
        }
        // Early is deleted and the inner clock is gone, so the outer clock has no timer left and
        // fireNext reports nothing fired.
        QVERIFY(!outer->fireNext());
        outer.reset();
    }
};

QTEST_MAIN(TestClock)
#include "test_clock.moc"
