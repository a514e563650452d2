#include "common/ZoneId.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace suite {

namespace {

struct ZoneTables {
    QHash<QByteArray, QList<QByteArray>> names;     // each name: every name of its zone
    QHash<QByteArray, QList<QByteArray>> sameClock; // each zone: the zones agreeing with it since 1970
    QSet<QByteArray> zones;                         // every zone tzdata defines
};

const ZoneTables& zoneTables()
{
    static const ZoneTables tables = [] {
        ZoneTables out;
        QFile f(QStringLiteral(":/suite/zone-names.txt"));
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n')) {
            QList<QByteArray> group = line.simplified().split(' ');
            if (group.size() < 2) continue;
            const QByteArray kind = group.takeFirst();
            if (kind == "Z") {
                out.zones = QSet<QByteArray>(group.cbegin(), group.cend());
                continue;
            }
            if (group.size() < 2) continue;
            auto& into = kind == "L" ? out.names : out.sameClock;
            for (const QByteArray& name : group) into.insert(name, group);
        }
        return out;
    }();
    return tables;
}

// The id, its other names, then the zones of the same clock with theirs; each name once.
QList<QByteArray> standIns(const QByteArray& ianaId)
{
    QList<QByteArray> out{ianaId};
    auto add = [&out](const QByteArray& name) {
        if (!out.contains(name)) out.append(name);
    };
    for (const QByteArray& name : otherZoneNames(ianaId)) add(name);
    const ZoneTables& tables = zoneTables();
    for (qsizetype i = 0, named = out.size(); i < named; ++i) {
        for (const QByteArray& zone : tables.sameClock.value(out.at(i))) {
            add(zone);
            for (const QByteArray& name : otherZoneNames(zone)) add(name);
        }
    }
    return out;
}

} // namespace

QList<QByteArray> otherZoneNames(const QByteArray& ianaId)
{
    QList<QByteArray> others = zoneTables().names.value(ianaId);
    others.removeAll(ianaId);
    return others;
}

QByteArray knownZoneName(const QByteArray& ianaId, const std::function<bool(const QByteArray&)>& known)
{
    if (ianaId.isEmpty()) return QByteArray();
    for (const QByteArray& name : standIns(ianaId))
        if (known(name)) return name;
    return QByteArray();
}

bool isZoneId(const QByteArray& ianaId)
{
    if (ianaId.isEmpty()) return false;
    const ZoneTables& tables = zoneTables();
    return tables.zones.contains(ianaId) || tables.names.contains(ianaId) || QTimeZone::isTimeZoneIdAvailable(ianaId);
}

QTimeZone zoneFromId(const QByteArray& ianaId)
{
    // Qt reads an empty id as the system's zone, and any other word as a POSIX rule: "Mekka"
    // would be UTC under another name.
    if (!isZoneId(ianaId)) return QTimeZone();
    QTimeZone zone(ianaId);
    if (zone.isValid()) return zone;
    const QList<QByteArray> names = standIns(ianaId);
    for (qsizetype i = 1; i < names.size(); ++i) {
        QTimeZone other(names.at(i));
        if (other.isValid()) return other;
    }
    return zone;
}

} // namespace suite
