// The gravity window's recalculation of every body and what the profile plots read of it.
#include "data/DataWindowFixture.h"


using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Bodies are added to the model and recalculated through the window; the tests then compare the
// stations, the list cells and the readings handed to the plots.
class Recalculation : public DataWindowFixture {
protected:
    void SetUp() override
    {
        DataWindowFixture::SetUp();
        openData();
    }
};

} // namespace

TEST_F(Recalculation, UpdateAllBodiesRecomputesEveryStationAndMark)
{
    buriedBlock();
    BodyRef above = blockAbove();
    recomputeEveryBodyAt(*w);
    EXPECT_TRUE(above->overhead);
    EXPECT_TRUE(rowItalic(1));
    // With two bodies the last index of the station's anomalies is 2, so both have been computed
    // there.
    EXPECT_EQ(w->stations()(5).CalcAnomaly.ubound(), 2);
    EXPECT_EQ(cell(4, 4), f(w->stations()(5).totalCalcAnomaly));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit: no observed values"));
}

TEST_F(Recalculation, ThePlotsReadTheStationsAndTheOffset)
{
    editCell(2, 3, "4");
    buriedBlock();
    recomputeBodyAt(*w, 1);
    // The offset stays out of each station's calculated value; a plot gets it separately from
    // dcOffset() and must add it itself.
    typeOffset("1.5");
    EXPECT_EQ(w->stationCount(), 11);
    EXPECT_EQ(w->dcOffset(), 1.5);
    const StationReading r = w->station(3);
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.observed, 4);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.calculated, w->stations()(3).totalCalcAnomaly) << "without the offset";
}
