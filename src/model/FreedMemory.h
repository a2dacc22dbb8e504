// What the program frees, given back to the system. glibc's allocator keeps freed memory for the
// process: malloc_trim gives back what lies free within its arenas, but not the free room at the
// end of a thread's own arena, which only a free of 64 kB or more in that arena gives back, and
// only past the trim threshold. The pool's threads make much of a big read in their own arenas:
// with such a free in each of them, the threshold low meanwhile, what was freed there goes back
// to the system. Between passes the thresholds stay high, so that the work finds the memory it
// freed again without faulting it in. A pass costs time (up to seconds on a large, broken-up
// heap) and has the next work fault its memory in again: it runs after a cancelled operation and
// once the program is idle (platform/GiveBackWhenIdle.h), not after every operation.
#pragma once

#include <functional>
#include <vector>

namespace veltrano {

// One pass that gives back what lies free: begun on the thread that uses the pool (it has every
// thread of the pool make a block in its own arena), ended on any thread (the blocks freed one
// after the other, then malloc_trim), so that the slow end need not hold up the pool's user.
// Sets the allocator's thresholds for the run, once (the pool does it as it starts its threads).
void settleAllocatorThresholds();

class FreedMemoryPass {
public:
    // `scratchToo`: the scratch the threads keep from one computation to the next goes too (after
    // a cancelled operation, which leaves a model that may be far smaller than the one it grew for).
    explicit FreedMemoryPass(bool scratchToo = false);
    // Ends the pass where it was not ended.
    ~FreedMemoryPass();
    FreedMemoryPass(FreedMemoryPass&& other) noexcept;
    FreedMemoryPass& operator=(FreedMemoryPass&&) = delete;
    FreedMemoryPass(const FreedMemoryPass&) = delete;
    FreedMemoryPass& operator=(const FreedMemoryPass&) = delete;

    // Gives the memory back (once).
    void end();

private:
    std::vector<void*> blocks_;
    bool ended_ = false;
};

// Gives back to the system what lies free in the allocator's arenas, the pool's threads' own
// among them, on the calling thread: a FreedMemoryPass begun and ended.
void trimFreedMemory(bool scratchToo = false);
// For tests: `watch` runs each time a pass gives memory back (on the thread that ends it);
// returns the one it replaces.
std::function<void()> watchFreedMemoryTrim(std::function<void()> watch);

} // namespace veltrano
