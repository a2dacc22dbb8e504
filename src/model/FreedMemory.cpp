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

namespace veltrano {

namespace {

// The thresholds between passes, the highest glibc's own would reach as large blocks come and
// go, from the start: a block below kMappedBlockBytes comes from an arena, where the next one
// finds it again without faulting its pages in anew, and up to kKeptTopBytes of free room at an
// arena's end stays for the next work.
constexpr int kMappedBlockBytes = 32 << 20;
constexpr int kKeptTopBytes = 64 << 20;
// While a pass frees its blocks: free room past this at an arena's end goes back (glibc's first).
constexpr int kPassKeptTopBytes = 128 * 1024;
// A free of this many bytes in a thread's arena has glibc gather the arena's small free blocks
// and give back the free room at its end (a block below the allocator's least threshold for a
// mapping of its own, so from the arena).
constexpr std::size_t kArenaTrimBytes = 64 * 1024;

// One pass gives back at a time: each sets the trim threshold low while it frees its blocks and
// back after, so that two at once could leave one freeing with the threshold high.
std::mutex& onePassAtATime()
{
    static std::mutex passes;
    return passes;
}

std::function<void()>& trimWatch()
{
    static std::function<void()> watch;
    return watch;
}

void keepTrimThreshold(int bytes)
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, bytes);
#else
    static_cast<void>(bytes);
#endif
}

} // namespace

void settleAllocatorThresholds()
{
    static std::once_flag settled;
    std::call_once(settled, [] {
#ifdef __GLIBC__
        // Set, the thresholds no longer move.
        mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
        keepTrimThreshold(kKeptTopBytes);
    });
}

FreedMemoryPass::FreedMemoryPass(bool scratchToo)
{
    settleAllocatorThresholds();
    // Scratch goes back one thread at a time: threads that give back at once wait for each other,
    // and for much longer than one after the other.
    std::mutex oneAtATime;
    ThreadPool& pool = ThreadPool::shared();
    blocks_.assign(pool.size(), nullptr);
    std::atomic<std::size_t> made{0};
    pool.onEveryThread([&] {
        if (scratchToo) {
            const std::lock_guard<std::mutex> lock(oneAtATime);
            letThreadScratchGo();
        }
        blocks_[made++] = std::malloc(kArenaTrimBytes);
    });
}

FreedMemoryPass::~FreedMemoryPass()
{
    end();
}

FreedMemoryPass::FreedMemoryPass(FreedMemoryPass&& other) noexcept
    : blocks_(std::move(other.blocks_)), ended_(std::exchange(other.ended_, true))
{
}

void FreedMemoryPass::end()
{
    if (std::exchange(ended_, true))
        return;
    const std::lock_guard<std::mutex> lock(onePassAtATime());
    // Each block was made in its thread's arena: freed, it has that arena give back its free end;
    // one after the other, as the arenas then wait for no one. (glibc itself moves its thresholds
    // while other threads allocate: a free elsewhere meanwhile gives back its arena's end too.)
    keepTrimThreshold(kPassKeptTopBytes);
    for (void* block : blocks_)
        std::free(block);
    blocks_.clear();
    keepTrimThreshold(kKeptTopBytes);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    if (trimWatch())
        trimWatch()();
}

void trimFreedMemory(bool scratchToo)
{
    FreedMemoryPass(scratchToo).end();
}

std::function<void()> watchFreedMemoryTrim(std::function<void()> watch)
{
    return std::exchange(trimWatch(), std::move(watch));
}

} // namespace veltrano
