/*
 * Asks glibc to hand free heap memory back to the system.
 */
#include "common/Memory.h"

#include <malloc.h>

namespace suite {

void giveBackFreeMemory() { malloc_trim(0); }

} // namespace suite
