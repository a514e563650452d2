#pragma once
// The places the tests (and the gallery) of the Muslim day use.
#include "reminder/day/Location.h"

#include <QString>

namespace testplaces {

inline nudgewell::day::Location place(const QString& name, double latitude, double longitude, const QByteArray& zone,
                                      const QString& country)
{
    nudgewell::day::Location l;
    l.name = name;
    l.latitude = latitude;
    l.longitude = longitude;
    l.zone = zone;
    l.countryCode = country;
    return l;
}

inline nudgewell::day::Location makkah()
{
    return place(QStringLiteral("مكة المكرمة"), 21.4225, 39.8262, "Asia/Riyadh", QStringLiteral("SA"));
}

// Its clocks change: 2026-03-08 and 2026-11-01.
inline nudgewell::day::Location newYork()
{
    return place(QStringLiteral("نيويورك"), 40.71427, -74.00597, "America/New_York", QStringLiteral("US"));
}

// Summer time, and a method of its own.
inline nudgewell::day::Location london()
{
    return place(QStringLiteral("لندن"), 51.5072, -0.1276, "Europe/London", QStringLiteral("GB"));
}

// Southern summer time: its clocks go back on 2026-04-05.
inline nudgewell::day::Location sydney()
{
    return place(QStringLiteral("سيدني"), -33.8688, 151.2093, "Australia/Sydney", QStringLiteral("AU"));
}

} // namespace testplaces
