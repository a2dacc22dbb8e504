// What the program frees, given back to the system. glibc's allocator keeps freed memory for the
// process: malloc_trim gives back what lies free within its arenas, but not the free room at the
// end of a thread's own arena, which only a free of 64 kB or more in that arena gives back, and
// only once that room passes the trim threshold, a threshold the allocator raises (up to 64 MB)
// as large blocks come and go. The pool's threads make much of a big read in their own arenas:
// with the thresholds kept where they start and such a free in each of them after an operation,
// what was freed there goes back to the system.
#pragma once

#include <functional>

namespace veltrano {

// Keeps the allocator's thresholds so (the pool does it as it starts its threads; once).
void keepThreadArenasTrimmed();
// Gives back to the system what lies free in the allocator's arenas, the pool's threads' own
// among them: what an operation made and keeps no more. `scratchToo`: the scratch the threads
// keep from one computation to the next goes too (after a cancelled operation, which leaves a
// model that may be far smaller than the one it grew for).
void trimFreedMemory(bool scratchToo = false);
// For tests: `watch` runs each time trimFreedMemory gives memory back; returns the one it replaces.
std::function<void()> watchFreedMemoryTrim(std::function<void()> watch);

} // namespace veltrano
