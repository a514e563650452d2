// The gate every reason to hold reminders goes through, on the manual clock: the snooze from
// the tray menu (for a while, until tomorrow across midnight, past a suspend), a full-screen
// window clearing the screen, and one reminder after a hold rather than a burst. Then the way a
// reminder takes once the gate lets it through, on a session bus with no notification service.
#include "common/MsgBox.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/core/ExtraTimer.h"
#include "reminder/core/Form2.h"
#include "reminder/core/HoldGate.h"
#include "reminder/core/ReminderRoute.h"
#include "reminder/core/ScreenSettings.h"
#include "reminder/popup/Form1.h"
#include "tests/reminder/core/CoreFixture.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace nudgewell;

namespace {

// No notification service anywhere: the session bus cannot be reached.
[[maybe_unused]] const bool g_noBus = qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");

QDateTime utc(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC); }

void runUntil(ManualClock& clock, const QDateTime& t)
{
    clock.advanceUntil([&] { return clock.wallClock() >= t; }, clock.wallClock().msecsTo(t) + 1);
}

// A main window running its cycle every minute, with a stay of three seconds, recording the
// wall-clock time of every reminder it prepares.
struct Running {
    CoreFixture fx;
    ManualClock clock;
    suite::MsgBoxRecorder boxes;
    std::unique_ptr<Form2> f;
    QList<QDateTime> shown;

    explicit Running(const QDateTime& start)
    {
        clock.setWallClock(start);
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"1\",\"3\",#FALSE#,#TRUE#\r\n");
        f = std::make_unique<Form2>();
        QObject::connect(f->popup()->Timer4, &ClockTimer::timeout, [this] { shown << clock.wallClock(); });
    }
    int shownBetween(const QDateTime& from, const QDateTime& to) const
    {
        return int(std::count_if(shown.begin(), shown.end(), [&](const QDateTime& t) { return t >= from && t < to; }));
    }
};

} // namespace

class TestHoldGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TrayArea::setAvailableOverride(1);
        // The tooltip's digits follow the locale; these tests read it in Saudi Arabia's.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    }

    // The snooze's end in the tooltip is written in the locale's digits, as every new text is.
    void snoozeEndInTheLocalesDigits_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("says");
        QTest::newRow("ar_SA") << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << QStringLiteral("حتى الغد ٠٠:٠٠");
        QTest::newRow("ar_MA") << QLocale(QLocale::Arabic, QLocale::Morocco) << QStringLiteral("حتى الغد 00:00");
    }
    void snoozeEndInTheLocalesDigits()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, says);
        const QLocale before;
        QLocale::setDefault(locale);
        ManualClock clock;
        clock.setWallClock(utc(2026, 12, 31, 23, 10));
        HoldGate gate;
        gate.snoozeUntilTomorrow();
        const QString text = gate.describe();
        QLocale::setDefault(before);
        QVERIFY2(text.contains(says), qPrintable(text));
    }

    void snoozeFromTheTrayTurnsItselfBackOn()
    {
        const QDateTime start = utc(2026, 5, 4, 9, 0);
        Running r(start);
        HoldGate* gate = r.f->holdGate();
        runUntil(r.clock, start.addSecs(10 * 60 + 30));
        // A reminder a minute (after each one has left).
        QVERIFY(r.shownBetween(start, start.addSecs(10 * 60 + 30)) >= 9);

        const QDateTime snoozedAt = r.clock.wallClock();
        r.f->snooze30->trigger();
        QVERIFY(gate->holds(HoldGate::Snoozed));
        QVERIFY(r.f->snoozeEnd->isEnabled());
        QCOMPARE(gate->snoozedUntil(), snoozedAt.addSecs(30 * 60));
        QVERIFY(r.f->TA1->ToolTip().contains(QStringLiteral("التذكير متوقف مؤقتاً حتى ٠٩:٤٠")));

        runUntil(r.clock, snoozedAt.addSecs(30 * 60 - 1));
        QCOMPARE(r.shownBetween(snoozedAt, snoozedAt.addSecs(30 * 60)), 0);
        QVERIFY(gate->holds(HoldGate::Snoozed));
        runUntil(r.clock, snoozedAt.addSecs(30 * 60 + 1));
        QVERIFY(!gate->holds(HoldGate::Snoozed));
        QVERIFY(!r.f->snoozeEnd->isEnabled());
        QVERIFY(!r.f->TA1->ToolTip().contains(QStringLiteral("متوقف")));
        // One reminder at the next interval, not the thirty that were missed.
        const QDateTime ended = r.clock.wallClock();
        runUntil(r.clock, ended.addSecs(61));
        QCOMPARE(r.shownBetween(ended, ended.addSecs(61)), 1);

        // Resumed by hand before its end.
        r.f->snooze60->trigger();
        QVERIFY(gate->holdsReminders());
        r.f->snoozeEnd->trigger();
        QVERIFY(!gate->holdsReminders());
    }

    void untilTomorrowAcrossMidnight()
    {
        ManualClock clock;
        clock.setWallClock(utc(2026, 12, 31, 23, 10)); // the tests' zone is UTC
        HoldGate gate;
        QSignalSpy changes(&gate, &HoldGate::changed);
        gate.snoozeUntilTomorrow();
        QCOMPARE(gate.snoozedUntil(), utc(2027, 1, 1, 0, 0));
        QVERIFY(gate.describe().contains(QStringLiteral("حتى الغد ٠٠:٠٠")));
        runUntil(clock, utc(2026, 12, 31, 23, 59).addSecs(59));
        QVERIFY(gate.holdsReminders());
        runUntil(clock, utc(2027, 1, 1, 0, 0).addSecs(1));
        QVERIFY(!gate.holdsReminders());
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.last().at(0).toBool(), false);
    }

    // Tomorrow begins at the system zone's midnight, three hours before UTC's in Riyadh.
    void untilTomorrowInTheSystemZone()
    {
        ManualClock clock;
        ManualZone zone("Asia/Riyadh");
        clock.setWallClock(utc(2026, 12, 31, 20, 10));
        HoldGate gate;
        gate.snoozeUntilTomorrow();
        QCOMPARE(gate.snoozedUntil(), utc(2026, 12, 31, 21, 0));
        QVERIFY(gate.describe().contains(QStringLiteral("حتى الغد ٠٠:٠٠")));
    }

    void snoozeOverdueAfterSuspend()
    {
        AppDirFixture fx;
        ManualClock clock;
        clock.setWallClock(utc(2026, 5, 4, 9, 0));
        HoldGate gate;
        DayWatch day;
        connect(&day, &DayWatch::clockJumped, &gate, &HoldGate::recheck);
        gate.snoozeFor(30);
        // The machine sleeps two hours: its monotonic timers stood still meanwhile.
        clock.jumpWallClock(2 * 3600 * 1000);
        QVERIFY(gate.holdsReminders());
        day.prepareForSleep(false);
        QVERIFY(!gate.holdsReminders());
    }

    void fullScreenClearsTheScreenAndHoldsNotices()
    {
        const QDateTime start = utc(2026, 5, 4, 9, 0);
        Running r(start);
        HoldGate* gate = r.f->holdGate();
        Form1* popup = r.f->popup();
        // A reminder staying on the screen leaves at once when a full-screen window appears.
        QVERIFY(r.clock.advanceUntil([&] { return popup->Timer2->Enabled(); }, 2 * 60000));
        gate->set(HoldGate::FullScreen, true);
        QVERIFY(popup->Timer3->isActive());
        QVERIFY(!popup->Timer2->Enabled());
        QVERIFY(r.f->TA1->ToolTip().contains(QStringLiteral("نافذة تملأ الشاشة")));
        QVERIFY(gate->holdsNotices());
        const QDateTime held = r.clock.wallClock();
        runUntil(r.clock, held.addSecs(10 * 60));
        QCOMPARE(r.shownBetween(held, held.addSecs(10 * 60)), 0);
        // Leaving full screen lets exactly one through, at the next interval.
        gate->set(HoldGate::FullScreen, false);
        const QDateTime freed = r.clock.wallClock();
        runUntil(r.clock, freed.addSecs(61));
        QCOMPARE(r.shownBetween(freed, freed.addSecs(61)), 1);
        // Quiet at prayer holds reminders but not the adhan's notice.
        gate->set(HoldGate::PrayerQuiet, true);
        QVERIFY(gate->holdsReminders());
        QVERIFY(!gate->holdsNotices());
        gate->set(HoldGate::PrayerQuiet, false);
    }

    // Notifications wanted but no service: the popup still works, so it shows, without a word.
    void notificationsWithoutServiceFallBackToThePopup()
    {
        const QDateTime start = utc(2026, 5, 4, 9, 0);
        ScreenSettings s;
        s.route = ScreenSettings::Route::Notifications;
        Running r(start);
        QVERIFY(ScreenSettingsFile::write(s));
        r.f->applyScreenSettings();
        runUntil(r.clock, start.addSecs(3 * 60 + 30));
        QVERIFY(r.shownBetween(start, start.addSecs(3 * 60 + 30)) >= 3);
        QVERIFY(r.boxes.shown().empty());
    }

    // Without X11 and without a notification service no reminder can show: the user is told
    // once why, the tooltip says so, and the cycle runs on for when a service comes.
    void noWayToShowIsToldOnce()
    {
        ReminderRoute::setPlatformNameOverride(QStringLiteral("wayland"));
        const QDateTime start = utc(2026, 5, 4, 9, 0);
        Running r(start);
        runUntil(r.clock, start.addSecs(5 * 60 + 30));
        ReminderRoute::setPlatformNameOverride(QString());
        QCOMPARE(r.shownBetween(start, start.addSecs(5 * 60 + 30)), 0);
        QCOMPARE(r.boxes.shown().size(), size_t(1));
        QCOMPARE(r.boxes.shown().front().text, ReminderRoute::noRouteReason());
        QVERIFY(r.f->TA1->ToolTip().contains(QStringLiteral("لا يمكن عرض التذكير")));
        QVERIFY(r.f->running());
    }
};

QTEST_MAIN(TestHoldGate)
#include "test_hold_gate.moc"
