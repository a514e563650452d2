#pragma once

namespace suite {

// Gives the pages of freed memory back to the system where the allocator keeps them (glibc
// does); a program that then waits for hours holds only what it uses.
void giveBackFreeMemory();

} // namespace suite
