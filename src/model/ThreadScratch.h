// Scratch a thread keeps from one use to the next, so that a loop over many stations makes its
// room once: sized by the largest use it served (a station's values of every body), and let go
// on that thread by letThreadScratchGo (once a cancelled operation leaves a model far smaller
// than the one it grew for).
#pragma once

#include <functional>

namespace veltrano {

namespace threadscratch {
// Keeps, for the calling thread, what lets one of its scratches go.
void keep(std::function<void()> letGo);
} // namespace threadscratch

// The calling thread's scratch of one kind (`Tag`, a type of the using file's own), made empty
// at the first use on each thread.
template <class Tag, class T>
T& threadScratch()
{
    thread_local T scratch{};
    thread_local const bool kept = (threadscratch::keep([] { scratch = T{}; }), true);
    static_cast<void>(kept);
    return scratch;
}

// Makes every scratch of the calling thread empty again, giving back the room it held.
void letThreadScratchGo();

} // namespace veltrano
