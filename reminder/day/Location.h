#pragma once
// Where the user prays: coordinates and the IANA time zone that gives each day's UTC offset.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace nudgewell::day {

struct Location {
    QString name;        // shown to the user (Arabic where known)
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    QByteArray zone;     // IANA id, e.g. "Asia/Riyadh"
    QString countryCode; // ISO 3166 alpha-2, e.g. "SA"; may be empty for typed coordinates
    // True while the location is only guessed from the system time zone; every time shown
    // from it is then marked as a guess.
    bool guessed = false;

    // Latitude within ±90, longitude within ±180 and a zone this system knows by one of its names.
    bool isValid() const;
};

// The main city of a time zone, from tzdata's zone1970.tab (coordinates as ±DDMM±DDDMM or
// ±DDMMSS±DDDMMSS), found by any of the zone's names and given the table's; nothing when the
// zone has no row there (UTC, Etc/…) or the table is missing. The table's path is replaceable
// for tests. The system's zone comes from the caller (the reminder's systemZoneId()).
std::optional<Location> guessFromZone(const QByteArray& zoneId,
                                      const QString& tablePath = QStringLiteral(":/nudgewell/day/zone1970.tab"));

// The Arabic name of a zone's main city (الرياض for Asia/Riyadh), read out of the city list at
// build time; empty when the list has none.
QString zoneCityName(const QByteArray& zoneId);

// The zone as a user reads it: "توقيت الرياض (UTC+3)", its main city and its offset from UTC
// at the given instant ("UTC+5:30", "UTC−3", "UTC"), digits Western for the window to write in
// its own. A zone whose city has no Arabic name shows its id's city ("توقيت Port Moresby").
QString zoneLabel(const QByteArray& zoneId, const QDateTime& at);

class CityIndex;

// The one rule for a zone however it comes in (the settings field, prayer.txt, the command
// line): the zone a text names, or empty when it names none. A text names a zone as an id
// this system knows (suite::isZoneId, older names too: "Asia/Calcutta", kept as written), as
// a label as zoneLabel writes it (whatever offset or digits it shows), or as the whole name of
// a city, Arabic or Latin, as the city search meets it ("جاكرتا" for جاكارتا, "Mekka" for
// Makkah), giving that city's zone. The cities are the given list, else the built-in one
// read for this call only.
QByteArray zoneFromText(const QString& text, const CityIndex* cities = nullptr);

// Parses a zone1970.tab coordinate field ("+2125+03949"); false when malformed.
bool parseZoneTabCoordinates(const QString& field, double& latitude, double& longitude);

} // namespace nudgewell::day
