// A thread's scratch: one of each kind a thread, kept from one use to the next, let go on its
// thread alone.
#include "model/ThreadScratch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace veltrano;

namespace {

// Checks that scratch is separate for each thread and each tag type, and that letting it go
// empties the calling thread's vectors in place. The tags need no definition, serving only as
// template arguments.
struct Numbers;
struct Letters;

std::vector<double>& numbersScratch()
{
    return threadScratch<Numbers, std::vector<double>>();
}

std::vector<char>& lettersScratch()
{
    return threadScratch<Letters, std::vector<char>>();
}

} // namespace

TEST(ThreadScratch, EachThreadKeepsItsOwnOfEachKindUntilItLetsThemGo)
{
    std::vector<double>& numbers = numbersScratch();
    numbers.assign(1000, 1.5);
    lettersScratch().assign(10, 'a');
    EXPECT_EQ(&numbersScratch(), &numbers) << "kept from one use to the next";
    EXPECT_EQ(lettersScratch().size(), 10u) << "one of each kind";

    // Starts at 1, so the 0 expected after the join can only be the size the new thread found.
    std::size_t another = 1;
    std::thread([&another] {
        another = numbersScratch().size();
        numbersScratch().assign(5, 2.0);
        letThreadScratchGo();
    }).join();
    EXPECT_EQ(another, 0u) << "each thread has its own";
    EXPECT_EQ(numbers.size(), 1000u) << "let go on its own thread alone";

    letThreadScratchGo();
    // Read through the reference taken at the start: letting go must free the memory yet leave the
    // vector itself alive.
    EXPECT_EQ(numbers.capacity(), 0u);
    EXPECT_EQ(lettersScratch().capacity(), 0u);
    numbers.assign(3, 0.5);
    letThreadScratchGo();
    EXPECT_EQ(numbers.capacity(), 0u) << "let go again after another use";
}
