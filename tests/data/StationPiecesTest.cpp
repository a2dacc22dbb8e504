// The pieces a long loop over the stations is cut into, and how the pool shares them out.
#include "data/StationPieces.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

// Costly stations make every piece take long, so the pieces shrink to the least; each must
// still be shared among all the pool's threads (the pool runs a loop shorter than two of
// its grains on the calling thread alone), else a slow piece keeps the next one short and
// the whole operation stays on one core.
TEST(StationPieces, EveryPieceIsSharedAmongAllThePoolsThreads)
{
    for (const unsigned threads : {1u, 2u, 8u, 64u}) {
        int32_t piece = 1024;
        for (int round = 0; round < 20; ++round) {
            piece = nextStationPiece(piece, 30.0);
            const int32_t grain = stationShareGrain(piece, threads);
            ASSERT_GE(grain, 1);
            if (piece >= static_cast<int32_t>(2 * threads)) {
                EXPECT_GE(piece, 2 * grain) << threads << " threads, " << piece << " stations";
                EXPECT_GE(piece / grain, static_cast<int32_t>(2 * threads)) << threads << " threads";
            }
        }
        EXPECT_EQ(piece, 256);
    }
    // Long pieces keep the pool's usual grain.
    EXPECT_EQ(stationShareGrain(100000, 8), 256);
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
        {300, 5.0, 256},    // never below 256
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextStationPiece(c.piece, c.seconds), c.next) << c.piece << " in " << c.seconds << " s";
}

} // namespace
} // namespace veltrano
