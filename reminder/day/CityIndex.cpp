#include "reminder/day/CityIndex.h"

namespace nudgewell::day {

} // namespace nudgewell::day
