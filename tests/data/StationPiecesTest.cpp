// The pieces a long loop over the stations is cut into, and how the pool shares them out.
#include "data/StationPieces.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

// Costly stations make every piece take long, so the pieces shrink to the least, one station a
// thread (a piece of stations that take long each must not hold Cancel off for the time of
// many); each must still be shared among all the pool's threads (the pool runs a loop shorter
// than two of its grains on the calling thread alone), else a slow piece keeps the next one
// short and the whole operation stays on one core.
TEST(StationPieces, EveryPieceIsSharedAmongAllThePoolsThreads)
{
    for (const unsigned threads : {1u, 2u, 8u, 64u}) {
        int32_t piece = 1024;
        for (int round = 0; round < 20; ++round) {
            piece = nextStationPiece(piece, 30.0, threads);
            const int32_t grain = stationShareGrain(piece, threads);
            ASSERT_GE(grain, 1);
            if (piece >= static_cast<int32_t>(2 * threads)) {
                EXPECT_GE(piece, 2 * grain) << threads << " threads, " << piece << " stations";
                EXPECT_GE(piece / grain, static_cast<int32_t>(2 * threads)) << threads << " threads";
            }
            // The shares the pool hands out whole: never more than the grain.
            for (const double stationSeconds : {0.0, 1e-6, 0.03, 30.0})
                EXPECT_LE(stationShare(piece, threads, stationSeconds), grain) << stationSeconds;
        }
        EXPECT_EQ(piece, static_cast<int32_t>(threads));
        // The least piece: a share a thread.
        const int32_t grain = stationShareGrain(piece, threads);
        EXPECT_GE(piece / grain, static_cast<int32_t>(threads));
        EXPECT_TRUE(threads < 2 || piece >= 2 * grain) << threads << " threads";
    }
    // Long pieces keep the pool's usual grain.
    EXPECT_EQ(stationShareGrain(100000, 8), 256);
}

// A share takes a thread about 4 ms: short enough for the threads to end a piece together,
// 32 stations at least for what it keeps for Cancel to pack well, within the grain.
TEST(StationPieces, ASharesStationsTakeAFewMilliseconds)
{
    struct Case {
        int32_t piece;
        double stationSeconds;
        int32_t share;
    };
    const Case cases[] = {
        {100000, 0.0, 256},     // not known yet: the grain
        {100000, 160e-6, 32},  // 100 bodies of 100 vertices: 25 would do, 32 at least
        {100000, 20e-6, 200},   // cheap stations: 4 ms of them
        {100000, 1e-7, 256},    // very cheap ones: the grain at most
        {100, 1e-7, 6},         // a short piece: two shares a thread
        {100, 0.01, 6},         // costly stations in a short piece: fewer than 32
    };
    for (const Case& c : cases)
        EXPECT_NEAR(stationShare(c.piece, 8, c.stationSeconds), c.share, 1) << c.piece << " at " << c.stationSeconds << " s";
}

TEST(StationPieces, PiecesGrowAndShrinkTowardsAFifthOfASecond)
{
    struct Case {
        int32_t piece;
        double seconds;
        int32_t next;
    };
    const Case cases[] = {
        {1024, 0.1, 2048},  // twice as fast as wanted: twice the stations
        {1024, 0.0, 4096},  // too fast to time: four times, no more
        {1024, 0.01, 4096}, // four times at most
        {1024, 0.4, 512},   // half at least
        {1024, 5.0, 512},
        {300, 5.0, 150},
        {10, 5.0, 8},       // never below one a thread
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextStationPiece(c.piece, c.seconds, 8), c.next) << c.piece << " in " << c.seconds << " s";
}

// The first piece: 1,024 stations where the model is small; where its vertices are many, as
// many as take about as long as 4,000,000 station-edge pairs a thread (a model of 500,000
// bodies of 8 vertices: one station a thread, never fewer), so that Cancel is not held off.
TEST(StationPieces, TheFirstPieceIsShortWhereEachStationTakesLong)
{
    struct Case {
        int64_t pairs;
        unsigned threads;
        int32_t piece;
    };
    const Case cases[] = {
        {0, 8, 1024},              // no model: as many as ever
        {10000, 8, 1024},          // 100 bodies of 100 vertices
        {100000, 8, 320},          // 1,000 bodies of 100
        {100000, 1, 40},           // the same on one thread
        {4000000, 8, 8},           // 500,000 bodies of 8: a station a thread
        {int64_t{1} << 40, 8, 8},  // never fewer
        {int64_t{1} << 40, 64, 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstStationPiece(c.pairs, c.threads), c.piece) << c.pairs << " pairs, " << c.threads << " threads";
}

} // namespace
} // namespace veltrano
