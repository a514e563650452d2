// Prayer times: a year of nine cities against an independent calculator (the fixtures of
// reference/, made by make_reference.mjs), daylight-saving days, far-north summers and
// winters, and the parameters that must reach libitl (method, Asr rule, user minutes).
#include "reminder/day/HijriDate.h"
#include "reminder/day/PrayerTimes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QtTest>

using namespace nudgewell::day;

namespace {

// Fixtures are found through the SUITE_SOURCE_DIR define, so the test reads the .tsv files where
// they sit under that directory, whatever the build directory is.
const QString kReferenceDir = QStringLiteral(SUITE_SOURCE_DIR "/tests/reminder/day/reference");

// Builds a Location from plain values. The country code is optional and defaults to empty, read as
// Latin-1.
Location place(double lat, double lon, const char* zone, const char* country = "")
{
    Location l;
    l.latitude = lat;
    l.longitude = lon;
    l.zone = zone;
    l.countryCode = QString::fromLatin1(country);
    return l;
}

// Only the method, Asr rule and high-latitude rule are set; every other CalcSettings field, such
// as the per-prayer adjust minutes, keeps its default. Asr defaults to Shafii and the
// high-latitude rule to AngleBased.
CalcSettings settings(Method m, AsrRule asr = AsrRule::Shafii,
                      HighLatitudeRule rule = HighLatitudeRule::AngleBased)
{
    CalcSettings c;
    c.method = m;
    c.asr = asr;
    c.highLatitude = rule;
    return c;
}

// Reads "HH:mm" by fixed positions, with no validation: "05:07" gives 5*60+7 = 307. Text such as
// "--:--" gives 0, because QString::toInt returns 0 when it cannot parse.
int minutesOfDay(const QString& hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(3, 2).toInt(); }

// Clock distance in minutes, across midnight.
int clockDistance(const QString& a, const QString& b)
{
    // Takes the distance modulo a day, then the shorter way round. "23:59" against "00:01" gives
    // |1439-1| = 1438, and min(1438, 2) = 2 minutes.
    const int d = std::abs(minutesOfDay(a) - minutesOfDay(b)) % 1440;
    return std::min(d, 1440 - d);
}

// Builds a wall-clock moment on date d in the named IANA zone.
QDateTime local(const char* zone, const QDate& d, int h, int m)
{
    return QDateTime(d, QTime(h, m), QTimeZone(zone));
}

} // namespace

// Every `_data` slot feeds rows to the slot of the same name without the suffix.
class TestPrayerTimes : public QObject {
    Q_OBJECT
private slots:
    void matchesTheReference_data();
    void matchesTheReference();
    void daylightSavingDays_data();
    void daylightSavingDays();
    void farNorth_data();
    void farNorth();
    void parametersReachTheCalculation();
    void userMinutesAndAsr();
    void ramadanIsha();
    void invalidInput();
    void keysAndTitles();
    void countryDefaults_data();
    void countryDefaults();
};

// Adds one row per .tsv file in the reference directory, sorted by name and named after the file.
// At least nine files must exist, one per city.
void TestPrayerTimes::matchesTheReference_data()
{
    QTest::addColumn<QString>("file");
    const QStringList files = QDir(kReferenceDir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 9);
    for (const QString& f : files) QTest::newRow(qPrintable(f)) << kReferenceDir + QLatin1Char('/') + f;
}

// Each fixture starts with a header line giving the place and method key. Every other non-# line
// is an ISO date followed by one "HH:mm" column per prayer. Each day is computed, and every
// prayer's local clock is compared with the fixture by clock distance. The file passes only if it
// has exactly 365 data rows and the worst distance is at most one minute.
void TestPrayerTimes::matchesTheReference()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The regex is static, so it is compiled once and shared by every row of the data-driven test.
    static const QRegularExpression head(
        QStringLiteral("^# \\w+: latitude (\\S+), longitude (\\S+), zone (\\S+), method (\\S+)$"));
    // lines.value(0) gives an empty string for an empty file, so the header check then fails
    // cleanly instead of reading out of range.
    const auto m = head.match(lines.value(0));
    QVERIFY2(m.hasMatch(), qPrintable(lines.value(0)));
    const Location where = place(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toLatin1().constData());
    // The header's method key must be one methodFromKey accepts; an unknown key yields an empty
    // optional and fails here.
    const auto method = methodFromKey(m.captured(4));
    QVERIFY(method);

    int days = 0, worst = 0;
    QString worstAt;
    for (const QString& line : lines) {
        // Skips the header and any other comment line.
        if (line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        // A data row holds the date plus one column per prayer, so a fixture written for a
        // different prayer count fails here.
        QCOMPARE(cols.size(), 1 + kPrayerCount);
        const QDate date = QDate::fromString(cols[0], Qt::ISODate);
        const DayTimes t = computeDay(where, settings(*method), date);
        QVERIFY(t.isValid());
        for (int i = 0; i < kPrayerCount; ++i) {
            // Formats the instant in the fixture's zone, so the comparison is between local clock
            // texts, as the fixture stores them.
            const QString ours = t.clock(Prayer(i), where.zone);
            const int d = clockDistance(ours, cols[i + 1]);
            // Only a strictly larger distance replaces the worst one, so worstAt names the first
            // prayer and day that reached the maximum.
            if (d > worst) {
                worst = d;
                worstAt = QStringLiteral("%1 %2: %3 against %4").arg(cols[0], prayerName(Prayer(i)), ours, cols[i + 1]);
            }
        }
        ++days;
    }
    QCOMPARE(days, 365);
    // The worst difference is logged even when the file passes, so drift below the one-minute
    // limit stays visible.
    qInfo("%s: largest difference %d min (%s)", qPrintable(QFileInfo(file).fileName()), worst, qPrintable(worstAt));
    QVERIFY2(worst <= 1, qPrintable(worstAt));
}

// Each row pairs the day before a clock change with the day of the change, both in 2026. shift is
// +60 for spring forward and -60 for fall back.
void TestPrayerTimes::daylightSavingDays_data()
{
    QTest::addColumn<Location>("where");
    QTest::addColumn<QDate>("before");
    QTest::addColumn<QDate>("after");
    QTest::addColumn<int>("shift"); // minutes the clocks move
    QTest::newRow("New York, spring") << place(40.7128, -74.006, "America/New_York") << QDate(2026, 3, 7)
                                      << QDate(2026, 3, 8) << 60;
    QTest::newRow("New York, autumn") << place(40.7128, -74.006, "America/New_York") << QDate(2026, 10, 31)
                                      << QDate(2026, 11, 1) << -60;
    QTest::newRow("London, spring") << place(51.5074, -0.1278, "Europe/London") << QDate(2026, 3, 28)
                                    << QDate(2026, 3, 29) << 60;
    QTest::newRow("London, autumn") << place(51.5074, -0.1278, "Europe/London") << QDate(2026, 10, 24)
                                    << QDate(2026, 10, 25) << -60;
}

// Checks that a clock change moves the displayed clock but not the instants. For example, New York
// Fajr on 8 March comes about a minute earlier in absolute time than on 7 March, yet its clock
// text reads about 59 minutes later. A tolerance of four minutes covers the sun's day-to-day
// drift.
void TestPrayerTimes::daylightSavingDays()
{
    QFETCH(Location, where);
    QFETCH(QDate, before);
    QFETCH(QDate, after);
    QFETCH(int, shift);
    const DayTimes a = computeDay(where, settings(Method::Isna), before);
    const DayTimes b = computeDay(where, settings(Method::Isna), after);
    for (int i = 0; i < kPrayerCount; ++i) {
        // The instants move by a few minutes from one day to the next; the clock by the shift.
        const qint64 instantMove = a.at[i].secsTo(b.at[i]) / 60 - 24 * 60;
        QVERIFY2(std::abs(instantMove) <= 4, qPrintable(prayerName(Prayer(i))));
        // The clock difference is taken without wrapping at midnight; none of these times cross
        // midnight, which the next check asserts.
        const int clockMove = minutesOfDay(b.clock(Prayer(i), where.zone)) - minutesOfDay(a.clock(Prayer(i), where.zone));
        QVERIFY2(std::abs(clockMove - shift) <= 4, qPrintable(prayerName(Prayer(i))));
        // The local date of every time is the day asked for (Isha may pass midnight only far north).
        QCOMPARE(b.at[i].toTimeZone(QTimeZone(where.zone)).date(), after);
    }
}

// Each row gives a high-latitude rule, a date at Tromsø, and a six-character pattern. The pattern
// has one character per prayer in order; a dot means that time must be invalid. For the May white
// night, only the None rule leaves Fajr and Isha unset; every other rule fills them. In the shown
// patterns, no rule creates a missing sunrise or sunset.
void TestPrayerTimes::farNorth_data()
{
    QTest::addColumn<HighLatitudeRule>("rule");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("present"); // F S D A M I: the times that must exist
    const QDate june(2026, 6, 21), december(2026, 12, 21), may(2026, 5, 5), february(2026, 2, 10);
    // Tromsø: midnight sun in June, no sunrise in December, twilight all night in May.
    for (HighLatitudeRule r : allHighLatitudeRules()) {
        // The key is converted to Latin-1 bytes so it can be joined with the literal suffix into a
        // row name.
        const QByteArray k = highLatitudeKey(r).toLatin1();
        QTest::newRow(k + ", midnight sun") << r << june << QStringLiteral("..DA..");
        QTest::newRow(k + ", polar night") << r << december << QStringLiteral("F.D..I");
        QTest::newRow(k + ", winter day") << r << february << QStringLiteral("FSDAMI");
        QTest::newRow(k + ", white night")
            << r << may << (r == HighLatitudeRule::None ? QStringLiteral(".SDAM.") : QStringLiteral("FSDAMI"));
    }
}

// Checks three things: each present time is valid and comes strictly after the one before it, each
// absent time prints "--:--", and every valid time lies within 18 hours of local noon. On the May
// date, any rule other than None must mark Fajr and Isha as extreme and leave Dhuhr unmarked.
void TestPrayerTimes::farNorth()
{
    QFETCH(HighLatitudeRule, rule);
    QFETCH(QDate, date);
    QFETCH(QString, present);
    const Location tromso = place(69.6496, 18.9560, "Europe/Oslo", "NO");
    const DayTimes t = computeDay(tromso, settings(Method::Mwl, AsrRule::Shafii, rule), date);
    // Starts invalid, so the first present time has nothing to be compared with.
    QDateTime last;
    for (int i = 0; i < kPrayerCount; ++i) {
        const bool expected = present.at(i) != QLatin1Char('.');
        // The failure message adds the clock text, so an unexpected time shows its value.
        QVERIFY2(t.at[i].isValid() == expected, qPrintable(prayerName(Prayer(i)) + t.clock(Prayer(i), tromso.zone)));
        if (!expected) {
            QCOMPARE(t.clock(Prayer(i), tromso.zone), QStringLiteral("--:--"));
            continue;
        }
        if (last.isValid()) QVERIFY2(last < t.at[i], qPrintable(prayerName(Prayer(i))));
        last = t.at[i];
    }
    // The day's times stay within a day around local noon.
    const QDateTime noon = local("Europe/Oslo", date, 12, 0);
    for (const QDateTime& at : t.at)
        if (at.isValid()) QVERIFY(std::abs(noon.secsTo(at)) < 18 * 3600);
    if (rule != HighLatitudeRule::None && date == QDate(2026, 5, 5)) {
        QVERIFY(t.extreme[int(Prayer::Fajr)]);
        QVERIFY(t.extreme[int(Prayer::Isha)]);
        QVERIFY(!t.extreme[int(Prayer::Dhuhr)]);
    }
    if (rule == HighLatitudeRule::MiddleOfNight && date == QDate(2026, 5, 5)) {
        // Both at the middle of the night: Isha tonight, Fajr the night before.
        const qint64 between = t.at[int(Prayer::Fajr)].secsTo(t.at[int(Prayer::Isha)]);
        // Fajr sits at the middle of the previous night and Isha at the middle of this one, so
        // they are about one day apart. Ten minutes covers the change in night length between the
        // two nights.
        QVERIFY(std::abs(between - 24 * 3600) <= 10 * 60);
    }
}

// Cairo in mid-January gives each method a distinct solar depression angle, so the ordering of
// Fajr instants shows that the method setting reaches the calculation. MWL and Karachi must give
// the same Fajr to the second.
void TestPrayerTimes::parametersReachTheCalculation()
{
    // Each method gives its own Fajr in Cairo: the angles ordered as published.
    const Location cairo = place(30.0444, 31.2357, "Africa/Cairo");
    const QDate d(2026, 1, 15);
    // Recomputes the whole day on every call. time() gives the QDateTime instant, so the
    // comparisons are between instants, not clock texts.
    auto fajr = [&](Method m) { return computeDay(cairo, settings(m), d).time(Prayer::Fajr); };
    QVERIFY(fajr(Method::Egyptian) < fajr(Method::UmmAlQura)); // 19.5° before 18.5°
    QVERIFY(fajr(Method::UmmAlQura) < fajr(Method::Mwl));      // 18.5° before 18°
    QVERIFY(fajr(Method::Mwl) < fajr(Method::Isna));           // 18° before 15°
    QCOMPARE(fajr(Method::Mwl), fajr(Method::Karachi));

    auto day = [&](Method m) { return computeDay(cairo, settings(m), d); };
    // Dhuhr: a minute after the transit for MWL, none for Umm al-Qura, Kuwait and Qatar.
    QCOMPARE(day(Method::UmmAlQura).time(Prayer::Dhuhr).secsTo(day(Method::Mwl).time(Prayer::Dhuhr)), 60);
    QCOMPARE(day(Method::Kuwait).time(Prayer::Dhuhr), day(Method::UmmAlQura).time(Prayer::Dhuhr));
    // Isha by interval: 90 minutes after Maghrib.
    const DayTimes q = day(Method::Qatar);
    // Qatar's Isha must be exactly 5400 seconds after Maghrib, with no rounding.
    QCOMPARE(q.time(Prayer::Maghrib).secsTo(q.time(Prayer::Isha)), 90 * 60);
    // By angle: Karachi's 18° after MWL's 17°.
    QVERIFY(day(Method::Karachi).time(Prayer::Isha) > day(Method::Mwl).time(Prayer::Isha));
}

// The adjust entries are per-prayer minutes in prayer order. Each instant must move by exactly
// that many minutes: Fajr -3 gives -180 s, and Isha +30 gives +1800 s. The Hanafi Asr rule must
// move Asr 30 to 90 minutes later and leave every other time untouched.
void TestPrayerTimes::userMinutesAndAsr()
{
    const Location makkah = place(21.4225, 39.8262, "Asia/Riyadh", "SA");
    const QDate d(2026, 7, 1);
    const DayTimes plain = computeDay(makkah, settings(Method::UmmAlQura), d);
    CalcSettings moved = settings(Method::UmmAlQura);
    moved.adjust = {-3, 2, 0, 5, -1, 30};
    const DayTimes t = computeDay(makkah, moved, d);
    for (int i = 0; i < kPrayerCount; ++i)
        QCOMPARE(plain.at[i].secsTo(t.at[i]), qint64(moved.adjust[i]) * 60);
    const DayTimes hanafi = computeDay(makkah, settings(Method::UmmAlQura, AsrRule::Hanafi), d);
    const qint64 later = plain.time(Prayer::Asr).secsTo(hanafi.time(Prayer::Asr)) / 60;
    QVERIFY2(later >= 30 && later <= 90, qPrintable(QString::number(later)));
    for (int i = 0; i < kPrayerCount; ++i)
        if (i != int(Prayer::Asr)) QCOMPARE(hanafi.at[i], plain.at[i]);
    // Makkah's clock is UTC+3 all year: Dhuhr at 12:25 (as the reference has it), never an hour late.
    QCOMPARE(plain.clock(Prayer::Dhuhr, makkah.zone), QStringLiteral("12:25"));
    // Cross-checks the zone conversion: the UTC instant plus three hours, formatted as "HH:mm",
    // must equal the zone-based clock.
    QCOMPARE(plain.clock(Prayer::Dhuhr, makkah.zone), plain.time(Prayer::Dhuhr).toUTC().addSecs(3 * 3600).toString(QStringLiteral("HH:mm")));
}

// Under Umm al-Qura the Isha interval depends on the Hijri month: 90 minutes normally and 120
// minutes in Ramadan. The dates bracket both the first and the last day of Ramadan 2026.
void TestPrayerTimes::ramadanIsha()
{
    const Location makkah = place(21.4225, 39.8262, "Asia/Riyadh", "SA");
    auto interval = [&](const QDate& d) {
        const DayTimes t = computeDay(makkah, settings(Method::UmmAlQura), d);
        return t.time(Prayer::Maghrib).secsTo(t.time(Prayer::Isha)) / 60;
    };
    QCOMPARE(interval(QDate(2026, 2, 17)), 90);  // 29 Shaban
    QCOMPARE(interval(QDate(2026, 2, 18)), 120); // 1 Ramadan
    QCOMPARE(interval(QDate(2026, 3, 19)), 120); // 30 Ramadan
    QCOMPARE(interval(QDate(2026, 3, 20)), 90);  // 1 Shawwal
    // The explicit form follows its argument; other methods ignore it.
    const DayTimes forced = computeDay(makkah, settings(Method::UmmAlQura), QDate(2026, 7, 1), true);
    QCOMPARE(forced.time(Prayer::Maghrib).secsTo(forced.time(Prayer::Isha)), 120 * 60);
    // For Qatar the flag must change nothing, so all six instants must be identical.
    QCOMPARE(computeDay(makkah, settings(Method::Qatar), QDate(2026, 3, 1), true).at,
             computeDay(makkah, settings(Method::Qatar), QDate(2026, 3, 1), false).at);
}

// An unknown zone name, a latitude above 90, and a null date each give an invalid DayTimes. An
// invalid day prints "--:--" for its times.
void TestPrayerTimes::invalidInput()
{
    QVERIFY(!computeDay(place(21.4, 39.8, "Mars/Olympus"), settings(Method::Mwl), QDate(2026, 1, 1)).isValid());
    QVERIFY(!computeDay(place(91, 39.8, "Asia/Riyadh"), settings(Method::Mwl), QDate(2026, 1, 1)).isValid());
    QVERIFY(!computeDay(place(21.4, 39.8, "Asia/Riyadh"), settings(Method::Mwl), QDate()).isValid());
    const DayTimes none = computeDay(place(21.4, 39.8, "Asia/Riyadh"), settings(Method::Mwl), QDate());
    QCOMPARE(none.clock(Prayer::Fajr, "Asia/Riyadh"), QStringLiteral("--:--"));
}

// Checks that every method and high-latitude rule survives a key round trip, and that each method
// has its own title. "MWL" is not an accepted method key, and an empty Asr key is rejected.
void TestPrayerTimes::keysAndTitles()
{
    QSet<QString> titles;
    for (Method m : allMethods()) {
        QCOMPARE(methodFromKey(methodKey(m)), std::optional<Method>(m));
        titles.insert(methodTitle(m));
    }
    // Distinct titles: the set size equals the method count only if no two methods share a title.
    QCOMPARE(titles.size(), allMethods().size());
    QVERIFY(!methodFromKey(QStringLiteral("MWL")));
    for (HighLatitudeRule r : allHighLatitudeRules()) {
        QCOMPARE(highLatitudeFromKey(highLatitudeKey(r)), std::optional<HighLatitudeRule>(r));
        QVERIFY(!highLatitudeTitle(r).isEmpty());
    }
    for (AsrRule r : {AsrRule::Shafii, AsrRule::Hanafi}) QCOMPARE(asrFromKey(asrKey(r)), std::optional<AsrRule>(r));
    QVERIFY(!asrFromKey(QString()));
    QCOMPARE(prayerName(Prayer::Maghrib), QStringLiteral("المغرب"));
}

// The "jo" row shows that lookup ignores case. An unlisted country such as FR, and an empty code,
// both fall back to MWL.
void TestPrayerTimes::countryDefaults_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<Method>("method");
    QTest::newRow("SA") << "SA" << Method::UmmAlQura;
    QTest::newRow("EG") << "EG" << Method::Egyptian;
    QTest::newRow("lower case") << "jo" << Method::Egyptian;
    QTest::newRow("PK") << "PK" << Method::Karachi;
    QTest::newRow("IN") << "IN" << Method::Karachi;
    QTest::newRow("US") << "US" << Method::Isna;
    QTest::newRow("KW") << "KW" << Method::Kuwait;
    QTest::newRow("QA") << "QA" << Method::Qatar;
    QTest::newRow("FR") << "FR" << Method::Mwl;
    QTest::newRow("none") << "" << Method::Mwl;
}

void TestPrayerTimes::countryDefaults()
{
    QFETCH(QString, country);
    QFETCH(Method, method);
    QCOMPARE(defaultMethodForCountry(country), method);
}

QTEST_GUILESS_MAIN(TestPrayerTimes)
#include "test_prayer_times.moc"
