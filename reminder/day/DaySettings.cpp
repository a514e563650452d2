#include "reminder/day/DaySettings.h"

namespace nudgewell::day {

} // namespace nudgewell::day
