#include "reminder/day/DaySettings.h"

#include "reminder/core/AppPaths.h"
#include "reminder/core/KeyValueFile.h"
#include "reminder/core/SettingsFiles.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace nudgewell::day {

// No chosen method means the default of the location's country.
Method DaySettings::effectiveMethod(const Location& where) const
{
    return method ? *method : defaultMethodForCountry(where.countryCode);
}

CalcSettings DaySettings::calcSettings(const Location& where) const
{
    // Only what the time calculation uses is copied; notices, groups and quiet do not change the
    // times.
    CalcSettings c;
    c.method = effectiveMethod(where);
    c.asr = asr;
    c.highLatitude = highLatitude;
    c.adjust = adjust;
    return c;
}

int alertIndex(Prayer p)
{
    // A linear search of the five alert prayers; sunrise is absent and gives −1, which the
    // per-prayer queries turn into false or 0.
    for (int i = 0; i < kAlertPrayerCount; ++i)
        if (kAlertPrayers[i] == p) return i;
    return -1;
}

QString prayerKey(Prayer p)
{
    // int(p) indexes this table, so its order must follow the enumerators of Prayer.
    static const char* const keys[kPrayerCount] = {"fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"};
    return QString::fromLatin1(keys[int(p)]);
}

std::array<PrayerAlert, kAlertPrayerCount> DaySettings::defaultPrayerAlerts()
{
    // {} gives each alert its member defaults (notice and sound on, no own before, iqama 15); then
    // Fajr's iqama is set to 20 and Maghrib's to 10.
    std::array<PrayerAlert, kAlertPrayerCount> a{};
    a[alertIndex(Prayer::Fajr)].iqama = 20;
    a[alertIndex(Prayer::Maghrib)].iqama = 10;
    return a;
}

bool DaySettings::noticeAt(Prayer p) const
{
    const int i = alertIndex(p);
    // Both the global switch and the prayer's own must be on; sunrise stops at the index check
    // before the array is read.
    return i >= 0 && adhanNotice && prayerAlerts[i].notice;
}

bool DaySettings::soundAt(Prayer p) const
{
    const int i = alertIndex(p);
    return i >= 0 && adhanSound && prayerAlerts[i].sound;
}

int DaySettings::beforeAt(Prayer p) const
{
    if (!noticeAt(p)) return 0;
    // The prayer's own minutes if set, else the global noticeBefore.
    return prayerAlerts[alertIndex(p)].before.value_or(noticeBefore);
}

int DaySettings::iqamaAt(Prayer p) const { return noticeAt(p) ? prayerAlerts[alertIndex(p)].iqama : 0; }

namespace {

// One prayer's switch under a global one, kept "on if any prayer has it".
void setUnderGlobal(std::array<PrayerAlert, kAlertPrayerCount>& alerts, bool PrayerAlert::*field, bool& global,
                    int index, bool on)
{
    // Sunrise has no alert, so the call changes nothing.
    if (index < 0) return;
    // Global off with all five own switches on, setting Asr on gives global on with only Asr on.
    if (on && !global) {
        // The prayers' own switches meant nothing while the global one was off.
        for (PrayerAlert& a : alerts) a.*field = false;
        global = true;
    }
    alerts[index].*field = on;
    // Turning off the last prayer that had it turns the global switch off and every own switch
    // back on.
    if (std::none_of(alerts.begin(), alerts.end(), [&](const PrayerAlert& a) { return a.*field; })) {
        global = false;
        for (PrayerAlert& a : alerts) a.*field = true;
    }
}

} // namespace

void DaySettings::setNoticeAt(Prayer p, bool on)
{
    setUnderGlobal(prayerAlerts, &PrayerAlert::notice, adhanNotice, alertIndex(p), on);
}

void DaySettings::setSoundAt(Prayer p, bool on)
{
    setUnderGlobal(prayerAlerts, &PrayerAlert::sound, adhanSound, alertIndex(p), on);
}

namespace {

bool sameLocation(const std::optional<Location>& a, const std::optional<Location>& b)
{
    // Two empty locations are equal; otherwise every field, guessed included, is compared.
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->name == b->name && a->latitude == b->latitude && a->longitude == b->longitude && a->zone == b->zone
        && a->countryCode == b->countryCode && a->guessed == b->guessed;
}

} // namespace

bool DaySettings::operator==(const DaySettings& o) const
{
    // Every stored field takes part; a new field of DaySettings must be added here too.
    return sameLocation(location, o.location) && method == o.method && asr == o.asr && highLatitude == o.highLatitude
        && adjust == o.adjust && hijriShift == o.hijriShift && hijriAtMaghrib == o.hijriAtMaghrib
        && autoGroup == o.autoGroup && morningStart == o.morningStart && morningEnd == o.morningEnd
        && eveningStart == o.eveningStart && eveningEnd == o.eveningEnd && quiet == o.quiet
        && quietBefore == o.quietBefore && quietAfter == o.quietAfter && adhanNotice == o.adhanNotice
        && noticeBefore == o.noticeBefore && adhanSound == o.adhanSound && soundFile == o.soundFile
        && fajrSoundFile == o.fajrSoundFile && volume == o.volume && soundWhileHeld == o.soundWhileHeld
        && prayerAlerts == o.prayerAlerts && occasions == o.occasions && imsakBefore == o.imsakBefore;
}

namespace DaySettingsFile {

namespace {

// The size cap passed to readSettingsBytes.
constexpr qint64 kSizeLimit = 64 * 1024;

// In the order of adjust, one key per prayer including sunrise.
const char* const kAdjustKeys[kPrayerCount] = {"adjust.fajr",   "adjust.sunrise", "adjust.dhuhr",
                                               "adjust.asr",    "adjust.maghrib", "adjust.isha"};

using Reader = KeyValueReader;

// The occasions' keys, with their fields.
struct OccasionKey {
    const char* key;
    bool Occasions::*field;
};
// One table drives both readAlerts and format, so a new occasion needs one entry here and a field
// in Occasions.
constexpr OccasionKey kOccasionKeys[] = {
    {"occasion.friday", &Occasions::friday},   {"occasion.monday", &Occasions::monday},
    {"occasion.thursday", &Occasions::thursday}, {"occasion.white", &Occasions::white},
    {"occasion.arafah", &Occasions::arafah},   {"occasion.ashura", &Occasions::ashura},
    {"occasion.ramadan", &Occasions::ramadan}, {"occasion.eid", &Occasions::eids},
};

// alertKey("notice.", 2) takes kAlertPrayers[2], Asr, and gives "notice.asr".
QByteArray alertKey(const char* head, int index) { return QByteArray(head) + prayerKey(kAlertPrayers[index]).toLatin1(); }

// A key this version added: missing, it takes the older version's value without complaint;
// damaged, the default with one.
void newInteger(Reader& r, const char* key, int low, int high, int& out, int older)
{
    // A missing key takes the older value silently; a present one goes through the reader's range
    // check.
    if (r.has(QString::fromLatin1(key))) r.integer(key, low, high, out);
    else out = older;
}

void newBoolean(Reader& r, const char* key, bool& out, bool older)
{
    if (r.has(QString::fromLatin1(key))) r.boolean(key, out);
    else out = older;
}

void readAlerts(Reader& r, DaySettings& s)
{
    for (int i = 0; i < kAlertPrayerCount; ++i) {
        PrayerAlert& a = s.prayerAlerts[i];
        // Missing switches read as on, so a file that knows only the global switches keeps meaning
        // every prayer.
        newBoolean(r, alertKey("notice.", i).constData(), a.notice, true);
        newBoolean(r, alertKey("sound.", i).constData(), a.sound, true);
        const QByteArray before = alertKey("notice.before.", i);
        // minutes stays −1 unless the reader stores a value, and only then does the prayer get its
        // own minutes; otherwise the global notice.before counts.
        if (r.has(QString::fromLatin1(before))) {
            int minutes = -1;
            r.integer(before.constData(), 0, 60, minutes);
            if (minutes >= 0) a.before = minutes;
        }
        // A missing iqama reads 0, no iqama notice, not the default 15.
        newInteger(r, alertKey("iqama.", i).constData(), 0, 60, a.iqama, 0);
    }
    // Missing occasions read as off, while a new user gets them all on.
    for (const OccasionKey& o : kOccasionKeys) newBoolean(r, o.key, s.occasions.*o.field, false);
    newInteger(r, "imsak", 0, 60, s.imsakBefore, 10);
    // A missing volume reads 100, not the default 80; a missing sound.held below reads false, not
    // the default true.
    newInteger(r, "sound.volume", 0, 100, s.volume, 100);
    if (r.has(QStringLiteral("sound.file.fajr"))) s.fajrSoundFile = r.raw(QStringLiteral("sound.file.fajr"));
    newBoolean(r, "sound.held", s.soundWhileHeld, false);
}

// [-+]d{1,3}[.d+][(e|E)[-+]d{1,3}]
bool decimalShape(const QString& text)
{
    // Integer part 1–3 digits, a fraction of any length after a point, an exponent of 1–3 digits,
    // and nothing after: "-33.87" and "1e5" pass, "1234", "12." and ".5" fail.
    int i = 0;
    const int n = int(text.size());
    auto digits = [&](int most) {
        const int start = i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9') && i - start < most) ++i;
        return i - start;
    };
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
    if (digits(3) == 0) return false;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        if (digits(n) == 0) return false;
    }
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) ++i;
        if (digits(3) == 0) return false;
    }
    return i == n;
}

bool parseDegrees(const QString& text, double low, double high, double& out)
{
    // Decimal with a point as formatNumber writes it: no locale's comma, no inf or nan. Checked
    // by hand: the regular-expression engine would stay in memory from start-up on.
    if (!decimalShape(text)) return false;
    // The shape still allows values out of range, such as "1e3" giving 1000, so the range check
    // follows.
    const double v = text.toDouble();
    if (!std::isfinite(v) || v < low || v > high) return false;
    out = v;
    return true;
}

void readLocation(Reader& r, DaySettings& s)
{
    static const QStringList keys{QStringLiteral("location.name"), QStringLiteral("location.latitude"),
                                  QStringLiteral("location.longitude"), QStringLiteral("location.zone"),
                                  QStringLiteral("location.country")};
    bool any = false;
    // Any one key present counts as a saved location, so a partial one is reported rather than
    // silently ignored.
    for (const QString& k : keys) any = any || r.has(k);
    if (!any) return; // no confirmed location yet

    Location l;
    QStringList bad;
    l.name = r.raw(keys[0]);
    if (!parseDegrees(r.raw(keys[1]), -90, 90, l.latitude)) bad << keys[1];
    if (!parseDegrees(r.raw(keys[2]), -180, 180, l.longitude)) bad << keys[2];
    // The zone by the same rule as the settings field: a word Qt would take as UTC is damage.
    l.zone = zoneFromText(r.raw(keys[3]));
    // When both coordinates parsed but the location is still not valid, the zone is the key named.
    if (!l.isValid() && bad.isEmpty()) bad << keys[3];
    // Upper-cased first, so "eg" is accepted as "EG"; empty is allowed, otherwise exactly two
    // letters A–Z, so "EGY" fails.
    l.countryCode = r.raw(keys[4]).toUpper();
    const bool countryOk = l.countryCode.isEmpty()
        || (l.countryCode.size() == 2
            && std::all_of(l.countryCode.begin(), l.countryCode.end(),
                           [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }));
    if (!countryOk) bad << keys[4];
    // One bad key discards the whole location with one problem naming every bad key; the settings
    // then hold no location.
    if (!bad.isEmpty()) {
        r.problems << QStringLiteral("الموقع المحفوظ غير صالح (%1)، فلم يُستعمل").arg(bad.join(QStringLiteral("، ")));
        return;
    }
    s.location = l;
}

} // namespace

QString path() { return AppPaths::dataFile(QStringLiteral("prayer.txt")); }

ReadResult parse(const QByteArray& bytes)
{
    ReadResult result;
    // Empty or whitespace-only content counts as a new user: defaults and no problems.
    if (bytes.trimmed().isEmpty()) return result; // a new user
    DaySettings& s = result.settings;
    Reader r(bytes);

    readLocation(r, s);
    if (const auto m = r.value("method")) {
        // "auto" clears the method so the country's default applies; an unknown key keeps the
        // default and adds a fell-back problem.
        if (*m == QLatin1String("auto")) s.method.reset();
        else if (const auto known = methodFromKey(*m)) s.method = *known;
        else r.problems << Reader::fellBack(QStringLiteral("method"), *m);
    }
    r.choice("asr", asrFromKey, s.asr);
    r.choice("highlat", highLatitudeFromKey, s.highLatitude);
    for (int i = 0; i < kPrayerCount; ++i) r.integer(kAdjustKeys[i], -30, 30, s.adjust[i]);
    r.integer("hijri.shift", -2, 2, s.hijriShift);
    r.boolean("hijri.maghrib", s.hijriAtMaghrib);
    r.boolean("group.auto", s.autoGroup);
    r.integer("group.morning.start", -120, 120, s.morningStart);
    r.integer("group.morning.end", -120, 120, s.morningEnd);
    r.integer("group.evening.start", -120, 120, s.eveningStart);
    r.integer("group.evening.end", -120, 120, s.eveningEnd);
    r.boolean("quiet", s.quiet);
    r.integer("quiet.before", 0, 60, s.quietBefore);
    r.integer("quiet.after", 0, 60, s.quietAfter);
    r.boolean("notice.adhan", s.adhanNotice);
    r.integer("notice.before", 0, 60, s.noticeBefore);
    r.boolean("sound", s.adhanSound);
    if (const auto f = r.value("sound.file")) s.soundFile = *f;
    readAlerts(r, s);

    // Taken after every read, so the location's and the alerts' problems are included.
    result.problems = r.problems;
    return result;
}

ReadResult read(const QString& file)
{
    // A missing file gives the same defaults and empty problems as empty content.
    if (!QFileInfo::exists(file)) return ReadResult();
    return parse(readSettingsBytes(file, kSizeLimit));
}

QByteArray format(const DaySettings& s)
{
    KeyValueWriter w;
    if (s.location) {
        w.text("location.name", s.location->name)
            .text("location.latitude", formatNumber(s.location->latitude))
            .text("location.longitude", formatNumber(s.location->longitude))
            .text("location.zone", QString::fromUtf8(s.location->zone))
            .text("location.country", s.location->countryCode);
    }
    // No method is written as "auto", which parse turns back into no method.
    w.text("method", s.method ? methodKey(*s.method) : QStringLiteral("auto"))
        .text("asr", asrKey(s.asr))
        .text("highlat", highLatitudeKey(s.highLatitude));
    for (int i = 0; i < kPrayerCount; ++i) w.integer(kAdjustKeys[i], s.adjust[i]);
    w.integer("hijri.shift", s.hijriShift)
        .flag("hijri.maghrib", s.hijriAtMaghrib)
        .flag("group.auto", s.autoGroup)
        .integer("group.morning.start", s.morningStart)
        .integer("group.morning.end", s.morningEnd)
        .integer("group.evening.start", s.eveningStart)
        .integer("group.evening.end", s.eveningEnd)
        .flag("quiet", s.quiet)
        .integer("quiet.before", s.quietBefore)
        .integer("quiet.after", s.quietAfter)
        .flag("notice.adhan", s.adhanNotice)
        .integer("notice.before", s.noticeBefore)
        .flag("sound", s.adhanSound)
        .text("sound.file", s.soundFile)
        .text("sound.file.fajr", s.fajrSoundFile)
        .integer("sound.volume", s.volume)
        .flag("sound.held", s.soundWhileHeld);
    for (int i = 0; i < kAlertPrayerCount; ++i) {
        const PrayerAlert& a = s.prayerAlerts[i];
        w.flag(alertKey("notice.", i).constData(), a.notice).flag(alertKey("sound.", i).constData(), a.sound);
        // Written only when the prayer has its own minutes, so reading it back leaves before empty
        // and the global notice.before in force.
        if (a.before) w.integer(alertKey("notice.before.", i).constData(), *a.before);
        w.integer(alertKey("iqama.", i).constData(), a.iqama);
    }
    for (const OccasionKey& o : kOccasionKeys) w.flag(o.key, s.occasions.*o.field);
    return w.integer("imsak", s.imsakBefore).bytes();
}

// True only when writeFileAtomically reports success.
bool write(const DaySettings& s, const QString& file) { return writeFileAtomically(file, format(s)); }

} // namespace DaySettingsFile

std::optional<Location> effectiveLocation(const DaySettings& s, const QByteArray& systemZoneId)
{
    // A confirmed location wins over the guess from the system zone.
    if (s.location) return s.location;
    return guessFromZone(systemZoneId);
}

} // namespace nudgewell::day
