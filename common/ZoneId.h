#pragma once
// A time zone from the IANA id a user's settings or a command line hold. Qt on Windows knows
// zones by the names of CLDR's Windows table, some of them older than the city list's
// (Asia/Calcutta, not Asia/Kolkata; Africa/Asmera, not Africa/Asmara). What tzdata.zi says of
// zones that are one is compiled in at build time (cmake/ZoneNames.cmake).
#include <QByteArray>
#include <QList>
#include <QTimeZone>
#include <functional>

namespace suite {

// Whether the id is a zone's name: one tzdata gives a zone or a link (as compiled in), or one
// this system's Qt lists (Windows' older names, "UTC+03:00"). Qt itself takes any word as a
// POSIX rule and so as a valid zone: "Mekka" or "xyz" is UTC to it.
bool isZoneId(const QByteArray& ianaId);

// The zone the id names: the id itself where this system knows it, else the first of its
// stand-ins that it knows; invalid when none, and for anything isZoneId refuses. The id is what
// a setting keeps: the name found here is for the clock only.
QTimeZone zoneFromId(const QByteArray& ianaId);

// Of the id and its stand-ins, in order, the first that known() accepts; empty when none. The
// stand-ins: the zone's other names (its links), then the zones whose clocks have agreed with
// it since 1970, each with its own other names.
QByteArray knownZoneName(const QByteArray& ianaId, const std::function<bool(const QByteArray&)>& known);

// The names tzdata links to the same zone as the id, the id left out; none for a name nothing
// links. The same place under another name, which a zone table or a city list may use.
QList<QByteArray> otherZoneNames(const QByteArray& ianaId);

} // namespace suite
