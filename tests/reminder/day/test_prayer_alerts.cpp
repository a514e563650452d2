// The alerts of a run of days: the year's announcements on the right evenings (fasts, their
// precedence and the days no fast is announced for, Ramadan, the eids), the hijri day of an
// announcement with and without the Maghrib option, the prayers' alerts against the times
// across clock changes, the order at one instant, and the texts with their verse.
#include "reminder/day/DaySchedule.h"
#include "reminder/day/PrayerAlerts.h"
#include "tests/reminder/day/Places.h"

#include "common/ZoneId.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using namespace nudgewell::day;

namespace {

using testplaces::london;
using testplaces::makkah;
using testplaces::newYork;
using testplaces::sydney;

bool isAnnouncement(AlertKind k)
{
    switch (k) {
    case AlertKind::FastMonday:
    case AlertKind::FastThursday:
    case AlertKind::FastWhite:
    case AlertKind::FastArafah:
    case AlertKind::FastAshura:
    case AlertKind::RamadanStart:
    case AlertKind::EidFitr:
    case AlertKind::EidAdha: return true;
    default: return false;
    }
}

// Everything on, as the command line lists it without a settings file.
DaySettings everything()
{
    // Only the three adhan fields are set here; occasions, iqama minutes, hijriShift and the
    // Maghrib option stay at DaySettings' defaults, and each test changes what it needs after
    // calling this.
    DaySettings s;
    s.adhanNotice = s.adhanSound = true;
    s.noticeBefore = 10;
    return s;
}

// Builds "date kindKey" strings for the announcements only, in list order. The date is the evening
// the alert fires (a.at), not the day it announces, so the eve of Ramadan 1447 gives "2026-02-17
// ramadan.start" for 1 Ramadan on the 18th.
QStringList announcedOn(const QList<Alert>& alerts)
{
    QStringList out;
    for (const Alert& a : alerts)
        if (isAnnouncement(a.kind)) out << a.at.date().toString(Qt::ISODate) + QLatin1Char(' ') + a.kindKey();
    return out;
}

// Hijri dates are compared as ISO strings so that a failing QCOMPARE prints something readable,
// such as "1447-12-09".
QString hijriText(const HijriDate& h) { return isoHijri(h); }

} // namespace

// Registering Location lets it serve as a QTest data column in the tables below.
Q_DECLARE_METATYPE(nudgewell::day::Location)

class TestPrayerAlerts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void calendarAsAssumed_data();
    void calendarAsAssumed();
    void announcements_data();
    void announcements();
    void announcedOnTheEveningBefore_data();
    void announcedOnTheEveningBefore();
    void ramadanDays();
    void prayersFollowTheTimes_data();
    void prayersFollowTheTimes();
    void onlyWhatTheSettingsKeep();
    void orderAtOneInstant();
    void betweenMatchesTheDays();
    void texts();
};

// The dates the tables below rest on, as the reminder's calendar has them.
void TestPrayerAlerts::calendarAsAssumed_data()
{
    // Each row pins a hijri date and weekday that the announcement tables rely on. If the calendar
    // itself moves, the failure shows up here first, not as a puzzling announcement list.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("hijri");
    QTest::addColumn<int>("weekday");
    QTest::newRow("1 Ramadan 1447") << QDate(2026, 2, 18) << "1447-09-01" << int(Qt::Wednesday);
    QTest::newRow("1 Ramadan 1448, a Monday") << QDate(2027, 2, 8) << "1448-09-01" << int(Qt::Monday);
    QTest::newRow("29 Ramadan 1448, a Monday") << QDate(2027, 3, 8) << "1448-09-29" << int(Qt::Monday);
    QTest::newRow("1 Shawwal 1448") << QDate(2027, 3, 9) << "1448-10-01" << int(Qt::Tuesday);
    // With 8 Dhu al-Hijja 1447 on Monday the 25th, Arafah falls on the 26th and the eid on the
    // 27th. Tashreeq (11 to 13) then runs Thursday 28 to Saturday 30, so the white days start
    // inside it.
    QTest::newRow("8 Dhu al-Hijja 1447, a Monday") << QDate(2026, 5, 25) << "1447-12-08" << int(Qt::Monday);
    QTest::newRow("11 Dhu al-Hijja 1447, a Thursday") << QDate(2026, 5, 28) << "1447-12-11" << int(Qt::Thursday);
    QTest::newRow("13 Dhu al-Hijja 1447") << QDate(2026, 5, 30) << "1447-12-13" << int(Qt::Saturday);
    QTest::newRow("15 Dhu al-Hijja 1447, a Monday") << QDate(2026, 6, 1) << "1447-12-15" << int(Qt::Monday);
    QTest::newRow("11 Dhu al-Hijja 1448, a Monday") << QDate(2027, 5, 17) << "1448-12-11" << int(Qt::Monday);
    QTest::newRow("14 Dhu al-Hijja 1448, a Thursday") << QDate(2027, 5, 20) << "1448-12-14" << int(Qt::Thursday);
    QTest::newRow("10 Muharram 1448, a Thursday") << QDate(2026, 6, 25) << "1448-01-10" << int(Qt::Thursday);
}

void TestPrayerAlerts::calendarAsAssumed()
{
    QFETCH(QDate, date);
    QFETCH(QString, hijri);
    QFETCH(int, weekday);
    QCOMPARE(isoHijri(hijriFromGregorian(date)), hijri);
    QCOMPARE(date.dayOfWeek(), weekday);
}

void TestPrayerAlerts::announcements_data()
{
    QTest::addColumn<nudgewell::day::Location>("where");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QStringList>("expected"); // the evening's date and the kind

    // The evenings of 16 to 19 February are covered. Only the 17th announces, for Wednesday 1
    // Ramadan. Thursday the 19th is already inside Ramadan, so no fast.thursday comes on the 18th.
    QTest::newRow("eve of Ramadan 1447, none for its first Thursday")
        << makkah() << QDate(2026, 2, 16) << 4 << 0 << QStringList{"2026-02-17 ramadan.start"};
    // 8 February 2027 is 1 Ramadan and a Monday, so its eve (the 7th) carries ramadan.start alone.
    QTest::newRow("Ramadan 1448 begins on a Monday: no fast.monday")
        << makkah() << QDate(2027, 2, 5) << 5 << 0 << QStringList{"2027-02-07 ramadan.start"};
    // The eid is announced on 8 March for 1 Shawwal on Tuesday the 9th. The evening of the 10th
    // announces Thursday 11 March, which is 3 Shawwal.
    QTest::newRow("end of Ramadan 1448: no fast for 1 Shawwal, one for 3 Shawwal")
        << makkah() << QDate(2027, 3, 6) << 5 << 0
        << QStringList{"2027-03-08 eid.fitr", "2027-03-10 fast.thursday"};
    // Sunday evening announces Monday, 8 Dhu al-Hijja. Thursday 28 is Tashreeq, so nothing is
    // announced on the 27th. White day 13 is Saturday 30 and is also skipped, so the 14th and 15th
    // are announced on the 30th and 31st; the 15th is a Monday and white takes its place.
    QTest::newRow("Dhu al-Hijja 1447: Tashreeq on a Thursday and a white day 13 get none")
        << makkah() << QDate(2026, 5, 24) << 9 << 0
        << QStringList{"2026-05-24 fast.monday", "2026-05-25 fast.arafah", "2026-05-26 eid.adha",
                       "2026-05-30 fast.white", "2026-05-31 fast.white"};
    // 11 Dhu al-Hijja 1448 is Monday 17 May, so Arafah is on the 15th and the eid on the 16th. The
    // white days fall on the 20th (a Thursday) and the 21st.
    QTest::newRow("Dhu al-Hijja 1448: Tashreeq on a Monday, white over Thursday")
        << makkah() << QDate(2027, 5, 14) << 7 << 0
        << QStringList{"2027-05-14 fast.arafah", "2027-05-15 eid.adha", "2027-05-19 fast.white",
                       "2027-05-20 fast.white"};
    // 9 and 10 Muharram fall on 24 and 25 June. Both come as fast.ashura, and the Thursday 25th
    // takes no fast.thursday.
    QTest::newRow("Muharram 1448: 9 and 10, ashura over Thursday")
        << makkah() << QDate(2026, 6, 22) << 4 << 0 << QStringList{"2026-06-23 fast.ashura", "2026-06-24 fast.ashura"};
    // The user's shift moves every date: 9 Dhu al-Hijja falls on a Monday, and arafah wins.
    QTest::newRow("shift +1: arafah over Monday")
        << makkah() << QDate(2026, 5, 23) << 4 << 1 << QStringList{"2026-05-24 fast.arafah", "2026-05-25 eid.adha"};
    // With shift -1, 18 February reads 29 Sha'ban, so 1 Ramadan moves to the 19th and is announced
    // on the evening of the 18th.
    QTest::newRow("shift -1: Ramadan a day later")
        << makkah() << QDate(2026, 2, 16) << 3 << -1 << QStringList{"2026-02-18 ramadan.start"};
    // Sydney is hours ahead of Makkah, yet it announces on the same local evening of the 17th.
    QTest::newRow("Sydney, Ramadan 1447")
        << sydney() << QDate(2026, 2, 17) << 2 << 0 << QStringList{"2026-02-17 ramadan.start"};
}

void TestPrayerAlerts::announcements()
{
    QFETCH(nudgewell::day::Location, where);
    QFETCH(QDate, first);
    QFETCH(int, days);
    QFETCH(int, shift);
    QFETCH(QStringList, expected);
    DaySettings s = everything();
    s.hijriShift = shift;
    const QList<Alert> alerts = PrayerAlerts(where, s).ofDays(first, days);
    QCOMPARE(announcedOn(alerts), expected);
    // Each announcement is checked against times recomputed for its own evening. It must fire
    // kEveningAfterMaghrib minutes after that Maghrib, name the following day, and carry that
    // day's hijri date under the same shift.
    for (const Alert& a : alerts) {
        if (!isAnnouncement(a.kind)) continue;
        // Half an hour after that evening's Maghrib, about the next day.
        const DayTimes t = computeDay(where, s.calcSettings(where), a.at.date());
        QCOMPARE(a.at, t.time(Prayer::Maghrib).addSecs(PrayerAlerts::kEveningAfterMaghrib * 60));
        QCOMPARE(a.day, a.at.date().addDays(1));
        QCOMPARE(hijriText(a.hijri), hijriText(hijriFromGregorian(a.day, shift)));
        QVERIFY(!a.text.isEmpty());
    }
}

void TestPrayerAlerts::announcedOnTheEveningBefore_data()
{
    // The same list of announcements is run once with the hijri day turning at midnight and once
    // with it turning at Maghrib.
    QTest::addColumn<bool>("atMaghrib");
    QTest::newRow("hijri day from midnight") << false;
    QTest::newRow("hijri day from Maghrib") << true;
}

// With the hijri day beginning at Maghrib, the reminder shows the announced day's date during
// the announcement; without, the day before's. The day announced is the same.
void TestPrayerAlerts::announcedOnTheEveningBefore()
{
    QFETCH(bool, atMaghrib);
    DaySettings s = everything();
    s.hijriAtMaghrib = atMaghrib;
    const QList<Alert> alerts = PrayerAlerts(makkah(), s).ofDays(QDate(2026, 5, 24), 4);
    QCOMPARE(announcedOn(alerts), (QStringList{"2026-05-24 fast.monday", "2026-05-25 fast.arafah",
                                                 "2026-05-26 eid.adha"}));
    const DaySchedule schedule(makkah(), s);
    for (const Alert& a : alerts) {
        if (!isAnnouncement(a.kind)) continue;
        // The announcement fires after Maghrib. With the option on, the schedule has therefore
        // already turned to the announced day's hijri date; with it off, it still shows the date
        // of the evening itself.
        const HijriDate shown = schedule.hijriAt(a.at.toUTC());
        QCOMPARE(hijriText(shown), hijriText(atMaghrib ? a.hijri : hijriFromGregorian(a.at.date())));
        // In both modes, Arafah is announced on the evening of 25 May for the 26th, which is 9 Dhu
        // al-Hijja 1447.
        if (a.kind == AlertKind::FastArafah) QCOMPARE(hijriText(a.hijri), QStringLiteral("1447-12-09"));
    }
}

void TestPrayerAlerts::ramadanDays()
{
    DaySettings s = everything();
    s.imsakBefore = 15;
    const PrayerAlerts alerts(makkah(), s);
    // The two windows cover 17 to 19 February and 19 to 20 March. They run from 29 Sha'ban into
    // Ramadan, and from 30 Ramadan into 1 Shawwal.
    QList<Alert> all = alerts.ofDays(QDate(2026, 2, 17), 3) + alerts.ofDays(QDate(2026, 3, 19), 2);
    QStringList days;
    for (const Alert& a : all) {
        if (a.kind != AlertKind::Imsak && a.kind != AlertKind::Iftar) continue;
        days << a.at.date().toString(Qt::ISODate) + QLatin1Char(' ') + a.kindKey();
        const DayTimes t = computeDay(makkah(), s.calcSettings(makkah()), a.at.date());
        // Imsak is Fajr minus imsakBefore, so with 15 minutes and Fajr at 05:20 it is expected at
        // 05:05, and its text quotes the 15 minutes. Iftar is expected exactly at Maghrib.
        if (a.kind == AlertKind::Imsak) {
            QCOMPARE(a.at, t.time(Prayer::Fajr).addSecs(-15 * 60));
            QVERIFY(a.text.contains(QStringLiteral("15 دقيقة")));
        } else {
            QCOMPARE(a.at, t.time(Prayer::Maghrib));
        }
    }
    // 29 Sha'ban and 1 Shawwal have neither; 30 Ramadan has both.
    QCOMPARE(days, (QStringList{"2026-02-18 imsak", "2026-02-18 iftar", "2026-02-19 imsak", "2026-02-19 iftar",
                                "2026-03-19 imsak", "2026-03-19 iftar"}));
}

void TestPrayerAlerts::prayersFollowTheTimes_data()
{
    QTest::addColumn<nudgewell::day::Location>("where");
    QTest::addColumn<QDate>("first");
    // Each row is a four-day window across a change of the local clock, or Ramadan days in Makkah.
    // New York's window starts on a Friday, so the friday alert is counted too.
    QTest::newRow("London, clocks forward") << london() << QDate(2026, 3, 27);
    QTest::newRow("New York, clocks back, a Friday") << newYork() << QDate(2026, 10, 30);
    QTest::newRow("Sydney, clocks back") << sydney() << QDate(2026, 4, 3);
    QTest::newRow("Makkah in Ramadan") << makkah() << QDate(2026, 3, 5);
}

// Each prayer's alerts at its time of that date, the local clock of that date's offset, and the
// list in time order within the dates asked.
void TestPrayerAlerts::prayersFollowTheTimes()
{
    QFETCH(nudgewell::day::Location, where);
    QFETCH(QDate, first);
    const int days = 4;
    const DaySettings s = everything();
    const QList<Alert> alerts = PrayerAlerts(where, s).ofDays(first, days);
    const QTimeZone zone = suite::zoneFromId(where.zone);
    int adhans = 0, fridays = 0;
    for (int i = 0; i < alerts.size(); ++i) {
        const Alert& a = alerts[i];
        QVERIFY(a.at.date() >= first && a.at.date() < first.addDays(days));
        // The offset is compared with the zone's own offset at that instant. A time carried over
        // the clock change with the old offset would fail here.
        QCOMPARE(a.at.offsetFromUtc(), zone.offsetFromUtc(a.at));
        // The list must never go backwards in time; equal instants are allowed.
        if (i > 0) QVERIFY(alerts[i - 1].at <= a.at);
        if (a.kind != AlertKind::Adhan && a.kind != AlertKind::Before && a.kind != AlertKind::Iqama
            && a.kind != AlertKind::Friday)
            continue;
        // Times are recomputed for a.day, the day the alert belongs to. For adhans, that day is
        // also checked to be the alert's local date.
        const DayTimes t = computeDay(where, s.calcSettings(where), a.day);
        if (a.kind == AlertKind::Friday) {
            ++fridays;
            QCOMPARE(a.day.dayOfWeek(), int(Qt::Friday));
            QCOMPARE(a.at, t.time(Prayer::Sunrise).addSecs(PrayerAlerts::kFridayAfterSunrise * 60));
            continue;
        }
        // Before subtracts the minutes and iqama adds them; the adhan sits on the time itself. For
        // example, before Asr at 15:30 with 10 minutes is expected at 15:20.
        const int sign = a.kind == AlertKind::Before ? -1 : a.kind == AlertKind::Iqama ? 1 : 0;
        QCOMPARE(a.at, t.time(a.prayer).addSecs(sign * a.minutes * 60));
        if (a.kind == AlertKind::Adhan) {
            ++adhans;
            QCOMPARE(a.at.toString(QStringLiteral("HH:mm")), t.clock(a.prayer, where.zone));
            QCOMPARE(a.day, a.at.date());
        }
        QVERIFY(a.text.contains(prayerName(a.prayer)));
    }
    // One adhan is expected per alert prayer per day, so four days give four times
    // kAlertPrayerCount. The Friday count must equal the number of Fridays in the window.
    QCOMPARE(adhans, days * kAlertPrayerCount);
    int expectedFridays = 0;
    for (int n = 0; n < days; ++n) expectedFridays += first.addDays(n).dayOfWeek() == Qt::Friday;
    QCOMPARE(fridays, expectedFridays);
}

// A prayer's switches and minutes, and the occasions, as DaySettings keeps them.
void TestPrayerAlerts::onlyWhatTheSettingsKeep()
{
    DaySettings s;
    // Starting from the defaults with no occasions except friday makes the expected list exact.
    s.occasions = Occasions::none();
    s.occasions.friday = true;
    s.setNoticeAt(Prayer::Fajr, true);
    s.prayerAlerts[alertIndex(Prayer::Fajr)].before = 5;
    s.prayerAlerts[alertIndex(Prayer::Fajr)].iqama = 0;
    // Friday 29 May gives Fajr's notice, its five-minute before alert and no iqama. Maghrib's
    // sound alone still yields its adhan, but no before or iqama.
    s.setSoundAt(Prayer::Maghrib, true); // a sound without a notice: the adhan only
    // Friday 2026-05-29.
    const QList<Alert> alerts = PrayerAlerts(makkah(), s).ofDays(QDate(2026, 5, 29), 1);
    QStringList kinds;
    for (const Alert& a : alerts) kinds << a.kindKey();
    QCOMPARE(kinds, (QStringList{"before.fajr", "adhan.fajr", "friday", "adhan.maghrib"}));
    QCOMPARE(alerts.first().text, QStringLiteral("بقي على أذان الفجر 5 دقائق"));

    // The global switches alone, as an older settings file has them.
    DaySettings older;
    // A global notice with zero before and zero iqama leaves one adhan for each of the five
    // prayers, and none for sunrise.
    older.adhanNotice = true;
    older.noticeBefore = 0;
    older.occasions = Occasions::none();
    for (PrayerAlert& a : older.prayerAlerts) a.iqama = 0;
    QStringList olderKinds;
    for (const Alert& a : PrayerAlerts(makkah(), older).ofDays(QDate(2026, 5, 29), 1)) olderKinds << a.kindKey();
    QCOMPARE(olderKinds, (QStringList{"adhan.fajr", "adhan.dhuhr", "adhan.asr", "adhan.maghrib", "adhan.isha"}));
}

void TestPrayerAlerts::orderAtOneInstant()
{
    DaySettings s = everything();
    // imsakBefore equals noticeBefore, so imsak shares before.fajr's instant. Setting Maghrib's
    // iqama to kEveningAfterMaghrib puts it on the eid announcement's instant, and iftar shares
    // the adhan's. At each tie the prayer alert must come first, with the other kind right after
    // it.
    s.imsakBefore = 10;
    s.prayerAlerts[alertIndex(Prayer::Maghrib)].iqama = PrayerAlerts::kEveningAfterMaghrib;
    // 19 March 2026, 30 Ramadan 1447: imsak beside before.fajr, iftar beside adhan.maghrib, and
    // tomorrow's eid beside the iqama.
    QStringList kinds;
    for (const Alert& a : PrayerAlerts(makkah(), s).ofDays(QDate(2026, 3, 19), 1)) kinds << a.kindKey();
    // at returns -1 for a key missing from the list.
    const auto at = [&](const char* k) { return kinds.indexOf(QString::fromLatin1(k)); };
    QVERIFY(at("before.fajr") >= 0);
    QCOMPARE(at("imsak"), at("before.fajr") + 1);
    QCOMPARE(at("iftar"), at("adhan.maghrib") + 1);
    QCOMPARE(at("eid.fitr"), at("iqama.maghrib") + 1);
}

void TestPrayerAlerts::betweenMatchesTheDays()
{
    const PrayerAlerts alerts(newYork(), everything());
    const QDate d(2026, 11, 1);
    const QTimeZone zone = suite::zoneFromId(newYork().zone);
    // 1 November 2026 is New York's clock-back day. Building both bounds in the zone covers the
    // whole 25-hour local day, one millisecond before each local midnight.
    const QDateTime from = QDateTime(d, QTime(0, 0), zone).addMSecs(-1);
    const QDateTime to = QDateTime(d.addDays(1), QTime(0, 0), zone).addMSecs(-1);
    QCOMPARE(alerts.between(from, to), alerts.ofDays(d, 1));
}

void TestPrayerAlerts::texts()
{
    // Every kind has its text, its placeholders filled.
    const QStringList keys = alertTextKeys();
    // Each kind is rendered with sample values (Asr, 3 minutes, 13 Sha'ban 1447). It must give
    // text with no unfilled brace left in it.
    for (const char* k : {"adhan", "before", "iqama", "friday", "fast.monday", "fast.thursday", "fast.white",
                          "fast.arafah", "fast.tasua", "fast.ashura", "ramadan.start", "imsak", "iftar", "eid.fitr",
                          "eid.adha"}) {
        QVERIFY2(keys.contains(QString::fromLatin1(k)), k);
        const QString t = alertText(QString::fromLatin1(k), Prayer::Asr, 3, HijriDate{1447, 8, 13});
        QVERIFY2(!t.isEmpty() && !t.contains(QLatin1Char('{')) && !t.contains(QLatin1Char('}')), k);
    }
    // Comparing against a set makes any duplicate key fail.
    QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
    // One minute takes its own singular wording rather than a number.
    QCOMPARE(alertText(QStringLiteral("before"), Prayer::Isha, 1), QStringLiteral("بقي على أذان العشاء دقيقة واحدة"));
    QVERIFY(alertText(QStringLiteral("fast.white"), Prayer::Fajr, 0, HijriDate{1447, 8, 13})
                .contains(QStringLiteral("13 شعبان")));

    // The verse of ramadan.start, word for word from the Quran data.
    QFile f(QStringLiteral(SUITE_SOURCE_DIR "/data/quran/verses.tsv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString verse;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList c = line.split(QLatin1Char('\t'));
        // Columns 1 and 2 hold the surah and verse numbers and column 3 the text. The last line
        // that matches 2:185 wins.
        if (c.size() > 3 && c[1] == QLatin1String("2") && c[2] == QLatin1String("185")) verse = c[3];
    }
    QVERIFY(!verse.isEmpty());
    // Only the verse's first eight words are expected, closing the text between the two ornate
    // brackets.
    const QString words = verse.split(QLatin1Char(' ')).mid(0, 8).join(QLatin1Char(' '));
    QVERIFY(alertText(QStringLiteral("ramadan.start")).endsWith(QChar(0xFD3F) + words + QChar(0xFD3E)));
}

QTEST_GUILESS_MAIN(TestPrayerAlerts)
#include "test_prayer_alerts.moc"
