// The day's events worked out from the prayer times: the group by the clock, the quiet
// periods, the notices and the new day, checked against the times they derive from.
#include "reminder/day/DaySchedule.h"
#include "tests/reminder/day/Places.h"

#include <QTest>
#include <QTimeZone>

using namespace nudgewell::day;

namespace {

using testplaces::makkah;
using testplaces::newYork;

// Widens m to qint64 before multiplying by 60, so the product is taken in 64 bits. A negative m
// moves back, e.g. minutes(t, -5) is five minutes before t.
QDateTime minutes(const QDateTime& t, int m) { return t.addSecs(qint64(m) * 60); }

} // namespace

// Registers both enums with Qt's meta-type system so QTest::addColumn and QFETCH can carry them in
// data rows.
Q_DECLARE_METATYPE(Prayer)
Q_DECLARE_METATYPE(Group)

class TestDaySchedule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupFollowsTheClock_data();
    void groupFollowsTheClock();
    void quietAroundEachAdhan();
    void eventsOfADayInOrder();
    void onlyTheNewDayWithoutOptions();
    void newDayAcrossDaylightSaving();
    void nextPrayerSkipsSunriseAndCrossesMidnight();
    void hijriDayMayBeginAtMaghrib();
};

// Each row puts a probe at the anchor prayer's time plus offset minutes and moves all four group
// bounds by shift. The unshifted rows mark out Morning as running from Fajr up to just before
// Dhuhr, Evening from Asr up to just before Isha, and BuiltIn everywhere else. Each window's start
// is included and its end is excluded.
void TestDaySchedule::groupFollowsTheClock_data()
{
    QTest::addColumn<Prayer>("anchor");
    QTest::addColumn<int>("offset"); // minutes from the anchor's time
    QTest::addColumn<int>("shift");  // every bound moved by this many minutes
    QTest::addColumn<Group>("group");

    QTest::newRow("before fajr") << Prayer::Fajr << -1 << 0 << Group::BuiltIn;
    QTest::newRow("at fajr") << Prayer::Fajr << 0 << 0 << Group::Morning;
    QTest::newRow("sunrise") << Prayer::Sunrise << 0 << 0 << Group::Morning;
    QTest::newRow("just before dhuhr") << Prayer::Dhuhr << -1 << 0 << Group::Morning;
    QTest::newRow("at dhuhr") << Prayer::Dhuhr << 0 << 0 << Group::BuiltIn;
    QTest::newRow("before asr") << Prayer::Asr << -1 << 0 << Group::BuiltIn;
    QTest::newRow("at asr") << Prayer::Asr << 0 << 0 << Group::Evening;
    QTest::newRow("maghrib") << Prayer::Maghrib << 0 << 0 << Group::Evening;
    QTest::newRow("just before isha") << Prayer::Isha << -1 << 0 << Group::Evening;
    QTest::newRow("at isha") << Prayer::Isha << 0 << 0 << Group::BuiltIn;
    // With every bound 20 minutes later, Morning begins at Fajr+20 (Fajr+19 is still BuiltIn) and
    // ends at Dhuhr+20 (Dhuhr+19 is still Morning). The last three rows do the same 10 minutes
    // earlier for Evening, which then runs from Asr-10 to Isha-10.
    QTest::newRow("fajr, bounds 20 later") << Prayer::Fajr << 19 << 20 << Group::BuiltIn;
    QTest::newRow("fajr+20, bounds 20 later") << Prayer::Fajr << 20 << 20 << Group::Morning;
    QTest::newRow("dhuhr+19, bounds 20 later") << Prayer::Dhuhr << 19 << 20 << Group::Morning;
    QTest::newRow("asr-10, bounds 10 earlier") << Prayer::Asr << -10 << -10 << Group::Evening;
    QTest::newRow("isha-11, bounds 10 earlier") << Prayer::Isha << -11 << -10 << Group::Evening;
    QTest::newRow("isha-10, bounds 10 earlier") << Prayer::Isha << -10 << -10 << Group::BuiltIn;
}

// The day's times are worked out a second time with computeDay and the same calculation settings.
// That makes the anchor instant the test probes the same one the schedule uses, which is checked
// before the group itself.
void TestDaySchedule::groupFollowsTheClock()
{
    QFETCH(Prayer, anchor);
    QFETCH(int, offset);
    QFETCH(int, shift);
    QFETCH(Group, group);
    DaySettings s;
    s.autoGroup = true;
    // The chained assignment gives all four bounds the same shift, as the data rows assume.
    s.morningStart = s.morningEnd = s.eveningStart = s.eveningEnd = shift;
    const DaySchedule schedule(makkah(), s);
    const QDate date(2026, 6, 21);
    const DayTimes t = computeDay(makkah(), s.calcSettings(makkah()), date);
    // An invalid day would make every anchor time meaningless, so the test stops here first.
    QVERIFY(t.isValid());
    QCOMPARE(schedule.times(date).time(anchor), t.time(anchor));
    QCOMPARE(schedule.groupAt(minutes(t.time(anchor), offset)), group);
}

// The quiet window is half-open, from five minutes before each adhan up to fifteen minutes after
// it. It is probed at -6, -5, 0, +15 less a millisecond and +15 for each of the five prayers.
void TestDaySchedule::quietAroundEachAdhan()
{
    DaySettings s;
    s.quiet = true;
    s.quietBefore = 5;
    s.quietAfter = 15;
    const DaySchedule schedule(makkah(), s);
    const DayTimes& t = schedule.times(QDate(2026, 3, 10));
    for (Prayer p : {Prayer::Fajr, Prayer::Dhuhr, Prayer::Asr, Prayer::Maghrib, Prayer::Isha}) {
        const QDateTime at = t.time(p);
        QVERIFY2(!schedule.quietAt(minutes(at, -6)), qPrintable(prayerName(p)));
        QVERIFY(schedule.quietAt(minutes(at, -5)));
        QVERIFY(schedule.quietAt(at));
        // The last millisecond before +15 is still quiet while +15 itself is not, so the end of
        // the window is exclusive.
        QVERIFY(schedule.quietAt(minutes(at, 15).addMSecs(-1)));
        QVERIFY(!schedule.quietAt(minutes(at, 15)));
    }
    // Sunrise is no prayer.
    QVERIFY(!schedule.quietAt(t.time(Prayer::Sunrise)));
    // Turned off, nothing is quiet.
    s.quiet = false;
    // A new schedule is built with quiet off and probed at the Dhuhr time taken from the first
    // schedule.
    QVERIFY(!DaySchedule(makkah(), s).quietAt(t.time(Prayer::Dhuhr)));
}

void TestDaySchedule::eventsOfADayInOrder()
{
    DaySettings s;
    s.autoGroup = true;
    s.quiet = true;
    s.quietBefore = 0;
    s.quietAfter = 15;
    s.adhanNotice = true;
    s.noticeBefore = 10;
    const DaySchedule schedule(makkah(), s);
    const QDate date(2026, 3, 10);
    const DayTimes& t = schedule.times(date);
    // Midnight is built in Riyadh's zone, the zone whose midnight the schedule reports as NewDay;
    // this is checked where the walk ends.
    const QDateTime dayStart(date, QTime(0, 0), QTimeZone("Asia/Riyadh"));

    // Walking nextEvent from midnight to midnight meets every event once, in order.
    QList<DayEvent> walked;
    QDateTime at = dayStart;
    // nextEvent must always move strictly forward. The loop ends at the first event at or past the
    // next midnight, which has to be that midnight's NewDay. The NewDay at dayStart itself is
    // never collected, since the first call already asks for events after it.
    while (true) {
        const auto e = schedule.nextEvent(at);
        QVERIFY(e);
        QVERIFY(e->at > at);
        if (e->at >= dayStart.addDays(1)) {
            QCOMPARE(e->kind, DayEvent::NewDay);
            QCOMPARE(e->at, dayStart.addDays(1).toUTC());
            break;
        }
        walked.append(*e);
        at = e->at;
        // Events at one instant are all met: step past them through eventsBetween.
        const QList<DayEvent> same = schedule.eventsBetween(at.addMSecs(-1), at);
        for (int i = 1; i < same.size(); ++i) walked.append(same[i]);
    }
    // The end stops one millisecond short of the next midnight so that its NewDay is left out.
    // Both ways of listing the day must then agree in content and order.
    QCOMPARE(walked, schedule.eventsBetween(dayStart, dayStart.addDays(1).addMSecs(-1)));

    auto count = [&](DayEvent::Kind k) {
        return std::count_if(walked.begin(), walked.end(), [k](const DayEvent& e) { return e.kind == k; });
    };
    // There are four group changes: Morning at Fajr, BuiltIn at Dhuhr, Evening at Asr and BuiltIn
    // at Isha. Sunrise brings no adhan, notice or quiet, so the rest count five each.
    QCOMPARE(count(DayEvent::GroupChange), 4);
    QCOMPARE(count(DayEvent::Adhan), 5);
    QCOMPARE(count(DayEvent::PreNotice), 5);
    QCOMPARE(count(DayEvent::QuietEnd), 5);
    // Quiet with no minutes before begins at the adhan itself.
    QCOMPARE(count(DayEvent::QuietStart), 5);

    // The adhan of Asr, its notice ten minutes before and the evening group at it.
    auto find = [&](DayEvent::Kind k, Prayer p) {
        for (const DayEvent& e : walked)
            if (e.kind == k && e.prayer == p) return e;
        // An empty event is returned when none matches, so the comparisons below fail instead of
        // reading past the list.
        return DayEvent{};
    };
    QCOMPARE(find(DayEvent::Adhan, Prayer::Asr).at, t.time(Prayer::Asr));
    QCOMPARE(find(DayEvent::PreNotice, Prayer::Asr).at, minutes(t.time(Prayer::Asr), -10));
    QCOMPARE(find(DayEvent::GroupChange, Prayer::Asr).group, Group::Evening);
    QCOMPARE(find(DayEvent::QuietEnd, Prayer::Isha).at, minutes(t.time(Prayer::Isha), 15));
}

void TestDaySchedule::onlyTheNewDayWithoutOptions()
{
    const DaySchedule schedule(makkah(), DaySettings{});
    const QDateTime from(QDate(2026, 5, 1), QTime(0, 0), QTimeZone("Asia/Riyadh"));
    const QList<DayEvent> events = schedule.eventsBetween(from, from.addDays(3));
    // Four midnights bound the three days. With the start left out and the end taken in, the three
    // events are the midnights after `from`.
    QCOMPARE(events.size(), 3);
    for (const DayEvent& e : events) QCOMPARE(e.kind, DayEvent::NewDay);
    QVERIFY(!schedule.quietAt(schedule.times(from.date()).time(Prayer::Dhuhr)));
}

void TestDaySchedule::newDayAcrossDaylightSaving()
{
    // New York's clocks go forward on 2026-03-08: that day has 23 hours.
    const DaySchedule schedule(newYork(), DaySettings{});
    const QTimeZone zone("America/New_York");
    // Starting at noon on the 7th, the three midnights found are those of the 8th, 9th and 10th.
    // The first gap spans the 23-hour day.
    const QDateTime from(QDate(2026, 3, 7), QTime(12, 0), zone);
    QList<QDateTime> midnights;
    for (const DayEvent& e : schedule.eventsBetween(from, from.addDays(3)))
        if (e.kind == DayEvent::NewDay) midnights << e.at;
    QCOMPARE(midnights.size(), 3);
    QCOMPARE(midnights[0].secsTo(midnights[1]), 23 * 3600);
    QCOMPARE(midnights[1].secsTo(midnights[2]), 24 * 3600);
    // The third midnight still reads 00:00 on the local clock, so NewDay follows local midnight
    // rather than fixed 24-hour steps from the first.
    QCOMPARE(midnights[2].toTimeZone(zone).time(), QTime(0, 0));
    // The times of the day after the change are in summer time: Dhuhr near 13:00, not 12:00.
    const QDateTime dhuhr = schedule.times(QDate(2026, 3, 9)).time(Prayer::Dhuhr).toTimeZone(zone);
    QCOMPARE(dhuhr.time().hour(), 13);
}

void TestDaySchedule::nextPrayerSkipsSunriseAndCrossesMidnight()
{
    const DaySchedule schedule(makkah(), DaySettings{});
    const QDate date(2026, 8, 1);
    const DayTimes& t = schedule.times(date);
    // Asked at Fajr's exact instant, nextPrayer gives Dhuhr. It neither returns Fajr itself nor
    // stops at Sunrise.
    auto next = schedule.nextPrayer(t.time(Prayer::Fajr));
    QVERIFY(next);
    QCOMPARE(next->prayer, Prayer::Dhuhr);
    QCOMPARE(next->at, t.time(Prayer::Dhuhr));
    // From Isha there is nothing left that day, so the answer is the next day's Fajr, taken from
    // that day's own times.
    next = schedule.nextPrayer(t.time(Prayer::Isha));
    QVERIFY(next);
    QCOMPARE(next->prayer, Prayer::Fajr);
    QCOMPARE(next->at, schedule.times(date.addDays(1)).time(Prayer::Fajr));
}

void TestDaySchedule::hijriDayMayBeginAtMaghrib()
{
    DaySettings s;
    s.hijriAtMaghrib = true;
    const DaySchedule schedule(makkah(), s);
    // 2026-02-17 is the eve of 1 Ramadan 1447.
    const DayTimes& t = schedule.times(QDate(2026, 2, 17));
    // One minute before Maghrib the previous Hijri month still holds. At Maghrib's exact instant
    // the new month's first day begins, so the boundary instant belongs to the new day.
    QCOMPARE(schedule.hijriAt(minutes(t.time(Prayer::Maghrib), -1)).month, 8);
    const HijriDate after = schedule.hijriAt(t.time(Prayer::Maghrib));
    QCOMPARE(after.month, 9);
    QCOMPARE(after.day, 1);
    bool maghribEvent = false;
    // The one-minute window, with its start left out and its end taken in, can only catch a NewDay
    // placed at Maghrib itself.
    for (const DayEvent& e : schedule.eventsBetween(minutes(t.time(Prayer::Maghrib), -1), t.time(Prayer::Maghrib)))
        maghribEvent = maghribEvent || e.kind == DayEvent::NewDay;
    QVERIFY(maghribEvent);
    s.hijriAtMaghrib = false;
    // With the switch off, the Hijri day no longer turns at Maghrib, and the month at that instant
    // stays 8.
    QCOMPARE(DaySchedule(makkah(), s).hijriAt(t.time(Prayer::Maghrib)).month, 8);
}

QTEST_GUILESS_MAIN(TestDaySchedule)
#include "test_day_schedule.moc"
