#include "reminder/day/Location.h"

#include "reminder/day/CityIndex.h"

#include "common/LocaleDigits.h"
#include "common/Memory.h"
#include "common/ZoneId.h"
#include "reminder/core/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <cmath>

namespace nudgewell::day {

bool Location::isValid() const
{
    return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90
        && longitude >= -180 && longitude <= 180 && !zone.isEmpty() && suite::zoneFromId(zone).isValid();
}

namespace {

// "+DDMM" / "+DDMMSS" (or DDD for longitude) at pos; -1 when malformed.
bool parseAngle(const QString& field, int pos, int degreeDigits, int length, double& out)
{
    if (pos + length > field.size()) return false;
    const QChar sign = field.at(pos);
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-')) return false;
    for (int i = pos + 1; i < pos + length; ++i)
        if (!field.at(i).isDigit() || field.at(i).unicode() > '9') return false;
    const int deg = field.mid(pos + 1, degreeDigits).toInt();
    const int min = field.mid(pos + 1 + degreeDigits, 2).toInt();
    const int sec = length > degreeDigits + 3 ? field.mid(pos + 3 + degreeDigits, 2).toInt() : 0;
    if (min > 59 || sec > 59) return false;
    out = deg + min / 60.0 + sec / 3600.0;
    if (sign == QLatin1Char('-')) out = -out;
    return true;
}

} // namespace

bool parseZoneTabCoordinates(const QString& field, double& latitude, double& longitude)
{
    // Only two shapes exist: 11 characters (minutes) and 15 (seconds).
    double lat = 0, lon = 0;
    if (field.size() == 11) {
        if (!parseAngle(field, 0, 2, 5, lat) || !parseAngle(field, 5, 3, 6, lon)) return false;
    } else if (field.size() == 15) {
        if (!parseAngle(field, 0, 2, 7, lat) || !parseAngle(field, 7, 3, 8, lon)) return false;
    } else {
        return false;
    }
    if (std::abs(lat) > 90 || std::abs(lon) > 180) return false;
    latitude = lat;
    longitude = lon;
    return true;
}

namespace {

std::optional<Location> findInTable(const QByteArray& zoneId, const QString& tablePath)
{
    QByteArray bytes;
    if (tablePath.startsWith(QLatin1Char(':'))) {
        QFile builtIn(tablePath);
        if (builtIn.open(QIODevice::ReadOnly)) bytes = builtIn.readAll();
    } else {
        bytes = readSettingsBytes(tablePath, 1 << 20);
    }
    // The table names each zone once, by tzdata's name of the day: Windows says Asia/Calcutta
    // for its Asia/Kolkata.
    for (const QByteArray& name : QList<QByteArray>{zoneId} + suite::otherZoneNames(zoneId)) {
        for (const QByteArray& raw : bytes.split('\n')) {
            if (raw.isEmpty() || raw.startsWith('#')) continue;
            const QList<QByteArray> cols = raw.split('\t');
            if (cols.size() < 3 || cols.at(2).trimmed() != name) continue;
            Location l;
            if (!parseZoneTabCoordinates(QString::fromLatin1(cols.at(1)), l.latitude, l.longitude)) return std::nullopt;
            l.zone = name;
            l.countryCode = QString::fromLatin1(cols.at(0).split(',').first()).trimmed();
            l.name = zoneCityName(name);
            if (l.name.isEmpty()) l.name = QString::fromUtf8(name.mid(name.lastIndexOf('/') + 1)).replace(QLatin1Char('_'), QLatin1Char(' '));
            l.guessed = true;
            return l;
        }
    }
    return std::nullopt;
}

} // namespace

QString zoneCityName(const QByteArray& zoneId)
{
    if (zoneId.isEmpty()) return QString();
    QFile f(QStringLiteral(":/nudgewell/day/zone-names.tsv"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QList<QByteArray> lines = f.readAll().split('\n');
    // The list names each zone by tzdata's name of the day, as the table does.
    for (const QByteArray& name : QList<QByteArray>{zoneId} + suite::otherZoneNames(zoneId)) {
        const QByteArray key = name + '\t';
        for (const QByteArray& line : lines)
            if (line.startsWith(key)) return QString::fromUtf8(line.mid(key.size())).trimmed();
    }
    return QString();
}

namespace {

const QString kZonePrefix = QStringLiteral("توقيت ");

QString utcOffset(int seconds)
{
    if (seconds == 0) return QStringLiteral("UTC");
    const int minutes = std::abs(seconds) / 60;
    QString text = QStringLiteral("UTC") + (seconds < 0 ? QChar(0x2212) : QLatin1Char('+')) + QString::number(minutes / 60);
    if (minutes % 60) text += QStringLiteral(":%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace

QString zoneLabel(const QByteArray& zoneId, const QDateTime& at)
{
    const QTimeZone zone = suite::zoneFromId(zoneId);
    if (!zone.isValid()) return QString::fromLatin1(zoneId);
    QString city = zoneCityName(zoneId);
    if (city.isEmpty()) city = QString::fromLatin1(zoneId.mid(zoneId.lastIndexOf('/') + 1)).replace(QLatin1Char('_'), QLatin1Char(' '));
    // The offset reads left to right inside the Arabic line.
    return kZonePrefix + city + QStringLiteral(" (") + QChar(0x2066) + utcOffset(zone.offsetFromUtc(at)) + QChar(0x2069)
        + QLatin1Char(')');
}

QByteArray zoneFromText(const QString& text, const CityIndex* cities)
{
    QString t = suite::westernDigits(text).trimmed();
    t.remove(QChar(0x2066));
    t.remove(QChar(0x2069));
    if (t.isEmpty()) return QByteArray();
    const QByteArray id = t.toLatin1();
    if (QString::fromLatin1(id) == t && suite::zoneFromId(id).isValid()) return id;
    // A label: the city between the prefix and the offset.
    const qsizetype open = t.lastIndexOf(QLatin1Char('('));
    if (open > 0 && t.endsWith(QLatin1Char(')'))) t = t.left(open).trimmed();
    if (t.startsWith(kZonePrefix)) t = t.mid(kZonePrefix.size()).trimmed();
    if (t.isEmpty()) return QByteArray();
    QFile f(QStringLiteral(":/nudgewell/day/zone-names.tsv"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : f.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab > 0 && QString::fromUtf8(line.mid(tab + 1)).trimmed() == t) return line.left(tab);
        }
    }
    // A zone whose city has no Arabic name shows its id's city.
    for (const QByteArray& z : QTimeZone::availableTimeZoneIds()) {
        const QByteArray tail = z.mid(z.lastIndexOf('/') + 1);
        if (QString::fromLatin1(tail).replace(QLatin1Char('_'), QLatin1Char(' ')) == t && zoneCityName(z).isEmpty()) return z;
    }
    // Any city by its whole name, alone or inside a label.
    if (cities) {
        const int city = cities->named(t);
        return city >= 0 ? cities->city(city).zone : QByteArray();
    }
    QByteArray zone;
    {
        const CityIndex own(CityIndex::builtInPath());
        const int city = own.named(t);
        if (city >= 0) zone = own.city(city).zone;
    }
    // The list was many small allocations, which a program waiting in the tray need not keep.
    suite::giveBackFreeMemory();
    return zone;
}

std::optional<Location> guessFromZone(const QByteArray& zoneId, const QString& tablePath)
{
    if (zoneId.isEmpty()) return std::nullopt;
    if (auto l = findInTable(zoneId, tablePath)) return l;
    // zone1970.tab leaves out zones that only alias another since 1970 (Asia/Kuwait is
    // Asia/Riyadh there); the older zone.tab beside it still has their own city.
    const QFileInfo table(tablePath);
    if (table.fileName() == QLatin1String("zone1970.tab"))
        return findInTable(zoneId, table.dir().filePath(QStringLiteral("zone.tab")));
    return std::nullopt;
}

} // namespace nudgewell::day
