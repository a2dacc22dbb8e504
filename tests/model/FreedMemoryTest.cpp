// What the threads of the program free goes back to the system, and the memory given back is
// watched by the tests.
#include "model/FreedMemory.h"
#include "model/ThreadPool.h"
#include "model/ThreadScratch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace veltrano;

namespace {

// The process's resident memory, in megabytes.
double residentMegabytesNow()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A scratch the tests grow on every thread of the pool.
struct GrownScratch;

std::vector<char>& grownScratch()
{
    return threadScratch<GrownScratch, std::vector<char>>();
}

// Why what is freed need not go back to the system here (null where it does): the thresholds and
// arenas are glibc's, and AddressSanitizer's allocator keeps what is freed in quarantine.
const char* notGlibcsOwnAllocator()
{
#ifndef __GLIBC__
    return "the thresholds and arenas are glibc's";
#endif
#if defined(__SANITIZE_ADDRESS__)
    return "AddressSanitizer's allocator keeps what is freed in quarantine";
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    return "AddressSanitizer's allocator keeps what is freed in quarantine";
#endif
#endif
    return nullptr;
}

} // namespace

// The pool's threads make their blocks in arenas of their own, whose free room at their end
// malloc_trim does not give back: what they made and another thread freed goes back to the system
// with the pass, also after a large block came and went (for which glibc would raise its
// thresholds, up to keeping 64 MB at an arena's end; kept that high between passes here).
TEST(FreedMemory, WhatThreadsMadeAndFreedGoesBackToTheSystem)
{
    if (const char* why = notGlibcsOwnAllocator())
        GTEST_SKIP() << why;
    ThreadPool& pool = ThreadPool::shared();
    if (pool.size() < 2)
        GTEST_SKIP() << "one thread: every block is the main arena's";
    {
        auto large = std::make_unique<char[]>(std::size_t(24) << 20);
        std::memset(large.get(), 1, std::size_t(24) << 20);
    }
    trimFreedMemory();
    const double before = residentMegabytesNow();

    constexpr std::size_t blockBytes = 4096;
    constexpr std::size_t blocksEach = (std::size_t(12) << 20) / blockBytes;
    std::mutex m;
    std::vector<std::vector<std::unique_ptr<char[]>>> made;
    pool.onEveryThread([&] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t k = 0; k < blocksEach; ++k) {
            blocks.push_back(std::make_unique<char[]>(blockBytes));
            std::memset(blocks.back().get(), 1, blockBytes);
        }
        const std::lock_guard<std::mutex> lock(m);
        made.push_back(std::move(blocks));
    });
    const double madeMegabytes = residentMegabytesNow() - before;
    made.clear();
    trimFreedMemory();
    const double kept = residentMegabytesNow() - before;

    ASSERT_GT(madeMegabytes, 10.0 * static_cast<double>(pool.size())) << "the threads' blocks were made";
    EXPECT_LT(kept, 16) << "of " << madeMegabytes << " MB made";
}

// Small blocks the pool's threads made, freed by another thread, lie in those threads' arenas,
// where malloc_trim gathers them at each arena's end but gives back none of that: the pass has
// each thread give back its own, also where the pass ends on a thread of its own (as when the
// program is idle), the pool free for a loop on every thread before it ends.
TEST(FreedMemory, SmallBlocksThePoolsThreadsMadeGoBackToTheSystem)
{
    if (const char* why = notGlibcsOwnAllocator())
        GTEST_SKIP() << why;
    ThreadPool& pool = ThreadPool::shared();
    if (pool.size() < 2)
        GTEST_SKIP() << "one thread: every block is the main arena's";
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "ended on a thread of its own" : "ended where begun");
        trimFreedMemory();
        const double before = residentMegabytesNow();
        constexpr std::size_t blockBytes = 48;
        constexpr std::size_t blocksEach = (std::size_t(12) << 20) / 64;
        std::mutex m;
        std::vector<std::vector<std::unique_ptr<char[]>>> made;
        pool.onEveryThread([&] {
            std::vector<std::unique_ptr<char[]>> blocks;
            blocks.reserve(blocksEach);
            for (std::size_t k = 0; k < blocksEach; ++k) {
                blocks.push_back(std::make_unique<char[]>(blockBytes));
                std::memset(blocks.back().get(), 1, blockBytes);
            }
            const std::lock_guard<std::mutex> lock(m);
            made.push_back(std::move(blocks));
        });
        const double madeMegabytes = residentMegabytesNow() - before;
        made.clear();
        if (elsewhere) {
            FreedMemoryPass pass;
            std::atomic<unsigned> ran{0};
            pool.onEveryThread([&ran] { ++ran; });
            EXPECT_EQ(ran, pool.size()) << "the pool is free";
            std::thread([&pass] { pass.end(); }).join();
        } else {
            trimFreedMemory();
        }
        const double kept = residentMegabytesNow() - before;

        ASSERT_GT(madeMegabytes, 12.0 * static_cast<double>(pool.size() - 1)) << "the threads' blocks were made";
        EXPECT_LT(kept, 12) << "of " << madeMegabytes << " MB made";
    }
}

// The scratch the pool's threads keep from one computation to the next goes with the memory
// given back after a cancelled operation, and stays after one that ended.
TEST(FreedMemory, TheThreadsScratchGoesWhenAsked)
{
    ThreadPool& pool = ThreadPool::shared();
    const auto grow = [&pool] {
        pool.onEveryThread([] { grownScratch().resize(1 << 20); });
    };
    const auto held = [&pool] {
        std::atomic<int> holding{0};
        pool.onEveryThread([&holding] {
            if (grownScratch().capacity() > 0)
                ++holding;
        });
        return holding.load();
    };
    grow();
    trimFreedMemory();
    EXPECT_EQ(held(), static_cast<int>(pool.size())) << "kept";
    trimFreedMemory(true);
    EXPECT_EQ(held(), 0);
}

// A test sees each time freed memory is given back, and what it replaced is put back.
TEST(FreedMemory, EachTrimIsWatched)
{
    int trims = 0;
    const auto before = watchFreedMemoryTrim([&trims] { ++trims; });
    trimFreedMemory();
    trimFreedMemory();
    EXPECT_EQ(trims, 2);
    watchFreedMemoryTrim(before);
    trimFreedMemory();
    EXPECT_EQ(trims, 2) << "the watch before it is back";
}
