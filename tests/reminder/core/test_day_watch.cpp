// The running reminder following the Muslim day on the manual clock: one timer aimed at the
// next event, the group by the clock in option.txt and the popup's list, quiet at prayer,
// the notices, and the clock jumping (a resume from suspend, a clock set by hand, a new zone).
#include "common/LocaleDigits.h"
#include "common/MsgBox.h"
#include "reminder/core/Clock.h"
#include "reminder/core/DayWatch.h"
#include "reminder/core/Form2.h"
#include "reminder/core/SettingsFiles.h"
#include "reminder/popup/Form1.h"
#include "reminder/sound/SoundAccess.h"
#include "tests/reminder/LoadedModule.h"
#include "tests/reminder/core/CoreFixture.h"
#include "tests/reminder/day/Places.h"

#include <QLabel>
#include <QOperatingSystemVersion>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

using namespace nudgewell;
using namespace nudgewell::day;

namespace {

const QTimeZone kRiyadh("Asia/Riyadh");

using testplaces::makkah;

DaySettings dayOfMakkah()
{
    DaySettings s;
    s.location = makkah();
    s.autoGroup = true;
    s.quiet = true;
    s.quietBefore = 0;
    s.quietAfter = 15;
    s.adhanNotice = true;
    s.noticeBefore = 10;
    return s;
}

QDateTime riyadh(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), kRiyadh).toUTC(); }

// Stands in for the sound module and records what it was asked to play.
struct RecordingSound final : soundaccess::Api {
    QStringList played;
    bool hasAudioOutput() override { return true; }
    bool play(const QString& file) override
    {
        played << file;
        return true;
    }
    void stop() override {}
};

bool soundModuleMapped() { return testproc::moduleLoaded(soundaccess::moduleFileName()); }

ClockTimer* dayTimer(DayWatch& w) { return w.findChild<ClockTimer*>(QStringLiteral("dayTimer")); }

// Fires timers until the wall clock reaches t.
void runUntil(ManualClock& clock, const QDateTime& t)
{
    clock.advanceUntil([&] { return clock.wallClock() >= t; }, clock.wallClock().msecsTo(t) + 1);
}

} // namespace

class TestDayWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TrayArea::setAvailableOverride(1);
        // The notices' texts below are written in Arabic-Indic digits, as ar_SA writes them.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
    }

    void digitsFollowTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("notice");
        QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("بقيت ١١ دقيقة على صلاة العصر");
        QTest::newRow("ar_MA") << QLocale(QLocale::Arabic, QLocale::Morocco) << QStringLiteral("بقيت 11 دقيقة على صلاة العصر");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("بقيت 11 دقيقة على صلاة العصر");
    }
    // The notice and the tooltip, hijri date and time alike, write the locale's digits.
    void digitsFollowTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, notice);
        const QLocale before;
        QLocale::setDefault(locale);
        AppDirFixture fx;
        ManualClock clock;
        clock.setWallClock(riyadh(2026, 12, 14, 9, 0));
        QVERIFY(DaySettingsFile::write(dayOfMakkah()));
        DayWatch w;
        const QString tip = w.toolTip();
        const QString notes = DayWatch::preNoticeText(Prayer::Asr, 11);
        QLocale::setDefault(before);
        QCOMPARE(notes, notice);
        const bool indic = notice.contains(QChar(0x0661));
        int western = 0, arabicIndic = 0;
        for (const QChar c : tip) {
            western += c >= QLatin1Char('0') && c <= QLatin1Char('9');
            arabicIndic += c.unicode() >= 0x0660 && c.unicode() <= 0x0669;
        }
        QVERIFY2((indic ? western : arabicIndic) == 0 && (indic ? arabicIndic : western) >= 8, qPrintable(tip));
    }

    void oneTimerFromEventToEvent()
    {
        AppDirFixture fx;
        ManualClock clock;
        clock.setWallClock(riyadh(2026, 3, 10, 0, 30));
        const DaySettings settings = dayOfMakkah();
        QVERIFY(DaySettingsFile::write(settings));
        DayWatch w;
        QVERIFY(w.problems().isEmpty());
        QVERIFY(w.schedule());
        QCOMPARE(w.clockGroup(), std::optional<Group>(Group::BuiltIn));

        QSignalSpy groups(&w, &DayWatch::groupDue);
        QSignalSpy notices(&w, &DayWatch::notice);
        QSignalSpy adhans(&w, &DayWatch::adhan);
        int wakes = 0;
        QList<QDateTime> wokeAt;
        connect(dayTimer(w), &ClockTimer::timeout, this, [&] {
            ++wakes;
            wokeAt << clock.wallClock();
        });
        QList<QPair<QDateTime, Group>> groupTimes;
        connect(&w, &DayWatch::groupDue, this, [&](Group g) { groupTimes.append({clock.wallClock(), g}); });
        QList<QPair<QDateTime, QString>> noticeTimes;
        connect(&w, &DayWatch::notice, this, [&](const QString& t) { noticeTimes.append({clock.wallClock(), t}); });

        const QDateTime end = riyadh(2026, 3, 11, 0, 30);
        runUntil(clock, end);

        const DayTimes& t = w.schedule()->times(QDate(2026, 3, 10));
        const QList<QPair<QDateTime, Group>> expectGroups{
            {t.time(Prayer::Fajr), Group::Morning}, {t.time(Prayer::Dhuhr), Group::BuiltIn},
            {t.time(Prayer::Asr), Group::Evening}, {t.time(Prayer::Isha), Group::BuiltIn}};
        QCOMPARE(groupTimes.size(), expectGroups.size());
        for (int i = 0; i < expectGroups.size(); ++i) {
            QCOMPARE(groupTimes[i].second, expectGroups[i].second);
            // The timer is aimed a millisecond past the event.
            QVERIFY(qAbs(groupTimes[i].first.msecsTo(expectGroups[i].first)) <= 1);
        }
        QCOMPARE(adhans.count(), 5);
        QCOMPARE(notices.count(), 10);
        QCOMPARE(noticeTimes[0].second, QStringLiteral("بقيت ١٠ دقائق على صلاة الفجر"));
        QCOMPARE(noticeTimes[1].second, QStringLiteral("حان الآن وقت صلاة الفجر"));
        QVERIFY(qAbs(noticeTimes[1].first.msecsTo(t.time(Prayer::Fajr))) <= 1);

        // Nothing else woke: each wake was at an event (the midnight, each prayer, its
        // notice, its quiet end) and no two wakes at one instant.
        QCOMPARE(wakes, 1 /* midnight */ + 5 /* adhan */ + 5 /* notice before */ + 5 /* quiet end */);
        for (int i = 1; i < wokeAt.size(); ++i) QVERIFY(wokeAt[i - 1] < wokeAt[i]);
        QVERIFY(dayTimer(w)->isActive());
    }

    // The notice counts its minutes as Arabic does, an hour as an hour.
    void noticeCountsItsMinutes_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1 << QStringLiteral("بقيت دقيقة واحدة على صلاة العصر");
        QTest::newRow("two") << 2 << QStringLiteral("بقيت دقيقتان على صلاة العصر");
        QTest::newRow("three") << 3 << QStringLiteral("بقيت ٣ دقائق على صلاة العصر");
        QTest::newRow("eleven") << 11 << QStringLiteral("بقيت ١١ دقيقة على صلاة العصر");
        QTest::newRow("an hour") << 60 << QStringLiteral("بقيت ساعة واحدة على صلاة العصر");
    }
    void noticeCountsItsMinutes()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(DayWatch::preNoticeText(Prayer::Asr, minutes), text);
    }

    void jumpsOfTheClock()
    {
        AppDirFixture fx;
        ManualClock clock;
        clock.setWallClock(riyadh(2026, 3, 10, 10, 0));
        QVERIFY(DaySettingsFile::write(dayOfMakkah()));
        DayWatch w;
        QCOMPARE(w.clockGroup(), std::optional<Group>(Group::Morning));
        QSignalSpy notices(&w, &DayWatch::notice);
        QSignalSpy groups(&w, &DayWatch::groupDue);
        const DayTimes& t = w.schedule()->times(QDate(2026, 3, 10));

        // The machine sleeps from 10:00 until 16:30, past Dhuhr and Asr: on waking the group
        // is the evening's at once, and no notice of the past prayers comes late.
        clock.jumpWallClock(clock.wallClock().msecsTo(riyadh(2026, 3, 10, 16, 30)));
        QVERIFY(t.time(Prayer::Asr) < clock.wallClock());
        w.prepareForSleep(true);
        QCOMPARE(groups.count(), 0);
        w.prepareForSleep(false);
        QCOMPARE(groups.count(), 1);
        QCOMPARE(groups.at(0).at(0).value<Group>(), Group::Evening);
        QCOMPARE(notices.count(), 0);
        // Maghrib's notice still comes at its wall-clock time.
        runUntil(clock, t.time(Prayer::Maghrib).addSecs(1));
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(1).at(0).toString(), DayWatch::adhanText(Prayer::Maghrib));

        // The clock set back an hour by hand: Maghrib comes again, at its time.
        clock.jumpWallClock(-3600 * 1000);
        w.timeJumped();
        QCOMPARE(groups.count(), 1); // still evening
        runUntil(clock, t.time(Prayer::Maghrib).addSecs(1));
        QCOMPARE(notices.count(), 4);
        QCOMPARE(notices.at(3).at(0).toString(), DayWatch::adhanText(Prayer::Maghrib));
    }

    void guessFollowsTheSystemZone()
    {
        AppDirFixture fx;
        ManualClock clock;
        ManualZone zone("Asia/Riyadh");
        DayWatch w;
        QVERIFY(w.schedule());
        QVERIFY(w.schedule()->location().guessed);
        QCOMPARE(w.schedule()->location().zone, QByteArray("Asia/Riyadh"));
        QVERIFY(w.toolTip().contains(QStringLiteral("تقديري")));
        QSignalSpy jumps(&w, &DayWatch::clockJumped);
        zone.set("Africa/Cairo");
        w.zoneChanged();
        QCOMPARE(w.schedule()->location().zone, QByteArray("Africa/Cairo"));
        QCOMPARE(jumps.count(), 1);
        QVERIFY(dayTimer(w)->isActive());
        // Windows names India's zone as tzdata did before: the guess is Kolkata all the same.
        zone.set("Asia/Calcutta");
        w.zoneChanged();
        QVERIFY(w.schedule());
        QCOMPARE(w.schedule()->location().zone, QByteArray("Asia/Kolkata"));
        QCOMPARE(w.schedule()->location().countryCode, QStringLiteral("IN"));
        // A zone without a city (UTC): no times, yet the hijri date in the tooltip.
        zone.set("UTC");
        w.zoneChanged();
        QVERIFY(!w.schedule());
        QVERIFY(!dayTimer(w)->isActive());
        QVERIFY(w.toolTip().contains(QStringLiteral("هـ")));
    }

    // Without a place the tooltip's hijri date is the system zone's day, not UTC's.
    void hijriDateOfTheSystemZonesDay()
    {
        AppDirFixture fx;
        ManualClock clock;
        // 22:00 UTC on the 20th is already the 21st fourteen hours east.
        clock.setWallClock(QDateTime(QDate(2026, 3, 20), QTime(22, 0), Qt::UTC));
        ManualZone zone("Etc/GMT-14");
        DayWatch w;
        QVERIFY(!w.schedule());
        const QString tip = w.toolTip();
        const auto hijriOf = [](int day) { return suite::localDigits(formatHijri(hijriFromGregorian(QDate(2026, 3, day), 0))); };
        QVERIFY2(tip.contains(hijriOf(21)) && !tip.contains(hijriOf(20)), qPrintable(tip));
    }

    // Where the system's zone is the TZ variable (Linux), the reminder follows it with no
    // ManualZone in the way.
    void realSystemZoneIsTz()
    {
        if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
            QSKIP("Windows takes its zone from the system, never from TZ");
        AppDirFixture fx;
        ManualClock clock;
        const auto guessUnder = [](const QByteArray& tz) {
            const QByteArray old = qgetenv("TZ");
            qputenv("TZ", tz);
            DayWatch w;
            const QString name = w.schedule() ? w.schedule()->location().name : QString();
            qputenv("TZ", old);
            if (old.isEmpty()) qunsetenv("TZ");
            return name;
        };
        QCOMPARE(guessUnder("Asia/Riyadh"), QStringLiteral("الرياض"));
        QCOMPARE(guessUnder("UTC"), QString());
    }

    void mainWindowSwitchesTheGroup()
    {
        CoreFixture fx;
        ManualClock clock;
        suite::MsgBoxRecorder boxes;
        clock.setWallClock(riyadh(2026, 3, 10, 4, 0));
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({QStringLiteral("إضافة")}, {QStringLiteral("صباح ١"), QStringLiteral("صباح ٢")},
                        {QStringLiteral("مساء")});
        DaySettings s = dayOfMakkah();
        s.quiet = false;
        s.adhanNotice = false;
        QVERIFY(DaySettingsFile::write(s));
        Form2 f;
        QVERIFY(f.Option3);
        QCOMPARE(f.List3, QStringList{QStringLiteral("إضافة")});
        const DayTimes& t = f.dayWatch()->schedule()->times(QDate(2026, 3, 10));

        runUntil(clock, t.time(Prayer::Fajr).addSecs(1));
        // option.txt names the group in force, in its own format, for any copy of the program.
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/option.txt")), QByteArray("#FALSE#,#TRUE#,#FALSE#\r\n"));
        QCOMPARE(f.popup()->List1, (QStringList{QStringLiteral("صباح ١"), QStringLiteral("صباح ٢")}));
        runUntil(clock, t.time(Prayer::Asr).addSecs(1));
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/option.txt")), QByteArray("#FALSE#,#FALSE#,#TRUE#\r\n"));
        QCOMPARE(f.popup()->List1, QStringList{QStringLiteral("مساء")});
        runUntil(clock, t.time(Prayer::Isha).addSecs(1));
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/option.txt")), QByteArray("#TRUE#,#FALSE#,#FALSE#\r\n"));
        QTRY_COMPARE(f.popup()->List1.size(), 156);
        QVERIFY(boxes.shown().empty());
    }

    void startsOnTheGroupOfTheHour()
    {
        CoreFixture fx;
        ManualClock clock;
        clock.setWallClock(riyadh(2026, 3, 10, 17, 0)); // after Asr
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({}, {QStringLiteral("صباح")}, {QStringLiteral("مساء")});
        QVERIFY(DaySettingsFile::write(dayOfMakkah()));
        Form2 f;
        QCOMPARE(fx.readFile(QStringLiteral("nudgewell/option.txt")), QByteArray("#FALSE#,#FALSE#,#TRUE#\r\n"));
        QCOMPARE(f.Text11, QStringLiteral("True"));
        QCOMPARE(f.List3, QStringList{QStringLiteral("مساء")});
    }

    void quietAtPrayerAndNotices()
    {
        CoreFixture fx;
        ManualClock clock;
        clock.setWallClock(riyadh(2026, 3, 10, 11, 0));
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        fx.setBackground("\"1\",\"MS Sans Serif\",\"0\",\"1\",\"3\",#FALSE#,#TRUE#\r\n"); // every minute
        DaySettings s = dayOfMakkah();
        s.autoGroup = false;
        s.noticeBefore = 0;
        QVERIFY(DaySettingsFile::write(s));
        Form2 f;
        QVERIFY(f.running());
        const DayTimes& t = f.dayWatch()->schedule()->times(QDate(2026, 3, 10));
        const QDateTime dhuhr = t.time(Prayer::Dhuhr);

        QList<QPair<QDateTime, QString>> shown;
        connect(f.popup()->Timer4, &ClockTimer::timeout, this, [&] { shown.append({clock.wallClock(), QString()}); });
        runUntil(clock, dhuhr.addSecs(-1));
        const int before = shown.size();
        QVERIFY2(before >= 50, qPrintable(QString::number(before)));
        // The adhan's notice slides up at Dhuhr, with its text.
        runUntil(clock, dhuhr.addSecs(10));
        QCOMPARE(f.popup()->Label1->text(), DayWatch::adhanText(Prayer::Dhuhr));
        // Then nothing for the quarter of an hour after it.
        runUntil(clock, dhuhr.addSecs(15 * 60 - 1));
        int during = 0;
        for (const auto& s : shown)
            if (s.first > dhuhr.addSecs(20) && s.first < dhuhr.addSecs(15 * 60)) ++during;
        QCOMPARE(during, 0);
        // The quiet over, exactly one reminder comes at the next interval, not a burst.
        runUntil(clock, dhuhr.addSecs(15 * 60 + 60));
        int after = 0;
        for (const auto& s : shown)
            if (s.first >= dhuhr.addSecs(15 * 60)) ++after;
        QCOMPARE(after, 1);
        QVERIFY(f.TA1->ToolTip().contains(QStringLiteral("العصر")));
    }

    void soundAtTheAdhanOnly()
    {
        CoreFixture fx;
        ManualClock clock;
        clock.setWallClock(riyadh(2026, 3, 10, 11, 0));
        fx.setOption("#TRUE#,#FALSE#,#FALSE#\r\n");
        fx.makeDatabase({});
        DaySettings s;
        s.location = makkah();
        s.adhanSound = true;
        s.soundFile = fx.path(QStringLiteral("adhan.ogg"));
        QVERIFY(DaySettingsFile::write(s));
        Form2 f;
        // Waiting, the program has not loaded the audio stack.
        QVERIFY(!soundModuleMapped());
        RecordingSound sound;
        soundaccess::setApiOverride(&sound);
        const DayTimes& t = f.dayWatch()->schedule()->times(QDate(2026, 3, 10));
        runUntil(clock, t.time(Prayer::Dhuhr).addSecs(-1));
        QCOMPARE(sound.played, QStringList());
        runUntil(clock, t.time(Prayer::Dhuhr).addSecs(1));
        QCOMPARE(sound.played, QStringList{s.soundFile});
        // Sound alone brings no popup.
        QVERIFY(f.popup()->Label1->text() != DayWatch::adhanText(Prayer::Dhuhr));
        runUntil(clock, t.time(Prayer::Asr).addSecs(1));
        QCOMPARE(sound.played.size(), 2);
        soundaccess::setApiOverride(nullptr);

        // The real module loads from beside the program and refuses a file that is not there.
        soundaccess::setModuleDir(QStringLiteral(NUDGEWELL_APP_DIR));
        soundaccess::Api* module = soundaccess::api();
        QVERIFY(module);
        QVERIFY(soundModuleMapped());
        QVERIFY(!module->play(fx.path(QStringLiteral("no-such-adhan.ogg"))));
        soundaccess::setModuleDir(QString());
    }
};

QTEST_MAIN(TestDayWatch)
#include "test_day_watch.moc"
