#include "reminder/day/HijriDate.h"

namespace nudgewell::day {

} // namespace nudgewell::day
