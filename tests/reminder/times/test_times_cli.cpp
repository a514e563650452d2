// nudgewell-times: its tab-separated lines against the library, its Arabic refusals of bad
// arguments, and the saved settings it falls back on, run from a copy beside its own data.
#include "reminder/day/DaySettings.h"
#include "reminder/day/HijriDate.h"
#include "reminder/day/PrayerTimes.h"

#include "common/LocaleDigits.h"

#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using namespace nudgewell::day;

namespace {

// Outcome of one run of the program: code stays -1, and out and err stay empty, when the process
// does not finish normally.
struct Run {
    int code = -1;
    QString out, err;
};

// The program under test, at the path the NUDGEWELL_TIMES_EXE macro gives; most tests run it in
// place, the settings tests run a copy of it.
const QString kProgram = QStringLiteral(NUDGEWELL_TIMES_EXE);

// Starts the program, waits up to 30 seconds and decodes both streams as UTF-8. An empty env
// leaves the child with the environment it inherits by default. A timeout or crash returns a Run
// whose code is -1, so any test that compares the code against 0 or 2 fails instead of reading
// partial output.
Run run(const QStringList& args, const QString& program = kProgram, const QProcessEnvironment& env = {})
{
    QProcess p;
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Builds the exact text --tsv is expected to print, from the library itself: one line per day from
// first, holding the ISO Gregorian date, the ISO Hijri date moved by shift, then every prayer's
// clock in the location's zone, joined by tabs and ended by a newline. For example, days 2 from
// 2026-02-15 gives lines for the 15th and the 16th, each with 2 + kPrayerCount cells.
QString expectedLines(const Location& where, const CalcSettings& how, const QDate& first, int days, int shift)
{
    QString out;
    for (int n = 0; n < days; ++n) {
        const QDate d = first.addDays(n);
        const DayTimes t = computeDay(where, how, d);
        QStringList cells{d.toString(Qt::ISODate), isoHijri(hijriFromGregorian(d, shift))};
        for (int i = 0; i < kPrayerCount; ++i) cells << t.clock(Prayer(i), where.zone);
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

bool isArabic(const QString& text)
{
    // Matches any single character in the Arabic block U+0600 to U+06FF, so a message passes if
    // even one such character appears; the static object compiles the pattern only once.
    static const QRegularExpression arabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    return arabic.match(text).hasMatch();
}

// A portable copy of the program: the executable with its data folder beside it.
struct Copy {
    // The temporary folder holds the copied executable and its data folder, and is deleted with
    // them when the Copy goes out of scope.
    QTemporaryDir dir;
    QString program;
    Copy()
    {
        // The program looks for its settings in this nudgewell folder beside itself, so it is
        // created before anything is saved.
        QDir(dir.path()).mkpath(QStringLiteral("nudgewell"));
        program = dir.filePath(QStringLiteral("nudgewell-times"));
        QFile::copy(kProgram, program);
    }
    // Writes the settings where the copied program reads them, nudgewell/prayer.txt inside the
    // temporary folder.
    void save(const DaySettings& s) const
    {
        QVERIFY(DaySettingsFile::write(s, dir.filePath(QStringLiteral("nudgewell/prayer.txt"))));
    }
};

// Sets TZ on a copy of this process's environment, which is how a test process chooses the child's
// zone on non-Windows systems.
QProcessEnvironment zoneEnvironment(const char* tz)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(tz));
    return env;
}

// Both variables are set: LC_ALL takes precedence over LANG in POSIX locale lookup, and setting
// LANG as well leaves no other locale for the child to fall back on.
QProcessEnvironment localeEnvironment(const QString& locale)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.insert(QStringLiteral("LANG"), locale);
    return env;
}

// Which kinds of digit a text holds.
void countDigits(const QString& text, int& western, int& indic)
{
    // Both counts are reset first, so one pair of variables can be reused across texts. Only ASCII
    // 0 to 9 and the Arabic-Indic digits U+0660 to U+0669 are counted; for example "١٨ 2026" gives
    // western 4 and indic 2.
    western = indic = 0;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++western;
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669) ++indic;
    }
}

// Makkah's place, zone and method, shared by the events and digits tests, which add their own
// date, span and output mode.
const QStringList kMakkah{"--lat", "21.4225", "--lon", "39.8262", "--tz", "Asia/Riyadh", "--method", "umm-al-qura"};

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies rows to the slot of the
// same name without that suffix.
class TestTimesCli : public QObject {
    Q_OBJECT
private slots:
    void tsvMatchesTheLibrary_data();
    void tsvMatchesTheLibrary();
    void table();
    void badArguments_data();
    void badArguments();
    void events();
    void eventsOfASettingsFile();
    void help();
    void savedSettings();
    void noLocationAtAll_data();
    void noLocationAtAll();
    void machineZone();
    void city();
    void zoneByTheSettingsRule_data();
    void zoneByTheSettingsRule();
    void digitsFollowTheLocale_data();
    void digitsFollowTheLocale();
};

void TestTimesCli::tsvMatchesTheLibrary_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<Method>("method");
    QTest::addColumn<AsrRule>("asr");
    // Each row gives the program's arguments beside the values the library is called with, so a
    // wrong parse shows up as a difference in the output. The rows mix "--opt value" with
    // "--opt=value" forms.
    QTest::newRow("Makkah across Ramadan")
        << QStringList{"--lat", "21.4225", "--lon", "39.8262", "--tz", "Asia/Riyadh", "--method", "umm-al-qura",
                       "--date", "2026-02-15", "--days", "5", "--tsv"}
        << 21.4225 << 39.8262 << QByteArray("Asia/Riyadh") << Method::UmmAlQura << AsrRule::Shafii;
    QTest::newRow("New York over the clock change, hanafi")
        << QStringList{"--tsv", "--date=2026-03-07", "--days=3", "--lat=40.7128", "--lon=-74.006",
                       "--tz=America/New_York", "--method=isna", "--asr=hanafi"}
        << 40.7128 << -74.006 << QByteArray("America/New_York") << Method::Isna << AsrRule::Hanafi;
    // No --method is passed, so the program must fall back to Mwl; no --days is passed either, so
    // one day is expected.
    QTest::newRow("Delhi, default method for no country")
        << QStringList{"--lat", "28.6139", "--lon", "77.209", "--tz", "Asia/Kolkata", "--date", "2026-06-01", "--tsv"}
        << 28.6139 << 77.209 << QByteArray("Asia/Kolkata") << Method::Mwl << AsrRule::Shafii;
}

void TestTimesCli::tsvMatchesTheLibrary()
{
    QFETCH(QStringList, args);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QByteArray, zone);
    QFETCH(Method, method);
    QFETCH(AsrRule, asr);
    Location where;
    where.latitude = lat;
    where.longitude = lon;
    where.zone = zone;
    CalcSettings how;
    how.method = method;
    how.asr = asr;
    // The day count is recovered from the row's own arguments. "5" appears only in the Makkah row,
    // which gives 5; "--days=3" appears only in the New York row, which gives 3; Delhi gives
    // neither and gets 1.
    const int days = args.contains(QStringLiteral("5")) ? 5 : args.contains(QStringLiteral("--days=3")) ? 3 : 1;
    const int dateAt = args.indexOf(QStringLiteral("--date"));
    // "--date" as a separate item is found for Makkah and Delhi. The New York row writes
    // "--date=2026-03-07", indexOf returns -1, and the literal date used instead is that same
    // date.
    const QDate first = QDate::fromString(dateAt >= 0 ? args[dateAt + 1] : QStringLiteral("2026-03-07"), Qt::ISODate);
    const Run r = run(args);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // Shift 0 because no row carries a Hijri shift; an empty err is also required, so warnings
    // count as failures.
    QCOMPARE(r.out, expectedLines(where, how, first, days, 0));
}

void TestTimesCli::table()
{
    // Without --tsv or --events the program prints its human table; 18 February 2026 is the date
    // whose Hijri line the test expects to be the first of Ramadan 1447.
    const Run r = run({"--lat", "21.4225", "--lon", "39.8262", "--tz", "Asia/Riyadh", "--method", "umm-al-qura", "--date",
                       "2026-02-18"});
    QCOMPARE(r.code, 0);
    // Its digits are the machine's locale's, which this test shares.
    QVERIFY2(r.out.contains(suite::localDigits(QStringLiteral("الأربعاء 18 فبراير 2026"))), qPrintable(r.out));
    QVERIFY(r.out.contains(suite::localDigits(QStringLiteral("1 رمضان 1447 هـ"))));
    QVERIFY(r.out.contains(methodTitle(Method::UmmAlQura)));
    // The table must name every prayer, not only the alerted ones.
    for (int i = 0; i < kPrayerCount; ++i) QVERIFY(r.out.contains(prayerName(Prayer(i))));
}

// One line an alert in time order, Western digits whatever the locale, each adhan at its --tsv
// time, and an announcement on the evening before its day.
void TestTimesCli::events()
{
    const QStringList span{"--date", "2026-03-17", "--days", "4"};
    // An Arabic locale is forced to show that event lines keep Western digits even where the table
    // would not; the check is made per line below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ar_SA.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("ar_SA.UTF-8"));
    const Run r = run(kMakkah + span + QStringList{"--events"}, kProgram, env);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    const Run tsv = run(kMakkah + span + QStringList{"--tsv"});
    QCOMPARE(tsv.code, 0);
    // The adhan time of each alert prayer, taken from the --tsv run. Column 2 + int(p) skips the
    // Gregorian and Hijri date cells, and the key is written in the same "date kind" form that the
    // event lines are parsed into.
    QHash<QString, QString> adhanAt; // "date kind" → time
    for (const QString& line : tsv.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = line.split(QLatin1Char('\t'));
        for (Prayer p : kAlertPrayers)
            adhanAt.insert(c[0] + QStringLiteral(" adhan.") + prayerKey(p), c[2 + int(p)]);
    }

    // A valid event line is date, HH:mm, a lowercase dotted kind such as adhan.fajr, and a
    // non-empty text without tabs.
    static const QRegularExpression shape(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})\t(\\d{2}:\\d{2})\t([a-z.]+)\t([^\t]+)$"));
    QString previous;
    QStringList kinds;
    int adhans = 0;
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(r.out.endsWith(QLatin1Char('\n')));
    for (const QString& line : lines) {
        const auto m = shape.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const QString when = m.captured(1) + QLatin1Char(' ') + m.captured(2);
        // "YYYY-MM-DD HH:mm" strings are fixed width and zero-padded, so comparing them as text
        // orders them in time. The first line passes because previous starts empty, and equal
        // times are allowed.
        QVERIFY2(previous <= when, qPrintable(line));
        previous = when;
        const QString key = m.captured(1) + QLatin1Char(' ') + m.captured(3);
        kinds << key;
        // Only adhan lines have a key in adhanAt; their minute must equal the --tsv clock for the
        // same day and prayer.
        if (adhanAt.contains(key)) {
            ++adhans;
            QCOMPARE(m.captured(2), adhanAt.value(key));
        }
        int western = 0, indic = 0;
        countDigits(line, western, indic);
        QCOMPARE(indic, 0);
    }
    // Four days times kAlertPrayerCount: every alert prayer's adhan must appear on every day of
    // the span.
    QCOMPARE(adhans, 4 * kAlertPrayerCount);
    // 19 March is 30 Ramadan 1447, 20 March 1 Shawwal (a Friday): the eid is said on the 19th.
    for (const char* k : {"2026-03-17 imsak", "2026-03-19 iftar", "2026-03-19 eid.fitr", "2026-03-20 friday",
                          "2026-03-20 iqama.fajr", "2026-03-18 before.isha"})
        QVERIFY2(kinds.contains(QString::fromLatin1(k)), k);
    // 20 March is already Shawwal, so it has neither imsak nor iftar.
    for (const char* k : {"2026-03-20 imsak", "2026-03-20 iftar"}) QVERIFY2(!kinds.contains(QString::fromLatin1(k)), k);

    // --date D --days 1 holds D's own lines, the evening's announcement of D + 1 among them.
    const Run one = run(kMakkah + QStringList{"--date", "2026-03-19", "--days", "1", "--events"});
    QCOMPARE(one.code, 0);
    QString ofThe19th;
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("2026-03-19\t"))) ofThe19th += line + QLatin1Char('\n');
    QCOMPARE(one.out, ofThe19th);
}

// With --settings only what that prayer.txt keeps, with its minutes, its place and its shift.
void TestTimesCli::eventsOfASettingsFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prayer.txt"));
    DaySettings s;
    Location l;
    l.name = QStringLiteral("مكة");
    l.latitude = 21.4225;
    l.longitude = 39.8262;
    l.zone = "Asia/Riyadh";
    l.countryCode = QStringLiteral("SA");
    s.location = l;
    // Every occasion is switched off before eids are switched back on, so the eid line is the only
    // occasion line allowed in the output.
    s.occasions = Occasions::none();
    s.occasions.eids = true;
    s.setNoticeAt(Prayer::Maghrib, true);
    s.prayerAlerts[alertIndex(Prayer::Maghrib)].before = 7;
    // Iqama 0 gives no iqama line for Maghrib, so each day yields only before.maghrib and
    // adhan.maghrib.
    s.prayerAlerts[alertIndex(Prayer::Maghrib)].iqama = 0;
    s.hijriShift = -1; // 1 Shawwal on 21 March
    QVERIFY(DaySettingsFile::write(s, file));
    const Run r = run({"--settings", file, "--date", "2026-03-19", "--days", "2", "--events"});
    QCOMPARE(r.code, 0);
    QStringList kinds;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = line.split(QLatin1Char('\t'));
        QCOMPARE(c.size(), 4);
        kinds << c[0] + QLatin1Char(' ') + c[2];
    }
    // The exact order required: each day's warning, then its adhan, with the eid line last on the
    // 20th. The -1 shift moves the eid announcement onto the evening of the 20th.
    QCOMPARE(kinds, (QStringList{"2026-03-19 before.maghrib", "2026-03-19 adhan.maghrib", "2026-03-20 before.maghrib",
                                 "2026-03-20 adhan.maghrib", "2026-03-20 eid.fitr"}));
    // The expected warning minute is the library's Maghrib instant minus 7 × 60 seconds, printed
    // in Riyadh time; for example, a Maghrib at 18:30 would give 18:23.
    const DayTimes t = computeDay(l, s.calcSettings(l), QDate(2026, 3, 19));
    QVERIFY(r.out.contains(QStringLiteral("2026-03-19\t") + t.time(Prayer::Maghrib).addSecs(-7 * 60)
                               .toTimeZone(QTimeZone("Asia/Riyadh")).toString(QStringLiteral("HH:mm"))
                           + QStringLiteral("\tbefore.maghrib\tبقي على أذان المغرب 7 دقائق\n")));

    // A damaged value is told on standard error, and the rest stands.
    QFile f(file);
    QVERIFY(f.open(QIODevice::Append));
    f.write("iqama.isha=999\n");
    f.close();
    // The bad value is appended after every valid one, so an unchanged stdout shows that the
    // earlier values are still applied.
    const Run damaged = run({"--settings", file, "--date", "2026-03-19", "--days", "2", "--events"});
    QCOMPARE(damaged.code, 0);
    QCOMPARE(damaged.out, r.out);
    QVERIFY(damaged.err.contains(QStringLiteral("iqama.isha")));
}

void TestTimesCli::badArguments_data()
{
    QTest::addColumn<QStringList>("args");
    // These three arguments complete a valid place, so each row that adds them fails on exactly
    // one argument of its own.
    const QStringList place{"--lon", "39.8", "--tz", "Asia/Riyadh"};
    QTest::newRow("latitude beyond the pole") << (QStringList{"--lat", "90.5"} + place);
    QTest::newRow("latitude not a number") << (QStringList{"--lat", "north"} + place);
    QTest::newRow("longitude") << QStringList{"--lat", "21", "--lon", "-180.01", "--tz", "Asia/Riyadh"};
    QTest::newRow("unknown zone") << QStringList{"--lat", "21", "--lon", "39", "--tz", "Asia/Atlantis"};
    // Words Qt takes as a POSIX rule, that is as UTC.
    QTest::newRow("zone a word") << QStringList{"--lat", "-6.2", "--lon", "106.8", "--tz", "xyz"};
    QTest::newRow("zone a POSIX rule") << QStringList{"--lat", "21", "--lon", "39", "--tz=AST-3"};
    QTest::newRow("zone misspelt") << QStringList{"--lat", "21", "--lon", "39", "--tz", "Asia/Riyad"};
    // Coordinates alone are refused: --lat needs both --lon and --tz.
    QTest::newRow("lat without lon and tz") << QStringList{"--lat", "21"};
    QTest::newRow("lat and lon without tz") << QStringList{"--lat", "21", "--lon", "39"};
    QTest::newRow("unknown method") << (QStringList{"--lat", "21", "--method", "jafari"} + place);
    QTest::newRow("unknown asr") << (QStringList{"--lat", "21", "--asr", "maliki"} + place);
    QTest::newRow("bad date") << (QStringList{"--lat", "21", "--date", "2026-02-30"} + place);
    QTest::newRow("date in another shape") << (QStringList{"--lat", "21", "--date", "18/02/2026"} + place);
    // Together with the 3661 row below, these bound --days; the digits test reads the accepted
    // range as 1 to 3660.
    QTest::newRow("no days") << (QStringList{"--lat", "21", "--days", "0"} + place);
    QTest::newRow("too many days") << (QStringList{"--lat", "21", "--days", "3661"} + place);
    QTest::newRow("days not a number") << (QStringList{"--lat", "21", "--days", "ten"} + place);
    QTest::newRow("value missing") << QStringList{"--date"};
    QTest::newRow("unknown option") << QStringList{"--colour"};
    QTest::newRow("city not found") << QStringList{"--city", "Qqqxzzv"};
    QTest::newRow("city and coordinates") << (QStringList{"--city", "Cairo", "--lat", "21"} + place);
    QTest::newRow("events with no days") << (QStringList{"--events", "--lat", "21", "--days", "0"} + place);
    // --events and --tsv choose different outputs and are refused together.
    QTest::newRow("events and tsv") << (QStringList{"--events", "--tsv", "--lat", "21"} + place);
    QTest::newRow("settings file missing")
        << (QStringList{"--events", "--settings", "/nonexistent/prayer.txt", "--lat", "21"} + place);
    QTest::newRow("settings a folder") << (QStringList{"--events", "--settings", "/", "--lat", "21"} + place);
    QTest::newRow("settings without a value") << QStringList{"--events", "--settings"};
}

// Every refusal must give exit code 2, nothing on standard output, and a message with Arabic in it
// on standard error.
void TestTimesCli::badArguments()
{
    QFETCH(QStringList, args);
    const Run r = run(args);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(isArabic(r.err), qPrintable(r.err));
}

void TestTimesCli::help()
{
    // Both spellings must exit 0 and print an Arabic usage text on standard output that lists
    // --tsv.
    for (const char* flag : {"--help", "-h"}) {
        const Run r = run({QString::fromLatin1(flag)});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.contains(QStringLiteral("--tsv")));
        QVERIFY(isArabic(r.out));
    }
}

void TestTimesCli::savedSettings()
{
    Copy copy;
    DaySettings s;
    Location madinah;
    madinah.name = QStringLiteral("المدينة المنورة");
    madinah.latitude = 24.4686;
    madinah.longitude = 39.6142;
    madinah.zone = "Asia/Riyadh";
    madinah.countryCode = QStringLiteral("SA");
    s.location = madinah;
    s.asr = AsrRule::Hanafi;
    // Only the last two prayers of the six are moved, by 2 and 5 minutes; expectedLines gets them
    // through calcSettings.
    s.adjust = {0, 0, 0, 0, 2, 5};
    s.hijriShift = 1;
    copy.save(s);
    const QStringList args{"--date", "2026-02-16", "--days", "4", "--tsv"};
    // No place is given on the command line, so the copy must take Madinah, Asr, minutes and shift
    // from its saved file; the shift of 1 is passed on to expectedLines.
    const Run r = run(args, copy.program);
    QCOMPARE(r.code, 0);
    // The country's method (Umm al-Qura), the Hanafi Asr, the minutes and the hijri shift.
    QCOMPARE(r.out, expectedLines(madinah, s.calcSettings(madinah), QDate(2026, 2, 16), 4, 1));
    // s.method is never set, yet calcSettings resolves it to Umm al-Qura from the location's
    // country code.
    QCOMPARE(s.calcSettings(madinah).method, Method::UmmAlQura);
    // An option overrides the saved method.
    const Run q = run(args + QStringList{"--method", "qatar"}, copy.program);
    // Setting the method in s matches what --method qatar asked for, so the same helper gives the
    // expected text.
    s.method = Method::Qatar;
    QCOMPARE(q.out, expectedLines(madinah, s.calcSettings(madinah), QDate(2026, 2, 16), 4, 1));

    // A damaged value is named on standard error, and its default used.
    QFile f(copy.dir.filePath(QStringLiteral("nudgewell/prayer.txt")));
    QVERIFY(f.open(QIODevice::Append));
    // 9 is written as the shift; the program must name the key on stderr and fall back to shift 0,
    // as the expectedLines call below uses.
    f.write("hijri.shift=9\n");
    f.close();
    const Run d = run(args, copy.program);
    QCOMPARE(d.code, 0);
    QVERIFY(d.err.contains(QStringLiteral("hijri.shift")));
    // The third run passed no --method, so the saved setting's country rule applies again.
    s.method.reset();
    QCOMPARE(d.out, expectedLines(madinah, s.calcSettings(madinah), QDate(2026, 2, 16), 4, 0));
}

// Never confirmed, the location is the system zone's city, and nothing where its zone has none.
void TestTimesCli::noLocationAtAll_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("city");
    QTest::newRow("zone without a city") << QByteArray("UTC") << QString();
    QTest::newRow("zone of a city") << QByteArray("Asia/Riyadh") << QStringLiteral("الرياض");
    // Windows' name of India's zone; the zone tables have only tzdata's newer one.
    QTest::newRow("older name of a zone") << QByteArray("Asia/Calcutta") << QStringLiteral("كلكتا");
}

void TestTimesCli::noLocationAtAll()
{
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
        QSKIP("a Windows program's zone is the system's, not a TZ its parent sets (machineZone tests it)");
    QFETCH(QByteArray, zone);
    QFETCH(QString, city);
    Copy copy;
    // Default settings hold no location, so the program has to derive one from the zone.
    copy.save(DaySettings());
    const Run r = run({"--date", "2026-01-01"}, copy.program, zoneEnvironment(zone.constData()));
    // A zone with no city, UTC here, must be refused like a bad argument.
    if (city.isEmpty()) {
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(isArabic(r.err));
        return;
    }
    QCOMPARE(r.code, 0);
    // The table opens with the location label followed by the city derived from the zone.
    QVERIFY2(r.out.startsWith(QStringLiteral("الموقع: ") + city), qPrintable(r.out));
    const Run t = run({"--tsv", "--date", "2026-01-01"}, copy.program, zoneEnvironment(zone.constData()));
    // The --tsv output is checked against the library's own guess for the same zone, with default
    // settings and no shift.
    const std::optional<Location> guess = guessFromZone(zone);
    QVERIFY(guess);
    QCOMPARE(t.out, expectedLines(*guess, DaySettings().calcSettings(*guess), QDate(2026, 1, 1), 1, 0));
}

// The zone the machine has, which the program shares with this test on every platform.
void TestTimesCli::machineZone()
{
    Copy copy;
    copy.save(DaySettings());
    // No environment is passed, so the child gets this process's zone, the one systemTimeZoneId
    // reports.
    const Run r = run({"--tsv", "--date", "2026-01-01"}, copy.program);
    const std::optional<Location> guess = guessFromZone(QTimeZone::systemTimeZoneId());
    // Where the library finds no city for the machine's zone, the program must refuse with code 2
    // instead of printing times.
    if (!guess) {
        QCOMPARE(r.code, 2);
        QVERIFY(isArabic(r.err));
        return;
    }
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, expectedLines(*guess, DaySettings().calcSettings(*guess), QDate(2026, 1, 1), 1, 0));
}

void TestTimesCli::city()
{
    const Run r = run({"--city", "Cairo", "--date", "2026-01-01", "--tsv"});
    // The skip applies only when the refusal carries the text checked for here; any other code-2
    // refusal goes on to fail the comparison below.
    if (r.code == 2 && r.err.contains(QStringLiteral("لم توجد"))) QSKIP("no built-in city list in this build");
    QCOMPARE(r.code, 0);
    // Only the first two cells are checked: the date and its Hijri date 1447-07-12.
    QVERIFY(r.out.startsWith(QStringLiteral("2026-01-01\t1447-07-12\t")));
}

// --tz takes what the settings field takes: an id, a label, a city's name.
void TestTimesCli::zoneByTheSettingsRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("id");
    QTest::newRow("older id") << QStringLiteral("Asia/Calcutta") << QStringLiteral("Asia/Kolkata");
    QTest::newRow("label") << QStringLiteral("توقيت الرياض (UTC+٣)") << QStringLiteral("Asia/Riyadh");
    QTest::newRow("Arabic city") << QStringLiteral("جدة") << QStringLiteral("Asia/Riyadh");
    QTest::newRow("misspelt Arabic city") << QStringLiteral("جاكرتا") << QStringLiteral("Asia/Jakarta");
    QTest::newRow("Latin city's other name") << QStringLiteral("Mekka") << QStringLiteral("Asia/Riyadh");
}

void TestTimesCli::zoneByTheSettingsRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, id);
    // --tz comes last, so the typed form or the canonical id is appended as its value; the same
    // place, dates and span are used in both runs.
    const QStringList args{"--lat", "21.4225", "--lon", "39.8262", "--date", "2026-02-15", "--days", "2", "--tsv", "--tz"};
    const Run byId = run(args + QStringList{id});
    const Run r = run(args + QStringList{typed});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    // The typed form must produce exactly the output of the zone id it stands for.
    QCOMPARE(r.out, byId.out);
}

// The table, the messages and the usage write digits as the locale does, all of them in one
// run; --tsv writes Western digits in every locale, the same bytes.
void TestTimesCli::digitsFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("indic");
    QTest::newRow("Saudi Arabia") << QStringLiteral("ar_SA.UTF-8") << true;
    QTest::newRow("Egypt") << QStringLiteral("ar_EG.UTF-8") << true;
    QTest::newRow("Morocco") << QStringLiteral("ar_MA.UTF-8") << false;
    QTest::newRow("United States") << QStringLiteral("en_US.UTF-8") << false;
    QTest::newRow("C") << QStringLiteral("C") << false;
}

void TestTimesCli::digitsFollowTheLocale()
{
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
        QSKIP("a Windows program's locale is the user's setting, not LC_ALL its parent sets");
    QFETCH(QString, locale);
    QFETCH(bool, indic);
    const QProcessEnvironment env = localeEnvironment(locale);
    // The locale whose digits the expected strings are converted to: ar_SA where the row expects
    // Arabic-Indic digits, en_US where it expects Western ones.
    const QLocale digitsOf(indic ? QStringLiteral("ar_SA") : QStringLiteral("en_US"));
    int western = 0, arabic = 0;
    // True only when the text has at least one digit and all of its digits are of the expected
    // kind; countDigits writes into western and arabic captured by reference.
    auto oneKind = [&](const QString& text) {
        countDigits(text, western, arabic);
        return indic ? western == 0 && arabic > 0 : arabic == 0 && western > 0;
    };

    const QStringList place = kMakkah + QStringList{"--date", "2026-02-18", "--days", "2"};
    const Run table = run(place, kProgram, env);
    QCOMPARE(table.code, 0);
    QVERIFY2(oneKind(table.out), qPrintable(table.out));
    QVERIFY(table.out.contains(suite::localDigits(QStringLiteral("الأربعاء 18 فبراير 2026"), digitsOf)));
    // Coordinates appear separated by the Arabic comma, with their digits in the locale's kind as
    // well.
    QVERIFY(table.out.contains(suite::localDigits(QStringLiteral("21.4225، 39.8262"), digitsOf)));

    // The range of --days as it is written in the usage text.
    const QString range = suite::localDigits(QStringLiteral("من 1 إلى 3660"), digitsOf);
    const Run help = run({"--help"}, kProgram, env);
    QCOMPARE(help.code, 0);
    QVERIFY2(oneKind(help.out) && help.out.contains(range), qPrintable(help.out));
    // The message and the usage after it say the range as --help does.
    const Run refused = run(place + QStringList{"--days", "ten"}, kProgram, env);
    QCOMPARE(refused.code, 2);
    QVERIFY2(oneKind(refused.err), qPrintable(refused.err));
    // The range must appear twice in stderr, once in the message and once in the usage printed
    // after it.
    QCOMPARE(refused.err.count(range), 2);

    const Run tsv = run(place + QStringList{"--tsv"}, kProgram, env);
    QCOMPARE(tsv.code, 0);
    countDigits(tsv.out, western, arabic);
    QCOMPARE(arabic, 0);
    // Output under C must be byte-identical, so the locale affects --tsv in no way.
    QCOMPARE(tsv.out, run(place + QStringList{"--tsv"}, kProgram, localeEnvironment(QStringLiteral("C"))).out);
}

// Provides main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(TestTimesCli)
#include "test_times_cli.moc"
