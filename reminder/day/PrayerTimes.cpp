#include "reminder/day/PrayerTimes.h"

namespace nudgewell::day {

} // namespace nudgewell::day
