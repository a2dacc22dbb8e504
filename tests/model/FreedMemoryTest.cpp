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

// Threads that make many small blocks make them in arenas of their own, whose free room at
// their end malloc_trim does not give back: once the pool started its threads, what such a
// thread made and another freed goes back to the system, also after a large block came and went
// (for which glibc raises its thresholds, up to keeping 64 MB an arena).
TEST(FreedMemory, WhatThreadsMadeAndFreedGoesBackToTheSystem)
{
    if (const char* why = notGlibcsOwnAllocator())
        GTEST_SKIP() << why;
    const ThreadPool pool(2);
    {
        auto large = std::make_unique<char[]>(std::size_t(24) << 20);
        std::memset(large.get(), 1, std::size_t(24) << 20);
    }
    trimFreedMemory();
    const double before = residentMegabytesNow();

    constexpr int threads = 4;
    constexpr std::size_t blockBytes = 4096;
    constexpr std::size_t blocksEach = (std::size_t(24) << 20) / blockBytes;
    std::vector<std::vector<std::unique_ptr<char[]>>> made(threads);
    std::vector<std::thread> makers;
    for (int t = 0; t < threads; ++t)
        makers.emplace_back([&made, t] {
            for (std::size_t k = 0; k < blocksEach; ++k) {
                made[static_cast<std::size_t>(t)].push_back(std::make_unique<char[]>(blockBytes));
                std::memset(made[static_cast<std::size_t>(t)].back().get(), 1, blockBytes);
            }
        });
    for (std::thread& maker : makers)
        maker.join();
    const double madeMegabytes = residentMegabytesNow() - before;
    made.clear();
    trimFreedMemory();
    const double kept = residentMegabytesNow() - before;

    ASSERT_GT(madeMegabytes, 80) << "the threads' blocks were made";
    EXPECT_LT(kept, 16) << "of " << madeMegabytes << " MB made";
}

// Small blocks the pool's threads made, freed by another thread, lie in those threads' arenas,
// where malloc_trim gathers them at each arena's end but gives back none of that: the memory
// given back after an operation has each thread give back its own.
TEST(FreedMemory, SmallBlocksThePoolsThreadsMadeGoBackToTheSystem)
{
    if (const char* why = notGlibcsOwnAllocator())
        GTEST_SKIP() << why;
    ThreadPool& pool = ThreadPool::shared();
    if (pool.size() < 2)
        GTEST_SKIP() << "one thread: every block is the main arena's";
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
    trimFreedMemory();
    const double kept = residentMegabytesNow() - before;

    ASSERT_GT(madeMegabytes, 12.0 * static_cast<double>(pool.size() - 1)) << "the threads' blocks were made";
    EXPECT_LT(kept, 12) << "of " << madeMegabytes << " MB made";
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
