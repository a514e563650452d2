#include "reminder/day/DaySchedule.h"

namespace nudgewell::day {

} // namespace nudgewell::day
