/*
 * Builds a place's alerts for a run of dates or for a window of instants. derivedFrom computes one
 * local date's prayer times with computeDay and turns them into prayer, Friday, Ramadan and
 * next-day announcement alerts. Each alert gets its hijri date and its text from the built-in
 * alerts file. ofDays and between call derivedFrom for the requested dates plus one on each side,
 * keep the alerts that land inside and sort them. The place, the settings and the CalcSettings
 * derived from both are copied at construction and only read afterwards.
 */
#include "reminder/day/PrayerAlerts.h"

#include "common/CountedNoun.h"
#include "common/ZoneId.h"

#include <QFile>
#include <QHash>
#include <QTimeZone>
#include <algorithm>

namespace nudgewell::day {

namespace {

struct Texts {
    QStringList keys;
    QHash<QString, QString> text;
};

const Texts& texts()
{
    // Read once on first use. Empty lines, lines starting with '#', and lines with no tab or a tab
    // in the first column are skipped. The key is everything before the first tab, and the text is
    // the rest, trimmed. A repeated key is listed twice in keys, while the hash keeps the later
    // text.
    static const Texts t = [] {
        Texts out;
        QFile f(QStringLiteral(":/nudgewell/day/alerts.tsv"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const int tab = int(line.indexOf(QLatin1Char('\t')));
            if (tab <= 0) continue;
            const QString key = line.left(tab);
            out.keys << key;
            out.text.insert(key, line.mid(tab + 1).trimmed());
        }
        return out;
    }();
    return t;
}

// An invalid time stays invalid, so add() in derivedFrom drops the alert.
QDateTime plusMinutes(const QDateTime& t, int minutes) { return t.isValid() ? t.addSecs(qint64(minutes) * 60) : t; }

bool forbiddenFast(const HijriDate& h)
{
    return (h.month == 10 && h.day == 1) || (h.month == 12 && h.day >= 10 && h.day <= 13);
}

// The voluntary fast to announce for a day, most specific first; nothing when none is kept.
std::optional<AlertKind> fastOf(const QDate& day, const HijriDate& h, const Occasions& o)
{
    // Ramadan and the forbidden days are checked before any setting, so no kept fast can announce
    // them. The checks after that run from most to least specific and the first match wins; Arafah
    // falling on a Monday gives FastArafah.
    if (!h.isValid() || h.month == 9 || forbiddenFast(h)) return std::nullopt;
    if (o.arafah && h.month == 12 && h.day == 9) return AlertKind::FastArafah;
    // Both the 9th and the 10th give FastAshura; derivedFrom picks the text key from the day.
    if (o.ashura && h.month == 1 && (h.day == 9 || h.day == 10)) return AlertKind::FastAshura;
    if (o.white && h.day >= 13 && h.day <= 15) return AlertKind::FastWhite;
    if (o.monday && day.dayOfWeek() == Qt::Monday) return AlertKind::FastMonday;
    if (o.thursday && day.dayOfWeek() == Qt::Thursday) return AlertKind::FastThursday;
    return std::nullopt;
}

} // namespace

QStringList alertTextKeys() { return texts().keys; }

QString alertText(const QString& key, Prayer prayer, int minutes, const HijriDate& date)
{
    // An unknown key gives an empty text, and the replacements leave it empty. {date} is filled
    // only for a valid date, with Western digits; for an invalid date the placeholder stays in the
    // text.
    QString t = texts().text.value(key);
    t.replace(QStringLiteral("{prayer}"), prayerName(prayer));
    t.replace(QStringLiteral("{minutes}"), suite::counted(minutes, suite::Counted::Minute));
    if (date.isValid())
        t.replace(QStringLiteral("{date}"), QString::number(date.day) + QLatin1Char(' ') + hijriMonthName(date.month));
    return t;
}

QString Alert::kindKey() const
{
    switch (kind) {
    case AlertKind::Adhan: return QStringLiteral("adhan.") + prayerKey(prayer);
    case AlertKind::Before: return QStringLiteral("before.") + prayerKey(prayer);
    case AlertKind::Iqama: return QStringLiteral("iqama.") + prayerKey(prayer);
    case AlertKind::Friday: return QStringLiteral("friday");
    case AlertKind::FastMonday: return QStringLiteral("fast.monday");
    case AlertKind::FastThursday: return QStringLiteral("fast.thursday");
    case AlertKind::FastWhite: return QStringLiteral("fast.white");
    case AlertKind::FastArafah: return QStringLiteral("fast.arafah");
    case AlertKind::FastAshura: return QStringLiteral("fast.ashura");
    case AlertKind::RamadanStart: return QStringLiteral("ramadan.start");
    case AlertKind::Imsak: return QStringLiteral("imsak");
    case AlertKind::Iftar: return QStringLiteral("iftar");
    case AlertKind::EidFitr: return QStringLiteral("eid.fitr");
    case AlertKind::EidAdha: return QStringLiteral("eid.adha");
    }
    return QString();
}

PrayerAlerts::PrayerAlerts(const Location& where, const DaySettings& settings)
    : m_where(where), m_settings(settings), m_calc(settings.calcSettings(where))
{
}

HijriDate PrayerAlerts::hijriOf(const QDate& localDate) const
{
    return hijriFromGregorian(localDate, m_settings.hijriShift);
}

QList<Alert> PrayerAlerts::derivedFrom(const QDate& date) const
{
    QList<Alert> out;
    const QTimeZone zone = suite::zoneFromId(m_where.zone);
    const DayTimes t = computeDay(m_where, m_calc, date);
    const HijriDate today = hijriOf(date);
    auto add = [&](const QDateTime& at, AlertKind kind, const QString& textKey, Prayer prayer, int minutes,
                   const QDate& about) {
        // A time that computeDay could not give yields no alert. The instant is stored in the
        // place's zone, so ofDays filters by the local date.
        if (!at.isValid()) return;
        Alert a;
        a.at = at.toTimeZone(zone);
        a.kind = kind;
        a.prayer = prayer;
        a.minutes = minutes;
        a.day = about;
        // Announcements pass tomorrow as about, so their hijri date and {date} are those of the
        // day announced, not of this evening.
        a.hijri = hijriOf(about);
        a.text = alertText(textKey, prayer, minutes, a.hijri);
        out.append(a);
    };

    for (Prayer p : kAlertPrayers) {
        const QDateTime at = t.time(p);
        if (m_settings.noticeAt(p) || m_settings.soundAt(p))
            add(at, AlertKind::Adhan, QStringLiteral("adhan"), p, 0, date);
        if (const int m = m_settings.beforeAt(p); m > 0)
            add(plusMinutes(at, -m), AlertKind::Before, QStringLiteral("before"), p, m, date);
        if (const int m = m_settings.iqamaAt(p); m > 0)
            add(plusMinutes(at, m), AlertKind::Iqama, QStringLiteral("iqama"), p, m, date);
    }

    const Occasions& o = m_settings.occasions;
    if (o.friday && date.dayOfWeek() == Qt::Friday) {
        const QDateTime sunrise = t.time(Prayer::Sunrise);
        // If Dhuhr is invalid as well, the result stays invalid and the Friday alert is dropped.
        const QDateTime at = sunrise.isValid() ? plusMinutes(sunrise, kFridayAfterSunrise)
                                               : plusMinutes(t.time(Prayer::Dhuhr), -kFridayBeforeDhuhr);
        add(at, AlertKind::Friday, QStringLiteral("friday"), Prayer::Fajr, 0, date);
    }
    // Imsak and iftar follow today's hijri month, so the evening before 1 Ramadan has neither; the
    // announcement below covers that evening.
    if (o.ramadan && today.month == 9) {
        if (m_settings.imsakBefore > 0)
            add(plusMinutes(t.time(Prayer::Fajr), -m_settings.imsakBefore), AlertKind::Imsak, QStringLiteral("imsak"),
                Prayer::Fajr, m_settings.imsakBefore, date);
        add(t.time(Prayer::Maghrib), AlertKind::Iftar, QStringLiteral("iftar"), Prayer::Maghrib, 0, date);
    }

    // This evening's announcements are of tomorrow.
    const QDate next = date.addDays(1);
    const HijriDate tomorrow = hijriOf(next);
    // This is invalid when there is no Maghrib, which drops every announcement below.
    const QDateTime evening = plusMinutes(t.time(Prayer::Maghrib), kEveningAfterMaghrib);
    if (const auto fast = fastOf(next, tomorrow, o)) {
        QString key;
        switch (*fast) {
        case AlertKind::FastMonday: key = QStringLiteral("fast.monday"); break;
        case AlertKind::FastThursday: key = QStringLiteral("fast.thursday"); break;
        case AlertKind::FastWhite: key = QStringLiteral("fast.white"); break;
        case AlertKind::FastArafah: key = QStringLiteral("fast.arafah"); break;
        // fastOf returns only the five fast kinds, so default means FastAshura. 9 Muharram uses
        // the tasua text, while kindKey still gives fast.ashura.
        default: key = tomorrow.day == 9 ? QStringLiteral("fast.tasua") : QStringLiteral("fast.ashura"); break;
        }
        add(evening, *fast, key, Prayer::Maghrib, 0, next);
    }
    if (o.ramadan && tomorrow.month == 9 && tomorrow.day == 1)
        add(evening, AlertKind::RamadanStart, QStringLiteral("ramadan.start"), Prayer::Maghrib, 0, next);
    if (o.eids && tomorrow.month == 10 && tomorrow.day == 1)
        add(evening, AlertKind::EidFitr, QStringLiteral("eid.fitr"), Prayer::Maghrib, 0, next);
    if (o.eids && tomorrow.month == 12 && tomorrow.day == 10)
        add(evening, AlertKind::EidAdha, QStringLiteral("eid.adha"), Prayer::Maghrib, 0, next);
    return out;
}

namespace {

void sortAlerts(QList<Alert>& alerts)
{
    // Equal times are ordered by the enum, then by prayer. stable_sort keeps the derivation order
    // for alerts equal in all three.
    std::stable_sort(alerts.begin(), alerts.end(), [](const Alert& a, const Alert& b) {
        if (a.at != b.at) return a.at < b.at;
        if (a.kind != b.kind) return a.kind < b.kind;
        return int(a.prayer) < int(b.prayer);
    });
}

} // namespace

QList<Alert> PrayerAlerts::ofDays(const QDate& first, int days) const
{
    QList<Alert> out;
    if (!first.isValid() || days < 1) return out;
    const QDate last = first.addDays(days - 1);
    // A day's alerts may fall on the dates beside it (before Fajr after midnight, a late Isha's
    // iqama).
    for (QDate d = first.addDays(-1); d <= last.addDays(1); d = d.addDays(1)) {
        // For first = the 10th and days = 2, the dates from the 9th to the 12th are derived, and
        // only alerts falling on the 10th or the 11th are kept.
        for (const Alert& a : derivedFrom(d)) {
            const QDate on = a.at.date();
            if (first <= on && on <= last) out.append(a);
        }
    }
    sortAlerts(out);
    return out;
}

QList<Alert> PrayerAlerts::between(const QDateTime& from, const QDateTime& to) const
{
    QList<Alert> out;
    // A from equal to or after to gives nothing. The window excludes from and includes to, so
    // consecutive windows that share a bound report an alert on it once.
    if (!(from < to)) return out;
    const QTimeZone zone = suite::zoneFromId(m_where.zone);
    // The dates of both ends are taken in the place's zone and widened by a day on each side, as
    // in ofDays.
    for (QDate d = from.toTimeZone(zone).date().addDays(-1); d <= to.toTimeZone(zone).date().addDays(1);
         d = d.addDays(1)) {
        for (const Alert& a : derivedFrom(d))
            if (from < a.at && a.at <= to) out.append(a);
    }
    sortAlerts(out);
    return out;
}

} // namespace nudgewell::day
