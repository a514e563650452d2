// The prayer-times window: the day's times for the saved place, the next prayer and the time
// left to it as the clock moves, guessed and missing places, and a timer that sleeps while
// nobody can see the window.
#include "reminder/core/Clock.h"
#include "reminder/day/DaySchedule.h"
#include "reminder/day/DaySettings.h"
#include "reminder/day/HijriDate.h"
#include "reminder/prayer/PrayerTimesWindow.h"
#include "tests/reminder/AppDirFixture.h"
#include "tests/reminder/day/Places.h"

#include "common/AppSetup.h"
#include "common/CountedNoun.h"
#include "common/LocaleDigits.h"

#include <QLabel>
#include <QTimeZone>
#include <QtTest>

using namespace nudgewell;
using namespace nudgewell::day;

namespace {

// Built once when the test starts; the rows and tests compare the window against these two places,
// whose own zones decide the local date checked below.
const Location kMakkah = testplaces::makkah();
const Location kLondon = testplaces::london();

// Every instant in these tests is given in UTC and the rows say in comments what it means locally,
// e.g. utc(2026, 12, 14, 17, 0) is 20:00 in Makkah.
QDateTime utc(int y, int m, int d, int h, int min, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC); }

// A data folder with prayer.txt, the manual clock and the system zone the guess comes from.
struct WindowFixture : AppDirFixture {
    ManualClock clock;
    ManualZone zone;

    // The settings are written to prayer.txt before any window is built; a failed write records
    // the failure and leaves the constructor early. The zone named here is the one the window
    // falls back on when no place is saved, as the guessed-place and no-place tests rely on.
    explicit WindowFixture(const DaySettings& s, const QByteArray& systemZone = "UTC") : zone(systemZone)
    {
        QVERIFY(DaySettingsFile::write(s));
    }
};

// Only the place is set; every other field keeps DaySettings' defaults, so the expected times and
// the window's must agree on those defaults too.
DaySettings at(const Location& l)
{
    DaySettings s;
    s.location = l;
    return s;
}

// The line of the time left, its hours and minutes counted.
QString timeLeft(nudgewell::day::Prayer p, qint64 minutes)
{
    // The expected line is built from the same helpers the test trusts: minutes turned into
    // counted hours and minutes, then digits put into the default locale's form; e.g. 133 minutes
    // is the "two hours and 13 minutes" text checked literally in nextPrayerFollowsTheClock.
    return QStringLiteral("بقيت %1 على صلاة %2")
        .arg(suite::localDigits(suite::countedMinutes(minutes)), nudgewell::day::prayerName(p));
}

} // namespace

// Needed so QTest data columns can hold Location and Prayer values and QFETCH can read them back.
Q_DECLARE_METATYPE(nudgewell::day::Location)
Q_DECLARE_METATYPE(nudgewell::day::Prayer)

class TestPrayerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests; the default locale set here is what each window's digits follow,
    // and only digitsFollowTheLocale changes it, per row.
    void initTestCase()
    {
        suite::installFontSubstitutes();
        // A locale that writes Arabic-Indic digits, as most of the window's users have.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    }

    void showsTheDaysTimes_data();
    void showsTheDaysTimes();
    void nextPrayerFollowsTheClock_data();
    void nextPrayerFollowsTheClock();
    void afterIshaTheNextIsTomorrowsFajr();
    void guessedPlaceMarksEveryTime();
    void noPlaceSaysWhereToSetIt_data();
    void noPlaceSaysWhereToSetIt();
    void timerSleepsWhileHidden();
    void oneWindowReadsTheFileAgain();
    void digitsFollowTheLocale_data();
    void digitsFollowTheLocale();
};

void TestPrayerWindow::showsTheDaysTimes_data()
{
    QTest::addColumn<Location>("where");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("atMaghrib");
    QTest::newRow("Makkah, noon") << kMakkah << utc(2026, 12, 14, 9, 0) << 0 << false;
    // 20:00 in Makkah, after Maghrib: the hijri day has turned when the user asks for it.
    QTest::newRow("Makkah, evening, shifted, day at Maghrib") << kMakkah << utc(2026, 12, 14, 17, 0) << 1 << true;
    // Same instant as the row above, but with shift -1 and the day turning at midnight, so the
    // hijri date is that of the local Gregorian date moved back one.
    QTest::newRow("Makkah, evening, day at midnight") << kMakkah << utc(2026, 12, 14, 17, 0) << -1 << false;
    // 00:30 local on 1 July, still 30 June in UTC.
    QTest::newRow("London, summer, after midnight") << kLondon << utc(2026, 6, 30, 23, 30) << 0 << false;
}

void TestPrayerWindow::showsTheDaysTimes()
{
    QFETCH(Location, where);
    QFETCH(QDateTime, now);
    QFETCH(int, shift);
    QFETCH(bool, atMaghrib);
    DaySettings s = at(where);
    s.hijriShift = shift;
    s.hijriAtMaghrib = atMaghrib;
    // Isha moved by 7 in the settings; the expected times come from the same settings through
    // calcSettings, so the window passes only if it applies the adjustment as well.
    s.adjust[int(Prayer::Isha)] = 7;
    WindowFixture fx(s);
    fx.clock.setWallClock(now);
    PrayerTimesWindow w;
    w.show();

    // The page's date is the place's local date, not the UTC one: for the London row, 23:30 UTC on
    // 30 June gives 1 July.
    const QDate date = now.toTimeZone(QTimeZone(where.zone)).date();
    const DayTimes expected = computeDay(where, s.calcSettings(where), date);
    QVERIFY(expected.isValid());
    for (int i = 0; i < kPrayerCount; ++i) {
        QCOMPARE(w.Name[i]->text(), prayerName(Prayer(i)));
        QCOMPARE(w.Time[i]->text(), suite::localDigits(expected.clock(Prayer(i), where.zone)));
        QVERIFY(!w.Time[i]->text().contains(QStringLiteral("تقديري")));
    }
    QCOMPARE(w.Gregorian->text(), formatGregorian(date));
    // The hijri day turns only when the setting asks for it and the instant is past that day's
    // Maghrib; the first evening row, 17:00 UTC, is after Makkah's Maghrib, so the date is
    // advanced one day before conversion.
    const bool turned = atMaghrib && now > expected.time(Prayer::Maghrib);
    QCOMPARE(w.Hijri->text(), formatHijri(hijriFromGregorian(date.addDays(turned ? 1 : 0), shift)));
    QVERIFY(w.Place->text().contains(where.name));
    QVERIFY(!w.Place->text().contains(QStringLiteral("تقديري")));
    // With a saved place neither the no-place text nor the guess note may show.
    QVERIFY(w.NoPlace->isHidden());
    QVERIFY(w.GuessNote->isHidden());
}

void TestPrayerWindow::nextPrayerFollowsTheClock_data()
{
    QTest::addColumn<Prayer>("next");
    QTest::addColumn<Prayer>("after");
    QTest::newRow("Fajr, then Dhuhr: sunrise is no prayer") << Prayer::Fajr << Prayer::Dhuhr;
    QTest::newRow("Dhuhr, then Asr") << Prayer::Dhuhr << Prayer::Asr;
    QTest::newRow("Asr, then Maghrib") << Prayer::Asr << Prayer::Maghrib;
    QTest::newRow("Maghrib, then Isha") << Prayer::Maghrib << Prayer::Isha;
}

// 2 h 13 min before the prayer, the window counts down minute by minute and moves the mark
// at the adhan itself.
void TestPrayerWindow::nextPrayerFollowsTheClock()
{
    QFETCH(Prayer, next);
    QFETCH(Prayer, after);
    const DaySettings s = at(kMakkah);
    WindowFixture fx(s);
    const QDate date(2026, 12, 14);
    const DayTimes times = computeDay(kMakkah, s.calcSettings(kMakkah), date);
    const QDateTime adhan = times.time(next);
    // 2 h 13 min is 7980 s before the adhan, so the first line has both hours and minutes in it.
    fx.clock.setWallClock(adhan.addSecs(-(2 * 3600 + 13 * 60)));
    PrayerTimesWindow w;
    w.show();

    // Rows are indexed by the Prayer value, so the marked row equals the next prayer's number.
    QCOMPARE(w.markedRow(), int(next));
    QCOMPARE(w.Left->text(), QStringLiteral("بقيت ساعتان و١٣ دقيقة على صلاة %1").arg(prayerName(next)));
    QVERIFY(w.Time[int(next)]->accessibleName().contains(QStringLiteral("الصلاة القادمة")));
    QVERIFY(w.Time[int(next)]->font().bold());
    for (int i = 0; i < kPrayerCount; ++i)
        if (i != int(next)) {
            QVERIFY(!w.Time[i]->font().bold());
            QVERIFY(!w.Time[i]->accessibleName().contains(QStringLiteral("الصلاة القادمة")));
        }

    // Each tick lands on a minute of the wall clock, or on the adhan when that comes first.
    for (int k = 0; k < 3; ++k) {
        QVERIFY(w.Timer1->isActive());
        QVERIFY(fx.clock.fireNext());
        const QDateTime now = wallClockUtc();
        QVERIFY2(now.time().second() == 0 && now.time().msec() == 0, qPrintable(now.toString(Qt::ISODateWithMs)));
    }
    // Minutes left are rounded up, so even 1 ms left counts as a minute; three ticks after a start
    // 133 minutes out leave at most 131.
    const qint64 left = (wallClockUtc().msecsTo(adhan) + 59999) / 60000;
    QVERIFY(left <= 131);
    QCOMPARE(w.Left->text(), timeLeft(next, left));

    // Stops as soon as the wall clock reaches the adhan, within three hours; the next line
    // requires it to stop exactly there, not at the minute after.
    QVERIFY(fx.clock.advanceUntil([&] { return wallClockUtc() >= adhan; }, 3 * 3600 * 1000));
    QCOMPARE(wallClockUtc(), adhan);
    QCOMPARE(w.markedRow(), int(after));
    QVERIFY(w.Left->text().contains(prayerName(after)));
    QVERIFY(!w.Time[int(next)]->font().bold());
}

void TestPrayerWindow::afterIshaTheNextIsTomorrowsFajr()
{
    const DaySettings s = at(kMakkah);
    WindowFixture fx(s);
    const DayTimes today = computeDay(kMakkah, s.calcSettings(kMakkah), QDate(2026, 12, 14));
    const DayTimes tomorrow = computeDay(kMakkah, s.calcSettings(kMakkah), QDate(2026, 12, 15));
    // One minute past today's Isha: nothing left today, so the next prayer is tomorrow's Fajr.
    fx.clock.setWallClock(today.time(Prayer::Isha).addSecs(60));
    PrayerTimesWindow w;
    w.show();
    // -1: no row is marked, since today's page has no prayer still to come.
    QCOMPARE(w.markedRow(), -1);
    const qint64 left = (wallClockUtc().msecsTo(tomorrow.time(Prayer::Fajr)) + 59999) / 60000;
    QCOMPARE(w.Left->text(), timeLeft(Prayer::Fajr, left));

    // At local midnight the page turns to the new day, whose Fajr is marked.
    QVERIFY(fx.clock.advanceUntil([&] { return w.Gregorian->text() == formatGregorian(QDate(2026, 12, 15)); }, 6 * 3600 * 1000));
    QCOMPARE(w.markedRow(), int(Prayer::Fajr));
    // Time[0] is the Fajr row, now showing tomorrow's time.
    QCOMPARE(w.Time[0]->text(), suite::localDigits(tomorrow.clock(Prayer::Fajr, kMakkah.zone)));
}

// No place saved: the system zone's city stands in, and nothing shown from it passes for sure.
void TestPrayerWindow::guessedPlaceMarksEveryTime()
{
    WindowFixture fx(DaySettings(), "Asia/Riyadh");
    fx.clock.setWallClock(utc(2026, 12, 14, 9, 0));
    PrayerTimesWindow w;
    w.show();
    // A guessed place still counts as a place; only its texts differ.
    QVERIFY(w.hasLocation());
    const QString guess = QStringLiteral("تقديري");
    QVERIFY(w.Place->text().contains(guess));
    // Every time label, in its text and in what a screen reader is given, carries the guess word.
    for (QLabel* t : w.Time) {
        QVERIFY2(t->text().contains(guess), qPrintable(t->text()));
        QVERIFY(t->accessibleName().contains(guess));
    }
    QVERIFY(w.Left->text().contains(guess));
    QVERIFY(!w.GuessNote->isHidden());
    QVERIFY(w.GuessNote->text().contains(QStringLiteral("الإعدادات")));
}

void TestPrayerWindow::noPlaceSaysWhereToSetIt_data()
{
    QTest::addColumn<QByteArray>("systemZone");
    QTest::addColumn<QDate>("today");
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2026, 12, 14);
    // 12:00 UTC is the next day there: the dates are the system zone's.
    QTest::newRow("fourteen hours east") << QByteArray("Etc/GMT-14") << QDate(2026, 12, 15);
}

void TestPrayerWindow::noPlaceSaysWhereToSetIt()
{
    QFETCH(QByteArray, systemZone);
    QFETCH(QDate, today);
    // Neither zone gives a city to guess from, so the window has no place at all.
    WindowFixture fx(DaySettings(), systemZone);
    // In Etc/GMT-14, which is fourteen hours ahead of UTC, this is 02:00 on 15 December.
    fx.clock.setWallClock(utc(2026, 12, 14, 12, 0));
    PrayerTimesWindow w;
    w.show();
    QVERIFY(!w.hasLocation());
    QVERIFY(!w.NoPlace->isHidden());
    QVERIFY(w.NoPlace->text().contains(QStringLiteral("الإعدادات")));
    // All prayer rows and the time-left line are hidden, and no row is marked.
    for (QWidget* r : w.Row) QVERIFY(r->isHidden());
    QVERIFY(w.Left->isHidden());
    QCOMPARE(w.markedRow(), -1);
    // The dates need no place.
    QCOMPARE(w.Gregorian->text(), formatGregorian(today));
    // No shift argument here: the default settings give the plain conversion.
    QCOMPARE(w.Hijri->text(), formatHijri(hijriFromGregorian(today)));
}

void TestPrayerWindow::timerSleepsWhileHidden()
{
    WindowFixture fx(at(kMakkah));
    // Thirty seconds past a minute, so the first tick is not on the interval's own boundary.
    fx.clock.setWallClock(utc(2026, 12, 14, 9, 0, 30));
    PrayerTimesWindow w;
    QVERIFY(!w.Timer1->isActive()); // built, never shown
    w.show();
    QVERIFY(w.Timer1->isActive());
    QCOMPARE(w.Timer1->interval(), 30000);
    w.hide();
    QVERIFY(!w.Timer1->isActive());
    // Hidden, the window leaves no timer for the manual clock to fire.
    QVERIFY(!fx.clock.fireNext());

    // Shown again hours later: the page is drawn for now at once.
    fx.clock.jumpWallClock(5 * 3600 * 1000);
    const QString before = w.Left->text();
    w.show();
    QVERIFY(w.Timer1->isActive());
    // A different text shows the page was recomputed when shown, not at the next tick.
    QVERIFY(w.Left->text() != before);

    // Closed through the main window's entry: the window goes, and its timer with it.
    PrayerTimesWindow* single = PrayerTimesWindow::showSingle(nullptr);
    QVERIFY(single->Timer1->isActive());
    QPointer<PrayerTimesWindow> guard(single);
    single->close();
    // The closed window is deleted through a posted deferred delete; sending those events now lets
    // the guard show it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // After deletion no window is registered as open.
    QVERIFY(!PrayerTimesWindow::openWindow());
    w.hide();
    // With w hidden as well, no timer of either window remains to fire.
    QVERIFY(!fx.clock.fireNext());
}

void TestPrayerWindow::oneWindowReadsTheFileAgain()
{
    WindowFixture fx(at(kMakkah));
    fx.clock.setWallClock(utc(2026, 12, 14, 9, 0));
    PrayerTimesWindow* first = PrayerTimesWindow::showSingle(nullptr);
    QVERIFY(first->Place->text().contains(kMakkah.name));
    QVERIFY(DaySettingsFile::write(at(kLondon)));
    // Rereads prayer.txt into the open window, which now shows London.
    PrayerTimesWindow::reloadOpen();
    QVERIFY(first->Place->text().contains(kLondon.name));
    QVERIFY(DaySettingsFile::write(at(kMakkah)));
    // A second call returns the same window rather than a new one, and rereads the file, as the
    // Makkah name shows.
    QCOMPARE(PrayerTimesWindow::showSingle(nullptr), first);
    QVERIFY(first->Place->text().contains(kMakkah.name));
    QPointer<PrayerTimesWindow> guard(first);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestPrayerWindow::digitsFollowTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("arabicIndic");
    QTest::newRow("ar_SA") << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << true;
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << true;
    QTest::newRow("ar_MA") << QLocale(QLocale::Arabic, QLocale::Morocco) << false;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
}

// One convention in the whole window, dates and the time left included.
void TestPrayerWindow::digitsFollowTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, arabicIndic);
    // The current default, kept to be set back after the scan.
    const QLocale before;
    QLocale::setDefault(locale);
    WindowFixture fx(DaySettings(), "Asia/Riyadh");
    fx.clock.setWallClock(utc(2026, 12, 14, 9, 0));
    PrayerTimesWindow w;
    w.show();
    int digits = 0;
    // Every label of the window, both its text and its accessible name, is scanned.
    for (QLabel* l : w.findChildren<QLabel*>()) {
        for (const QString& text : {l->text(), l->accessibleName()}) {
            for (const QChar c : text) {
                const bool western = c >= QLatin1Char('0') && c <= QLatin1Char('9');
                // U+0660 to U+0669 are the Arabic-Indic digits zero to nine.
                const bool indic = c.unicode() >= 0x0660 && c.unicode() <= 0x0669;
                // With Arabic-Indic digits expected no Western digit may appear, otherwise no
                // Arabic-Indic one.
                QVERIFY2(!(arabicIndic ? western : indic), qPrintable(text));
                digits += western || indic;
            }
        }
    }
    QLocale::setDefault(before);
    // More than 30 digits found keeps the check from passing on a page that shows no numbers.
    QVERIFY(digits > 30);
}

QTEST_MAIN(TestPrayerWindow)
#include "test_prayer_window.moc"
