// Without ICU the month table is all there is: a day outside it has no hijri date.
#include "reminder/day/HijriDate.h"

namespace nudgewell::day {

HijriDate hijriFromIcu(const QDate&) { return HijriDate(); }

} // namespace nudgewell::day
