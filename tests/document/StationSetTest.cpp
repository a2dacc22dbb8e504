#include "document/ModelDocument.h"
#include "document/StationSet.h"
#include "document/Blocks.h"

#include <gtest/gtest.h>

#include <memory>

namespace veltrano {
namespace {

// A block of that density, its left side at `left`.
BodyRef block(double left, double density)
{
    BodyRef b = testing::block(left);
    b->density = density;
    return b;
}

// Three stations 25 m apart from x = 0, each computed.
void placeThree(StationStore& set)
{
    for (int32_t k = 1; k <= 3; ++k) {
        set.append();
        set.move(k, 25.0 * (k - 1), 0);
        ASSERT_TRUE(set.recompute(k)) << k;
    }
}

TEST(StationSet, ItsStationsComputeWithTheDocumentsBodies)
{
    ModelDocument doc;
    doc.addBody(block(0, 0.5));
    StationSet<Measurement>& set = *doc.gravityStations();
    placeThree(set);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(set(k).myDataWindow, static_cast<StationOwner*>(&set));
        EXPECT_EQ(set(k).totalCalcAnomaly, block(0, 0.5)->gravity(set(k).x, set(k).z)) << k;
    }

    // A body added and computed at every station through the loop's computation.
    doc.addBody(block(100, 1));
    const auto one = set.bodyRecalculation(2);
    for (int32_t k = 1; k <= 3; ++k)
        one(k);
    EXPECT_EQ(set(3).CalcAnomaly(2), block(100, 1)->gravity(50, 0));
    EXPECT_EQ(set(3).totalCalcAnomaly, set(3).CalcAnomaly(1) + set(3).CalcAnomaly(2));
}

TEST(StationSet, AnOffsetPastesOnlyWherePlacedAndResetForgetsEverything)
{
    ModelDocument doc;
    doc.addBody(block(0, 0.5));
    StationSet<Measurement>& set = *doc.gravityStations();
    placeThree(set);
    set.setDCOffset(2);
    set.edit(3, [](Measurement& s) { s.ObsAnomaly = 7; });
    set.unplace(3);
    EXPECT_EQ(set(3).totalCalcAnomaly, 7) << "without a position the observed value counts as calculated";
    EXPECT_TRUE(set.pasteCalculated(1));
    EXPECT_EQ(set(1).ObsAnomaly, set(1).totalCalcAnomaly + 2);
    EXPECT_FALSE(set.pasteCalculated(3));
    EXPECT_FALSE(set.pasteCalculated(4));
    set.markChanged();

    set.reset();
    EXPECT_EQ(set.ubound(), 0);
    EXPECT_EQ(set.DCOffset(), 0);
    EXPECT_FALSE(set.changed());
}

// A data window may hold its set a moment longer than the model it showed: the stations then
// have no bodies to read, and a recomputation fails as one without a model does.
TEST(StationSet, ASetThatOutlivesItsDocumentHasNoModel)
{
    std::shared_ptr<StationSet<MagMeasurement>> kept;
    {
        ModelDocument doc;
        doc.addBody(block(0, 0.5));
        kept = doc.magneticStations();
        placeThree(*kept);
    }
    EXPECT_EQ(kept->modelBodies(), nullptr);
    EXPECT_EQ(kept->ubound(), 3);
    EXPECT_FALSE(kept->recompute(1));
}

} // namespace
} // namespace veltrano
