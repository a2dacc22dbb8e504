// The thread pool's loop: every iteration once, failures, loops inside loops, and results equal to the plain loop.
#include "model/Body.h"
#include "model/ThreadPool.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace veltrano;

namespace {

// A ring of n vertices around (cx, -depth), radii varying, in metres.
BodyRef ring(int n, double cx, double depth, double density)
{
    auto b = std::make_shared<body>();
    b->density = density;
    b->myShape = std::make_shared<PolygonThing>();
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double r = 400 + 150 * std::sin(5 * a) + 37 * std::cos(11 * a);
        b->myShape->appendRawPoint(cx + r * std::cos(a), -depth + 0.6 * r * std::sin(a));
    }
    return b;
}

} // namespace

TEST(ThreadPool, EveryIterationRunsExactlyOnce)
{
    ThreadPool pool(8);
    for (const bool shares : {false, true}) {
        for (const int32_t n : {0, 1, 2, 511, 512, 513, 10007}) {
            std::vector<std::atomic<int>> visits(static_cast<std::size_t>(n) + 5);
            const auto visit = [&](int32_t i) { ++visits[static_cast<std::size_t>(i)]; };
            shares ? pool.parallelShares(5, 5 + n, visit) : pool.parallelFor(5, 5 + n, visit);
            for (int32_t i = 0; i < 5; ++i)
                EXPECT_EQ(visits[static_cast<std::size_t>(i)], 0);
            for (int32_t i = 5; i < 5 + n; ++i)
                ASSERT_EQ(visits[static_cast<std::size_t>(i)], 1) << n << " " << i << (shares ? " in shares" : "");
        }
    }
}

TEST(ThreadPool, AllIterationsEndBeforeTheLowestFailureIsRethrown)
{
    ThreadPool pool(4);
    std::atomic<int> ran{0};
    try {
        pool.parallelFor(0, 20000, [&](int32_t i) {
            ++ran;
            if (i == 15000)
                throw std::runtime_error("late");
            if (i == 3000)
                throw std::runtime_error("early");
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "early");
    }
    // The shares that failed stop at their failure; all others ran to their end.
    EXPECT_GT(ran.load(), 15000);
    // The pool is ready for the next loop.
    std::atomic<int> again{0};
    pool.parallelFor(0, 5000, [&](int32_t) { ++again; });
    EXPECT_EQ(again, 5000);
}

TEST(ThreadPool, ALoopInsideALoopRunsOnItsThread)
{
    ThreadPool pool(4);
    std::vector<std::atomic<int>> visits(1000 * 600);
    pool.parallelFor(0, 1000, [&](int32_t i) {
        pool.parallelFor(0, 600, [&](int32_t j) { ++visits[static_cast<std::size_t>(i * 600 + j)]; }, 1);
    }, 1);
    for (const auto& v : visits)
        ASSERT_EQ(v, 1);
}

TEST(ThreadPool, GravityOnAllCoresIsBitForBitThatOfOneThread)
{
    BodyList bodies;
    for (int k = 0; k < 12; ++k)
        bodies.append(ring(100, 2500.0 * k, 300 + 150 * k, 0.1 + 0.05 * k));
    const int32_t stations = 10000;
    auto xAt = [](int32_t i) { return -2000 + 3.1 * i; };
    auto sums = [&](bool parallel) {
        std::vector<double> total(stations, 0);
        auto station = [&](int32_t i) {
            double sum = 0;
            for (int32_t b = 1; b <= bodies.ubound(); ++b)
                sum = sum + bodies(b)->gravity(xAt(i), -5);
            total[static_cast<std::size_t>(i)] = sum;
        };
        if (parallel) {
            ThreadPool pool(8);
            pool.parallelFor(0, stations, station);
        } else {
            for (int32_t i = 0; i < stations; ++i)
                station(i);
        }
        return total;
    };
    // The orientation is settled once, as the data windows do before a loop.
    for (int32_t b = 1; b <= bodies.ubound(); ++b)
        bodies(b)->drawPolarity();
    const std::vector<double> one = sums(false);
    const std::vector<double> many = sums(true);
    ASSERT_EQ(std::memcmp(one.data(), many.data(), one.size() * sizeof(double)), 0);
    EXPECT_NE(one[2000], 0);
}

// A task for every thread runs once on each, the caller's among them; from inside a loop on that
// thread alone; a failure comes out once all ran it.
TEST(ThreadPool, ATaskForEveryThreadRunsOnceOnEach)
{
    for (const unsigned threads : {1u, 2u, 5u}) {
        ThreadPool pool(threads);
        for (int round = 0; round < 20; ++round) {
            std::mutex m;
            std::vector<std::thread::id> ran;
            pool.onEveryThread([&] {
                const std::lock_guard<std::mutex> lock(m);
                ran.push_back(std::this_thread::get_id());
            });
            ASSERT_EQ(ran.size(), threads);
            EXPECT_EQ(std::set<std::thread::id>(ran.begin(), ran.end()).size(), threads) << "a thread ran it twice";
            EXPECT_NE(std::find(ran.begin(), ran.end(), std::this_thread::get_id()), ran.end());
        }
    }
    ThreadPool pool(4);
    std::atomic<int> inside{0};
    pool.parallelShares(0, 4, [&](int32_t) { pool.onEveryThread([&] { ++inside; }); });
    EXPECT_EQ(inside, 4) << "each share's task ran on its own thread alone";
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.onEveryThread([&] {
        if (++ran == 2)
            throw std::runtime_error("one");
    }),
        std::runtime_error);
    EXPECT_EQ(ran, 4);
}

#if defined(__linux__)
// A process kept to some of the machine's cores (taskset, a container's share) gets a
// thread for each of those, not one for each core of the machine.
TEST(ThreadPool, AsManyThreadsAsCoresItMayRunOn)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(ThreadPool::usableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
    EXPECT_EQ(ThreadPool::shared().size(), ThreadPool::usableCores());
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all))
            cores.push_back(c);
    for (const std::size_t kept : {std::size_t{1}, std::size_t{2}}) {
        if (cores.size() <= kept)
            continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t i = 0; i < kept; ++i)
            CPU_SET(cores[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(ThreadPool::usableCores(), kept);
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    }
    EXPECT_LE(ThreadPool::usableCores(), std::max(1u, std::thread::hardware_concurrency()));
}
#endif
