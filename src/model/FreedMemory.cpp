#include "model/FreedMemory.h"

#include "model/ThreadPool.h"
#include "model/ThreadScratch.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// The thresholds glibc starts with: a block of this many bytes or more has a mapping of its
// own (given back as it is freed), and free room past this at the end of an arena goes back.
constexpr int kMappedBlockBytes = 128 * 1024;
constexpr int kKeptTopBytes = 128 * 1024;
// A free of this many bytes in a thread's arena has glibc gather the arena's small free blocks
// and give back the free room at its end (a block below kMappedBlockBytes, so from the arena).
constexpr std::size_t kArenaTrimBytes = 64 * 1024;

std::function<void()>& trimWatch()
{
    static std::function<void()> watch;
    return watch;
}

} // namespace

void keepThreadArenasTrimmed()
{
    static std::once_flag kept;
    std::call_once(kept, [] {
#ifdef __GLIBC__
        // Set, the thresholds no longer move.
        mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
        mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
#endif
    });
}

void trimFreedMemory(bool scratchToo)
{
    // Memory goes back to the system one thread at a time: threads that give back at once wait
    // for each other, and for much longer than one after the other.
    std::mutex oneAtATime;
    ThreadPool& pool = ThreadPool::shared();
    std::vector<void*> blocks(pool.size(), nullptr);
    std::atomic<std::size_t> made{0};
    pool.onEveryThread([&] {
        if (scratchToo) {
            const std::lock_guard<std::mutex> lock(oneAtATime);
            letThreadScratchGo();
        }
        blocks[made++] = std::malloc(kArenaTrimBytes);
    });
    // Each block was made in its thread's arena: freed, it has that arena give back its free end.
    for (void* block : blocks)
        std::free(block);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    if (trimWatch())
        trimWatch()();
}

std::function<void()> watchFreedMemoryTrim(std::function<void()> watch)
{
    return std::exchange(trimWatch(), std::move(watch));
}

} // namespace veltrano
