#include "reminder/day/Location.h"

namespace nudgewell::day {

} // namespace nudgewell::day
