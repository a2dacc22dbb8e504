// A walk shared by two station sets at the same places: the first set's sums are its own walk's,
// and the second set's, taken from what the first walk found, are bit for bit those of its own
// walk, whichever vertices the walks start from; a station elsewhere, a polygon changed between
// the loops or a pair ended walks alone.
#include "EdgeWalkFixtures.h"
#include "model/KeptEdges.h"
#include "model/SharedWalk.h"
#include "model/StationEdges.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace veltrano;

namespace {

using test::bits;
using test::ring;

struct WalkStation {
    double x;
    double z;
};

// Stations along the surface, and awkward ones: inside the body, on a vertex, far away.
std::vector<WalkStation> walkStations(const PolygonThing& p)
{
    std::vector<WalkStation> out;
    for (int i = 0; i < 19; ++i)
        out.push_back({-500 + 137.5 * i, -3.0 * (i % 4)});
    out.push_back({1000, 600});
    out.push_back({p.x_raw[2], -p.y_raw[2]});
    out.push_back({4e7, -2});
    return out;
}

void expectSums(const StationEdges& got, const StationEdges& walked, KeptEdges::Sums sums, const std::string& what)
{
    ASSERT_EQ(got.count, walked.count) << what;
    if (sums == KeptEdges::Sums::Pull) {
        EXPECT_EQ(bits(got.pull), bits(walked.pull)) << what;
    } else {
        EXPECT_EQ(bits(got.T), bits(walked.T)) << what;
        EXPECT_EQ(bits(got.S), bits(walked.S)) << what;
        EXPECT_EQ(bits(got.turn), bits(walked.turn)) << what;
    }
}

} // namespace

TEST(SharedWalk, TheSecondSetsSumsAreThoseOfItsOwnWalk)
{
    for (const bool vector : {true, false}) {
        useVectorMath(vector);
        for (const int n : {3, 4, 5, 8, 9, 13}) {
            const PolygonThing p = ring(n);
            const std::vector<WalkStation> stations = walkStations(p);
            const auto count = static_cast<int32_t>(stations.size());
            for (const int32_t direction : {1, -1}) {
                for (const KeptEdges::Sums sums : {KeptEdges::Sums::Field, KeptEdges::Sums::Pull}) {
                    // Gravity's and the magnetic field's walks start at vertex 1 and at the last
                    // one; any other start is shared alike.
                    for (const auto& [first, second] : {std::pair{1, n}, std::pair{n, 1}, std::pair{2, 2}, std::pair{1, 3}}) {
                        const std::string what = std::to_string(n) + " vertices, from " + std::to_string(first) + " and "
                            + std::to_string(second) + (direction > 0 ? " forward" : " backward")
                            + (vector ? ", vector math" : ", scalar math");
                        SharedWalk shared;
                        int64_t sharedStations = 0;
                        shared.watch([&sharedStations](int32_t) { ++sharedStations; });
                        ASSERT_TRUE(shared.prepareFirst(p, first, second, direction, count)) << what;
                        for (int32_t k = 1; k <= count; ++k) {
                            const WalkStation& s = stations[static_cast<std::size_t>(k - 1)];
                            const StationEdges own = stationEdges(p, first, direction, s.x, s.z);
                            const StationEdges e = shared.sums(k, s.x, s.z);
                            ASSERT_EQ(e.count, own.count) << what;
                            EXPECT_EQ(bits(e.pull), bits(own.pull)) << what;
                            EXPECT_EQ(bits(e.T), bits(own.T)) << what;
                        }
                        ASSERT_TRUE(shared.prepareSecond(p, second, direction, count)) << what;
                        for (int32_t k = 1; k <= count; ++k) {
                            const WalkStation& s = stations[static_cast<std::size_t>(k - 1)];
                            expectSums(shared.sums(k, s.x, s.z), stationEdges(p, second, direction, s.x, s.z), sums,
                                what + ", station " + std::to_string(k));
                        }
                        shared.disarm();
                        EXPECT_EQ(sharedStations, count) << what;
                    }
                }
            }
        }
    }
    useVectorMath(true);
}

TEST(SharedWalk, WhatTheFirstLoopDidNotFindIsWalkedByTheSecond)
{
    PolygonThing p = ring(10);
    std::vector<WalkStation> stations = walkStations(p);
    const auto count = static_cast<int32_t>(stations.size());
    const auto firstLoop = [&](SharedWalk& shared, int32_t skipped) {
        ASSERT_TRUE(shared.prepareFirst(p, 1, 10, 1, count));
        for (int32_t k = 1; k <= count; ++k)
            if (k != skipped)
                shared.sums(k, stations[static_cast<std::size_t>(k - 1)].x, stations[static_cast<std::size_t>(k - 1)].z);
    };
    // The stations of the last second loop that took the sums the first loop kept.
    int64_t sharedStations = 0;
    const auto secondLoop = [&](SharedWalk& shared, const std::vector<WalkStation>& at, const std::string& what) {
        sharedStations = 0;
        for (int32_t k = 1; k <= count; ++k) {
            const WalkStation& s = at[static_cast<std::size_t>(k - 1)];
            expectSums(shared.sums(k, s.x, s.z), stationEdges(p, 10, 1, s.x, s.z), KeptEdges::Sums::Field,
                what + ", station " + std::to_string(k));
        }
    };

    // A station the first loop left out (one without a position), and one of the second set
    // standing elsewhere.
    SharedWalk shared;
    shared.watch([&sharedStations](int32_t) { ++sharedStations; });
    firstLoop(shared, 4);
    ASSERT_TRUE(shared.prepareSecond(p, 10, 1, count));
    std::vector<WalkStation> moved = stations;
    moved[6].x += 0.5;
    secondLoop(shared, moved, "a station left out and one elsewhere");
    shared.disarm();
    EXPECT_EQ(sharedStations, count - 2);

    // A polygon changed between the loops, another walk, or a pair ended: nothing is taken.
    firstLoop(shared, 0);
    p.x_raw[3] += 1e-9;
    EXPECT_FALSE(shared.prepareSecond(p, 10, 1, count));
    p.x_raw[3] -= 1e-9;
    EXPECT_FALSE(shared.prepareSecond(p, 10, -1, count));
    EXPECT_FALSE(shared.prepareSecond(p, 9, 1, count));
    EXPECT_TRUE(shared.prepareSecond(p, 10, 1, count));
    shared.disarm();
    EXPECT_FALSE(shared.prepareSecond(p, 10, 1, count));
    // What a later first loop did not reach is not taken from an earlier one.
    firstLoop(shared, 0);
    shared.disarm();
    firstLoop(shared, 5);
    ASSERT_TRUE(shared.prepareSecond(p, 10, 1, count));
    stations[4].z += 1; // the left-out station moved since the earlier loop walked it
    secondLoop(shared, stations, "after an earlier pair");
    shared.disarm();
    EXPECT_EQ(sharedStations, count - 1);
}
