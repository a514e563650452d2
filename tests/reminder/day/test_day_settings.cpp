// The day settings file prayer.txt and the location guessed from the time zone: round trip,
// every damaged value falling back with its own complaint, the atomic write, and zone1970.tab.
#include "reminder/core/AppPaths.h"
#include "reminder/core/KeyValueFile.h"
#include "reminder/day/CityIndex.h"
#include "reminder/day/DaySettings.h"
#include "common/ZoneId.h"
#include "tests/reminder/AsUnprivileged.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace nudgewell;
using namespace nudgewell::day;

namespace {

// Every field is moved off its default, often to the edge of its accepted range. Examples are
// adjust at -30 and 30, group bounds at ±120, quietBefore 60 and quietAfter 0. Non-ASCII names and
// paths are included so the round trip exercises UTF-8 too.
DaySettings everythingSet()
{
    DaySettings s;
    Location l;
    l.name = QStringLiteral("المدينة المنورة");
    l.latitude = 24.46861;
    l.longitude = 39.61417;
    l.zone = "Asia/Riyadh";
    l.countryCode = QStringLiteral("SA");
    s.location = l;
    s.method = Method::Qatar;
    s.asr = AsrRule::Hanafi;
    s.highLatitude = HighLatitudeRule::SeventhOfNight;
    s.adjust = {-30, 1, 2, -3, 4, 30};
    s.hijriShift = -2;
    s.hijriAtMaghrib = true;
    s.autoGroup = true;
    s.morningStart = -120;
    s.morningEnd = 120;
    s.eveningStart = 15;
    s.eveningEnd = -5;
    s.quiet = true;
    s.quietBefore = 60;
    s.quietAfter = 0;
    s.adhanNotice = true;
    s.noticeBefore = 10;
    s.adhanSound = true;
    s.soundFile = QStringLiteral("/home/u/أذان.ogg");
    s.fajrSoundFile = QStringLiteral("C:/أذان الفجر.mp3");
    s.volume = 35;
    s.soundWhileHeld = false;
    // prayerAlerts is indexed through alertIndex. The explicit before of 0 for Fajr and iqama of 0
    // for Maghrib are values of the prayer's own, distinct from having none.
    s.prayerAlerts[alertIndex(Prayer::Dhuhr)].notice = false;
    s.prayerAlerts[alertIndex(Prayer::Asr)].sound = false;
    s.prayerAlerts[alertIndex(Prayer::Isha)].before = 7;
    s.prayerAlerts[alertIndex(Prayer::Fajr)].before = 0;
    s.prayerAlerts[alertIndex(Prayer::Fajr)].iqama = 60;
    s.prayerAlerts[alertIndex(Prayer::Maghrib)].iqama = 0;
    s.occasions.white = false;
    s.occasions.eids = false;
    s.imsakBefore = 0;
    return s;
}

// prayer.txt as the version before the prayers' own alerts wrote it.
QByteArray olderFile(bool notice, int before, bool sound)
{
    // Only the global notice and sound switches are written here: no per-prayer keys, volume,
    // iqama or occasions. The parser has to derive those from the switches.
    return "location.name=Makkah\nlocation.latitude=21.4225\nlocation.longitude=39.8262\n"
           "location.zone=Asia/Riyadh\nlocation.country=SA\nmethod=auto\nasr=shafii\nhighlat=angle\n"
           "adjust.fajr=0\nadjust.sunrise=0\nadjust.dhuhr=0\nadjust.asr=0\nadjust.maghrib=0\nadjust.isha=0\n"
           "hijri.shift=1\nhijri.maghrib=true\ngroup.auto=false\ngroup.morning.start=0\ngroup.morning.end=0\n"
           "group.evening.start=0\ngroup.evening.end=0\nquiet=true\nquiet.before=5\nquiet.after=15\n"
           "notice.adhan="
        + QByteArray(notice ? "true" : "false") + "\nnotice.before=" + QByteArray::number(before)
        + "\nsound=" + QByteArray(sound ? "true" : "false") + "\nsound.file=/home/u/a.ogg\n";
}

// A settings file with every key at its default, then one line replaced.
QByteArray withLine(const QByteArray& key, const QByteArray& value)
{
    // The defaults are formatted and only the line that starts with key followed by '=' is
    // swapped. Because '=' must follow at once, "notice.before" does not match
    // "notice.before.isha=". A key absent from the default output replaces nothing.
    QByteArray out;
    for (const QByteArray& line : DaySettingsFile::format(DaySettings()).split('\n')) {
        // Splitting the trailing newline leaves an empty last piece; skipping it avoids adding a
        // blank line.
        if (line.isEmpty()) continue;
        out += line.startsWith(key + '=') ? key + '=' + value : line;
        out += '\n';
    }
    return out;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // QVERIFY here returns only from this helper, not from the calling test.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestDaySettings : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void missingFileIsNew();
    void damagedValues_data();
    void damagedValues();
    void damagedAddedValues_data();
    void damagedAddedValues();
    void olderFileReadsTheSame_data();
    void olderFileReadsTheSame();
    void prayerSwitchesKeepTheGlobalOne();
    void damagedLocation_data();
    void damagedLocation();
    void toleratesForeignLines();
    void atomicWrite();
    void pathInDataFolder();
    void effectiveMethodAndLocation();
    void zoneTabCoordinates_data();
    void zoneTabCoordinates();
    void guessFromZoneTable();
    void zoneAsAUserReadsIt_data();
    void zoneAsAUserReadsIt();
    void zoneFromTypedText_data();
    void zoneFromTypedText();
    void olderZoneNames();
};

void TestDaySettings::roundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prayer.txt"));
    // The default settings and the fully set ones must each come back equal and without complaints
    // after a real file write and read.
    for (const DaySettings& s : {DaySettings(), everythingSet()}) {
        QVERIFY(DaySettingsFile::write(s, path));
        const auto r = DaySettingsFile::read(path);
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('\n'))));
        QVERIFY(r.settings == s);
    }
    const QByteArray bytes = DaySettingsFile::format(everythingSet());
    // Only LF is written, whatever the platform.
    QVERIFY(!bytes.contains('\r'));
    // The latitude is written with the five decimals it was given, not rounded or padded.
    QVERIFY(bytes.contains("location.latitude=24.46861\n"));
    QVERIFY(bytes.contains(QStringLiteral("location.name=المدينة المنورة\n").toUtf8()));
    // A line break in a name would start a line of its own.
    DaySettings s = everythingSet();
    // The name carries a newline followed by text shaped like a hijri.shift line. Parsing must
    // still give the -2 set in the settings, not the 2 carried in the name.
    s.location->name = QStringLiteral("سطر\nhijri.shift=2");
    const auto r = DaySettingsFile::parse(DaySettingsFile::format(s));
    QCOMPARE(r.settings.hijriShift, -2);
}

void TestDaySettings::missingFileIsNew()
{
    QTemporaryDir dir;
    const auto r = DaySettingsFile::read(dir.filePath(QStringLiteral("prayer.txt")));
    QVERIFY(r.problems.isEmpty());
    QVERIFY(r.settings == DaySettings());
    QVERIFY(!r.settings.location);
    // Empty input gives no complaints, although every key is absent. A file with a single key left
    // out does complain, as damagedValues shows.
    QVERIFY(DaySettingsFile::parse(QByteArray()).problems.isEmpty());
}

void TestDaySettings::damagedValues_data()
{
    // Each row gives one key a value outside its range or syntax. Booleans must be exactly true or
    // false, so TRUE, yes, 1 and an empty value all fail. Integers refuse fractions and words.
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("method unknown") << QByteArray("method") << QByteArray("jafari");
    QTest::newRow("asr unknown") << QByteArray("asr") << QByteArray("maliki");
    QTest::newRow("highlat unknown") << QByteArray("highlat") << QByteArray("ninth");
    QTest::newRow("adjust too large") << QByteArray("adjust.isha") << QByteArray("31");
    QTest::newRow("adjust too small") << QByteArray("adjust.fajr") << QByteArray("-31");
    QTest::newRow("adjust not a number") << QByteArray("adjust.asr") << QByteArray("five");
    QTest::newRow("adjust fraction") << QByteArray("adjust.dhuhr") << QByteArray("1.5");
    QTest::newRow("hijri shift") << QByteArray("hijri.shift") << QByteArray("7");
    QTest::newRow("hijri maghrib") << QByteArray("hijri.maghrib") << QByteArray("yes");
    QTest::newRow("group bound") << QByteArray("group.morning.start") << QByteArray("121");
    QTest::newRow("evening end") << QByteArray("group.evening.end") << QByteArray("-121");
    QTest::newRow("quiet flag") << QByteArray("quiet") << QByteArray("TRUE");
    QTest::newRow("quiet before") << QByteArray("quiet.before") << QByteArray("61");
    QTest::newRow("quiet after negative") << QByteArray("quiet.after") << QByteArray("-1");
    QTest::newRow("notice before") << QByteArray("notice.before") << QByteArray("90");
    QTest::newRow("notice empty") << QByteArray("notice.adhan") << QByteArray("");
    QTest::newRow("sound") << QByteArray("sound") << QByteArray("1");
}

void TestDaySettings::damagedValues()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    // withLine starts from the defaults, so the fallback leaves settings equal to DaySettings().
    // The single complaint quotes the key and the raw value.
    const auto r = DaySettingsFile::parse(withLine(key, value));
    QCOMPARE(r.problems.size(), 1);
    QCOMPARE(r.problems.first(), QStringLiteral("قيمة «%1» غير صالحة (%2)، استُعملت القيمة الافتراضية")
                                     .arg(QString::fromLatin1(key), QString::fromUtf8(value)));
    QVERIFY(r.settings == DaySettings()); // the default stands

    // A key left out is named too.
    QByteArray without;
    // The same file is rebuilt with the key's line dropped entirely. A missing key is reported
    // once by name.
    for (const QByteArray& line : withLine(key, value).split('\n'))
        if (!line.startsWith(key + '=') && !line.isEmpty()) without += line + '\n';
    const auto m = DaySettingsFile::parse(without);
    QCOMPARE(m.problems.size(), 1);
    QVERIFY(m.problems.first().contains(QString::fromLatin1(key)));
}

void TestDaySettings::damagedAddedValues_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("prayer notice") << QByteArray("notice.asr") << QByteArray("on");
    QTest::newRow("prayer sound") << QByteArray("sound.fajr") << QByteArray("");
    QTest::newRow("notice before a prayer") << QByteArray("notice.before.isha") << QByteArray("61");
    QTest::newRow("notice before negative") << QByteArray("notice.before.dhuhr") << QByteArray("-5");
    QTest::newRow("iqama") << QByteArray("iqama.maghrib") << QByteArray("90");
    QTest::newRow("iqama not a number") << QByteArray("iqama.fajr") << QByteArray("twenty");
    QTest::newRow("occasion") << QByteArray("occasion.arafah") << QByteArray("1");
    QTest::newRow("imsak") << QByteArray("imsak") << QByteArray("61");
    QTest::newRow("volume") << QByteArray("sound.volume") << QByteArray("101");
    QTest::newRow("volume negative") << QByteArray("sound.volume") << QByteArray("-1");
    QTest::newRow("sound while held") << QByteArray("sound.held") << QByteArray("yes");
}

// The keys this version added: a damaged value falls back to its default with its complaint.
void TestDaySettings::damagedAddedValues()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    DaySettings s;
    // A Dhuhr-specific before makes format write notice.before.dhuhr, so that row finds a real
    // line to replace.
    s.prayerAlerts[alertIndex(Prayer::Dhuhr)].before = 3; // written, so replaced below
    QByteArray bytes = DaySettingsFile::format(s);
    // Keys that format leaves out at their defaults are appended as "=0" so the loop below has a
    // line to damage.
    if (!bytes.contains("\n" + key + '=')) bytes += key + "=0\n";
    QByteArray damaged;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty()) damaged += (line.startsWith(key + '=') ? key + '=' + value : line) + '\n';
    const auto r = DaySettingsFile::parse(damaged);
    // Exactly one complaint is expected, worded by KeyValueReader::fellBack. Other keys are left
    // untouched, so every row but one still equals s.
    QCOMPARE(r.problems, QStringList{KeyValueReader::fellBack(QString::fromLatin1(key), QString::fromUtf8(value))});
    if (key != "notice.before.dhuhr") QVERIFY(r.settings == s);
    else QVERIFY(r.settings == DaySettings()); // none of its own: the global minutes
}

void TestDaySettings::olderFileReadsTheSame_data()
{
    // The rows cover minutes before with notices off and sound without notices, to check that each
    // global switch is read on its own.
    QTest::addColumn<bool>("notice");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("sound");
    QTest::newRow("all off") << false << 0 << false;
    QTest::newRow("notices, none before") << true << 0 << false;
    QTest::newRow("notices ten before, sound") << true << 10 << true;
    QTest::newRow("minutes before without notices") << false << 25 << false;
    QTest::newRow("sound alone") << false << 0 << true;
}

// A file of the version before reads as it did: the global switches apply to every prayer, and
// nothing that version did not do (iqama, occasions, the adhan while held, a lower volume).
// Written again, it keeps its keys and reads the same.
void TestDaySettings::olderFileReadsTheSame()
{
    QFETCH(bool, notice);
    QFETCH(int, before);
    QFETCH(bool, sound);
    // None of the keys added later appear in this file, yet no complaint is raised. Their absence
    // is read as the old behaviour, unlike the missing older keys in damagedValues.
    const auto r = DaySettingsFile::parse(olderFile(notice, before, sound));
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('\n'))));
    const DaySettings& s = r.settings;
    QCOMPARE(s.adhanNotice, notice);
    QCOMPARE(s.noticeBefore, before);
    QCOMPARE(s.adhanSound, sound);
    QCOMPARE(s.soundFile, QStringLiteral("/home/u/a.ogg"));
    QCOMPARE(s.hijriShift, 1);
    QVERIFY(s.quiet && s.hijriAtMaghrib);
    for (Prayer p : kAlertPrayers) {
        QCOMPARE(s.noticeAt(p), notice);
        QCOMPARE(s.soundAt(p), sound);
        // Minutes before only count while notices are on: 25 minutes with notices off gives 0 for
        // every prayer.
        QCOMPARE(s.beforeAt(p), notice ? before : 0);
        QCOMPARE(s.iqamaAt(p), 0);
    }
    QVERIFY(!s.noticeAt(Prayer::Sunrise) && !s.soundAt(Prayer::Sunrise));
    QVERIFY(s.occasions == Occasions::none());
    QVERIFY(!s.soundWhileHeld);
    QCOMPARE(s.volume, 100);
    QVERIFY(s.fajrSoundFile.isEmpty());

    // Formatting again must reproduce each older line verbatim, so a downgraded reader still finds
    // its keys with the same values.
    const QByteArray again = DaySettingsFile::format(s);
    for (const QByteArray& line : olderFile(notice, before, sound).split('\n'))
        QVERIFY2(again.contains(line + '\n'), line.constData());
    const auto back = DaySettingsFile::parse(again);
    QVERIFY(back.problems.isEmpty());
    QVERIFY(back.settings == s);
}

void TestDaySettings::prayerSwitchesKeepTheGlobalOne()
{
    DaySettings s;
    auto on = [&s] {
        QStringList out;
        for (Prayer p : kAlertPrayers)
            if (s.noticeAt(p)) out << prayerKey(p);
        return out;
    };
    // Turning on one prayer's notice also turns on the global switch, while the other prayers stay
    // off.
    s.setNoticeAt(Prayer::Fajr, true);
    QVERIFY(s.adhanNotice);
    QCOMPARE(on(), QStringList{"fajr"});
    // Only clearing the last prayer with notices turns the global switch off again.
    s.setNoticeAt(Prayer::Isha, true);
    s.setNoticeAt(Prayer::Fajr, false);
    QCOMPARE(on(), QStringList{"isha"});
    // What an older version reads: notices on, since one prayer has them.
    QVERIFY(DaySettingsFile::format(s).contains("\nnotice.adhan=true\n"));
    s.setNoticeAt(Prayer::Isha, false);
    QVERIFY(!s.adhanNotice);
    QVERIFY(DaySettingsFile::format(s).contains("\nnotice.adhan=false\n"));
    // The global switch turned on again, as the settings window does, means every prayer.
    s.adhanNotice = true;
    QCOMPARE(on().size(), kAlertPrayerCount);

    s.setSoundAt(Prayer::Maghrib, true);
    QVERIFY(s.adhanSound);
    QVERIFY(s.soundAt(Prayer::Maghrib) && !s.soundAt(Prayer::Fajr));
    // Sunrise has no adhan, so setting its sound neither enables it nor spreads to other prayers.
    s.setSoundAt(Prayer::Sunrise, true); // no adhan: nothing changes
    QVERIFY(!s.soundAt(Prayer::Sunrise) && !s.soundAt(Prayer::Dhuhr));

    // A prayer's own minutes before, else the global ones; both only with its notice.
    s.noticeBefore = 10;
    s.prayerAlerts[alertIndex(Prayer::Asr)].before = 0;
    QCOMPARE(s.beforeAt(Prayer::Fajr), 10);
    QCOMPARE(s.beforeAt(Prayer::Asr), 0);
    // With no values of their own, iqama minutes differ per prayer: 20 for Fajr, 10 for Maghrib
    // and 15 for Dhuhr. Like minutes before, they drop to 0 once the prayer's notice is off.
    QCOMPARE(s.iqamaAt(Prayer::Fajr), 20);
    QCOMPARE(s.iqamaAt(Prayer::Maghrib), 10);
    QCOMPARE(s.iqamaAt(Prayer::Dhuhr), 15);
    s.setNoticeAt(Prayer::Fajr, false);
    QCOMPARE(s.beforeAt(Prayer::Fajr), 0);
    QCOMPARE(s.iqamaAt(Prayer::Fajr), 0);
}

void TestDaySettings::damagedLocation_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("named");
    const QByteArray good = "location.name=Makkah\nlocation.latitude=21.4225\nlocation.longitude=39.8262\n"
                            "location.zone=Asia/Riyadh\nlocation.country=SA\n";
    // Each row breaks exactly one field of an otherwise sound location block; named is the key its
    // complaint must mention.
    auto replace = [&](const char* from, const char* to) { return QByteArray(good).replace(from, to); };
    QTest::newRow("latitude beyond the pole") << replace("21.4225", "91") << "location.latitude";
    QTest::newRow("latitude with a comma") << replace("21.4225", "21,4225") << "location.latitude";
    QTest::newRow("latitude nan") << replace("21.4225", "nan") << "location.latitude";
    QTest::newRow("longitude") << replace("39.8262", "181") << "location.longitude";
    QTest::newRow("longitude missing") << replace("location.longitude=39.8262\n", "") << "location.longitude";
    QTest::newRow("zone unknown") << replace("Asia/Riyadh", "Asia/Atlantis") << "location.zone";
    // Words Qt would take as a POSIX rule, that is as UTC.
    QTest::newRow("zone a word") << replace("Asia/Riyadh", "xyz") << "location.zone";
    QTest::newRow("zone a POSIX rule") << replace("Asia/Riyadh", "AST-3") << "location.zone";
    QTest::newRow("zone missing") << replace("location.zone=Asia/Riyadh\n", "") << "location.zone";
    QTest::newRow("country") << replace("=SA", "=SAU") << "location.country";
}

void TestDaySettings::damagedLocation()
{
    QFETCH(QByteArray, lines);
    QFETCH(QString, named);
    const QByteArray rest = DaySettingsFile::format(DaySettings());
    // Any one bad field discards the whole location rather than keeping the sound fields. It
    // yields a single complaint naming that field.
    const auto r = DaySettingsFile::parse(lines + rest);
    QVERIFY(!r.settings.location);
    QCOMPARE(r.problems.size(), 1);
    QVERIFY2(r.problems.first().contains(named), qPrintable(r.problems.first()));

    // The sound location is taken whole, marked as confirmed.
    const QByteArray good = "location.name=Makkah\nlocation.latitude=21.4225\nlocation.longitude=39.8262\n"
                            "location.zone=Asia/Riyadh\nlocation.country=SA\n";
    const auto ok = DaySettingsFile::parse(good + rest);
    QVERIFY(ok.problems.isEmpty());
    QVERIFY(ok.settings.location);
    QCOMPARE(ok.settings.location->latitude, 21.4225);
    // A location read from the file is confirmed, unlike one guessed from the system zone.
    QVERIFY(!ok.settings.location->guessed);

    // The zone by the settings field's rule: a city's name is that city's zone.
    const auto byName = DaySettingsFile::parse(QByteArray(good).replace("Asia/Riyadh", "Mekka") + rest);
    QVERIFY(byName.problems.isEmpty());
    QVERIFY(byName.settings.location);
    QCOMPARE(byName.settings.location->zone, QByteArray("Asia/Riyadh"));
}

void TestDaySettings::toleratesForeignLines()
{
    // CR LF from another editor, blanks around '=', comments and unknown keys.
    QByteArray bytes = DaySettingsFile::format(everythingSet());
    // One line is rewritten with spaces around '=' and a CR before its LF. A comment, an unknown
    // key and a blank line are inserted after it.
    bytes.replace("hijri.shift=-2\n", "hijri.shift = -2\r\n# note\nfuture.key=1\n\n");
    const auto r = DaySettingsFile::parse(bytes);
    QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('\n'))));
    QVERIFY(r.settings == everythingSet());
}

// The folder is made read-only so the write cannot complete. The earlier file must keep its exact
// bytes and no other file may be left behind.
void TestDaySettings::atomicWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prayer.txt"));
    QVERIFY(DaySettingsFile::write(everythingSet(), path));
    const QByteArray before = DaySettingsFile::format(everythingSet());
    ::chmod(QFile::encodeName(dir.path()).constData(), 0555);
    bool written = true;
    {
        // Privileges are dropped because root ignores permission bits. The write runs inside this
        // scope so they are restored before the chmod back.
        AsUnprivileged user;
        if (!user.ok()) QSKIP("running as root without a way to drop privileges");
        written = DaySettingsFile::write(DaySettings(), path);
    }
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    QVERIFY(!written);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("prayer.txt")});
}

void TestDaySettings::pathInDataFolder()
{
    QTemporaryDir dir;
    AppPaths::setAppDirOverride(dir.path());
    QCOMPARE(DaySettingsFile::path(), dir.path() + QStringLiteral("/nudgewell/prayer.txt"));
    // An empty override restores the normal path for tests that run after this one.
    AppPaths::setAppDirOverride(QString());
}

void TestDaySettings::effectiveMethodAndLocation()
{
    DaySettings s;
    Location cairo;
    cairo.countryCode = QStringLiteral("EG");
    // With the method left at its default, it is chosen from the location's country, e.g. EG gives
    // Egyptian. An explicit method wins over the country.
    QCOMPARE(s.effectiveMethod(cairo), Method::Egyptian);
    s.method = Method::Mwl;
    QCOMPARE(s.effectiveMethod(cairo), Method::Mwl);
    s.asr = AsrRule::Hanafi;
    s.adjust[2] = 3;
    // calcSettings carries the chosen method, the Asr rule and the minute adjustments into the
    // calculation input.
    const CalcSettings c = s.calcSettings(cairo);
    QCOMPARE(c.method, Method::Mwl);
    QCOMPARE(c.asr, AsrRule::Hanafi);
    QCOMPARE(c.adjust[2], 3);

    const DaySettings confirmed = everythingSet();
    // A confirmed location in the settings takes precedence over anything the zone would suggest.
    QCOMPARE(effectiveLocation(confirmed, "Asia/Riyadh")->name, confirmed.location->name);
    // Without one, the system zone's guess, marked as such; a zone without a city gives none.
    const auto guess = effectiveLocation(DaySettings(), "Asia/Riyadh");
    QVERIFY(guess && guess->guessed);
    QCOMPARE(guess->zone, QByteArray("Asia/Riyadh"));
    // UTC has no city in the zone table, so no location is guessed.
    QVERIFY(!effectiveLocation(DaySettings(), "UTC"));
}

void TestDaySettings::zoneTabCoordinates_data()
{
    // The fields use zone1970.tab's ISO 6709 form: sign, two latitude degrees and three longitude
    // degrees, each with minutes and optional seconds. For example, +2125+03949 is 21 + 25/60 ≈
    // 21.4167 and 39 + 49/60 ≈ 39.8167.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("minutes") << "+2125+03949" << true << 21 + 25 / 60.0 << 39 + 49 / 60.0;
    QTest::newRow("seconds, west") << "+404251-0740023" << true << 40 + 42 / 60.0 + 51 / 3600.0
                                   << -(74 + 0 / 60.0 + 23 / 3600.0);
    QTest::newRow("south") << "-3352+15113" << true << -(33 + 52 / 60.0) << 151 + 13 / 60.0;
    // The rejected rows lack a sign, give longitude only two degree digits, use 60 minutes,
    // contain a letter or are empty.
    QTest::newRow("no sign") << "2125+03949" << false << 0.0 << 0.0;
    QTest::newRow("short longitude") << "+2125+3949" << false << 0.0 << 0.0;
    QTest::newRow("minutes 60") << "+2160+03949" << false << 0.0 << 0.0;
    QTest::newRow("letters") << "+21a5+03949" << false << 0.0 << 0.0;
    QTest::newRow("empty") << "" << false << 0.0 << 0.0;
}

void TestDaySettings::zoneTabCoordinates()
{
    QFETCH(QString, field);
    QFETCH(bool, ok);
    QFETCH(double, lat);
    QFETCH(double, lon);
    // Both outputs start at 99 so a success that forgot to assign one would fail the comparison.
    // On failure they are not checked.
    double la = 99, lo = 99;
    QCOMPARE(parseZoneTabCoordinates(field, la, lo), ok);
    if (!ok) return;
    QVERIFY(qAbs(la - lat) < 1e-9);
    QVERIFY(qAbs(lo - lon) < 1e-9);
}

void TestDaySettings::guessFromZoneTable()
{
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("zone1970.tab"));
    // The table has a comment line and a row listing several countries. It also has a row with
    // unparsable coordinates and one without the fourth, descriptive column.
    writeBytes(table, "# comment\tline\n"
                      "SA,AQ,KW,YE\t+2438+04643\tAsia/Riyadh\tSyowa\n"
                      "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
                      "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\n"
                      "XX\tbroken\tAsia/Broken\n"
                      "XY\t+1000+02000\tAsia/Nowhere_Town\n");
    const auto riyadh = guessFromZone("Asia/Riyadh", table);
    QVERIFY(riyadh);
    // Named in Arabic from the city list; a zone whose city has no Arabic name keeps tzdata's.
    QCOMPARE(riyadh->name, QStringLiteral("الرياض"));
    // Of the comma-separated country codes, the first, SA, becomes the location's country.
    QCOMPARE(riyadh->countryCode, QStringLiteral("SA"));
    QCOMPARE(riyadh->zone, QByteArray("Asia/Riyadh"));
    QVERIFY(riyadh->guessed);
    QVERIFY(qAbs(riyadh->latitude - (24 + 38 / 60.0)) < 1e-9);
    const auto ba = guessFromZone("America/Argentina/Buenos_Aires", table);
    QVERIFY(ba);
    QVERIFY(!ba->name.isEmpty());
    QCOMPARE(ba->name, QStringLiteral("بوينس آيرس"));
    // This three-column row is still accepted, and the name comes from the zone id's last part
    // with '_' turned into a space.
    QCOMPARE(guessFromZone("Asia/Nowhere_Town", table)->name, QStringLiteral("Nowhere Town"));
    QVERIFY(ba->latitude < 0 && ba->longitude < 0);
    QVERIFY(!guessFromZone("UTC", table));
    QVERIFY(!guessFromZone("Etc/GMT+3", table));
    // Riyadh's clock, yet no place.
    QVERIFY(!guessFromZone("Etc/GMT-3", table));
    // A row with bad coordinates yields nothing, and so does a table path that does not exist.
    QVERIFY(!guessFromZone("Asia/Broken", table));
    QVERIFY(!guessFromZone("Asia/Riyadh", dir.filePath(QStringLiteral("missing.tab"))));
    // The built-in table, which Windows has no copy of, where zones that only alias another
    // since 1970 come from zone.tab.
    QVERIFY(!guessFromZone("UTC"));
    const auto kuwait = guessFromZone("Asia/Kuwait");
    QVERIFY(kuwait);
    QCOMPARE(kuwait->countryCode, QStringLiteral("KW"));
    QVERIFY(kuwait->isValid());
}

void TestDaySettings::zoneAsAUserReadsIt_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("label");
    const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    const QDateTime summer(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC);
    // The offset sits between U+2066 LEFT-TO-RIGHT ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so
    // the Latin offset keeps its order inside right-to-left text.
    auto shown = [](const char* city, const char* offset) {
        return QStringLiteral("توقيت ") + QString::fromUtf8(city) + QStringLiteral(" (") + QChar(0x2066)
            + QString::fromUtf8(offset) + QChar(0x2069) + QLatin1Char(')');
    };
    QTest::newRow("whole hours") << QByteArray("Asia/Riyadh") << winter << shown("الرياض", "UTC+3");
    QTest::newRow("half hour") << QByteArray("Asia/Kolkata") << winter << shown("كلكتا", "UTC+5:30");
    // The rows show the offset format. West of Greenwich uses U+2212 MINUS SIGN, zero is plain
    // UTC, and half and quarter hours are H:MM. The offset is the one in force at `at`, so London
    // gives UTC in January and UTC+1 in July.
    QTest::newRow("west of Greenwich") << QByteArray("America/Sao_Paulo") << winter << shown("ساو باولو", "UTC−3");
    QTest::newRow("Greenwich in winter") << QByteArray("Europe/London") << winter << shown("لندن", "UTC");
    QTest::newRow("summer time") << QByteArray("Europe/London") << summer << shown("لندن", "UTC+1");
    QTest::newRow("no Arabic city, quarter hour") << QByteArray("Australia/Eucla") << winter << shown("Eucla", "UTC+8:45");
}

// The zone field shows a city and an offset, never the zone's id.
void TestDaySettings::zoneAsAUserReadsIt()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, at);
    QFETCH(QString, label);
    QCOMPARE(zoneLabel(zone, at), label);
    // The label must map back to the same zone, so a label shown in the field and submitted
    // unchanged keeps its zone.
    QCOMPARE(zoneFromText(label), zone);
}

void TestDaySettings::zoneFromTypedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("zone");
    // Surrounding spaces are trimmed, and a valid id is returned as typed even when it is an older
    // name.
    QTest::newRow("IANA id") << QStringLiteral(" Africa/Cairo ") << QByteArray("Africa/Cairo");
    QTest::newRow("older name, kept") << QStringLiteral("Asia/Calcutta") << QByteArray("Asia/Calcutta");
    QTest::newRow("UTC") << QStringLiteral("UTC") << QByteArray("UTC");
    // Arabic-Indic digits are accepted in a label. The offset is not used to pick the zone, as the
    // Cairo row with a wrong +3 shows.
    QTest::newRow("label, Arabic-Indic digits") << QStringLiteral("توقيت الرياض (UTC+٣)") << QByteArray("Asia/Riyadh");
    QTest::newRow("label with another offset") << QStringLiteral("توقيت القاهرة (UTC+3)") << QByteArray("Africa/Cairo");
    QTest::newRow("city alone") << QStringLiteral("الدار البيضاء") << QByteArray("Africa/Casablanca");
    QTest::newRow("prefix and city") << QStringLiteral("توقيت لندن") << QByteArray("Europe/London");
    // Any city by its whole name, as the city search meets it.
    QTest::newRow("Arabic city") << QStringLiteral("جاكارتا") << QByteArray("Asia/Jakarta");
    QTest::newRow("Arabic city misspelt") << QStringLiteral("جاكرتا") << QByteArray("Asia/Jakarta");
    // A city with no zone of its own maps to its country's zone. Misspellings are matched, but a
    // partial name is not.
    QTest::newRow("Arabic city not a zone's") << QStringLiteral("جدة") << QByteArray("Asia/Riyadh");
    QTest::newRow("label of a misspelt city") << QStringLiteral("توقيت جاكرتا (UTC+٧)") << QByteArray("Asia/Jakarta");
    QTest::newRow("Latin city") << QStringLiteral("Cairo") << QByteArray("Africa/Cairo");
    QTest::newRow("Latin city, other name") << QStringLiteral("Mekka") << QByteArray("Asia/Riyadh");
    QTest::newRow("a city's name in part") << QStringLiteral("جاكا") << QByteArray();
    // Qt takes these as POSIX rules, that is as UTC.
    QTest::newRow("a word") << QStringLiteral("xyz") << QByteArray();
    QTest::newRow("a POSIX rule") << QStringLiteral("AST-3") << QByteArray();
    QTest::newRow("misspelt id") << QStringLiteral("Asia/Riyad") << QByteArray();
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("unknown id") << QStringLiteral("Mars/Olympus") << QByteArray();
    QTest::newRow("unknown city") << QStringLiteral("توقيت المريخ") << QByteArray();
    QTest::newRow("offset alone") << QStringLiteral("(UTC+3)") << QByteArray();
    QTest::newRow("blank") << QStringLiteral("  ") << QByteArray();
}

void TestDaySettings::zoneFromTypedText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, zone);
    // The built-in city list given explicitly must produce the same answer as the default call.
    QCOMPARE(zoneFromText(text), zone);
    // The same with a list the caller keeps.
    QCOMPARE(zoneFromText(text, &CityIndex::builtIn()), zone);
    // Whatever it gives is a zone.
    if (!zone.isEmpty()) QVERIFY(suite::zoneFromId(zone).isValid());
}

// Windows knows some zones only by a name tzdata has since replaced (Asia/Calcutta for
// Asia/Kolkata): either name gives the same place, label and clock, and a typed id is kept.
void TestDaySettings::olderZoneNames()
{
    const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
    // Both names produce the same label, with the offset in force in January.
    QCOMPARE(zoneLabel("Asia/Calcutta", winter), zoneLabel("Asia/Kolkata", winter));
    QVERIFY(zoneLabel("Asia/Kolkata", winter).contains(QStringLiteral("UTC+5:30")));
    QCOMPARE(zoneFromText(QStringLiteral("Asia/Kolkata")), QByteArray("Asia/Kolkata"));
    QCOMPARE(zoneFromText(QStringLiteral("America/Argentina/Buenos_Aires")), QByteArray("America/Argentina/Buenos_Aires"));
    QCOMPARE(zoneFromText(QStringLiteral("Asia/Calcutta")), QByteArray("Asia/Calcutta"));
    Location delhi;
    delhi.latitude = 28.61;
    delhi.longitude = 77.21;
    delhi.zone = "Asia/Kolkata";
    // A location is valid with coordinates and a zone alone, with no name or country set.
    QVERIFY(delhi.isValid());

    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("zone1970.tab"));
    writeBytes(table, "IN\t+2232+08822\tAsia/Kolkata\tIndia\n");
    // The table lists only the newer id, yet the older name finds its row. The location comes back
    // under the newer id, with the Arabic name and country of that row.
    const auto india = guessFromZone("Asia/Calcutta", table);
    QVERIFY(india);
    QCOMPARE(india->zone, QByteArray("Asia/Kolkata"));
    QCOMPARE(india->name, QStringLiteral("كلكتا"));
    QCOMPARE(india->countryCode, QStringLiteral("IN"));
}

QTEST_GUILESS_MAIN(TestDaySettings)
#include "test_day_settings.moc"
