/*
 * Asks the C runtime, through _heapmin, to release unused heap memory.
 */
#include "common/Memory.h"

#include <malloc.h>

namespace suite {

void giveBackFreeMemory() { _heapmin(); }

} // namespace suite
