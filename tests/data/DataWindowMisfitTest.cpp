// DC offset, RMS misfit, the error column, the distance unit and the number format.
#include "data/DataWindowFixture.h"

#include "platform/UnixButton.h"

#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class Misfit : public DataWindowFixture {
protected:
    void SetUp() override
    {
        DataWindowFixture::SetUp();
        openData();
    }
    // Station k with an observed value and a calculated total, as if computed.
    void setStation(int32_t k, double observed, double calculated)
    {
        w->stations().edit(k, [&](Measurement& s) {
            s.ObsAnomaly = observed;
            s.totalCalcAnomaly = calculated;
        });
    }
    void clickMeanOffset() { QTest::mouseClick(w->CalcOffsetButton(), Qt::LeftButton); }
};

} // namespace

TEST_F(Misfit, UseMeanOffsetTakesTheMeanResidualOfTheObservedStations)
{
    linkSection();
    setStation(2, 10, 9);
    setStation(7, 12, 9);
    clickMeanOffset();
    EXPECT_EQ(w->stations().DCOffset(), 2);
    EXPECT_EQ(w->DCOffsetEF()->text(), f(2));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 1 mGal"));
    EXPECT_EQ(cell(rowOf(2), 4), f(11));
    EXPECT_EQ(cell(rowOf(1), 4), f(2)) << "every calculated value carries the offset";
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));
    EXPECT_FALSE(w->isWindowModified()) << "the offset is not part of the data";
}

TEST_F(Misfit, WithoutObservedValuesTheOffsetIsZeroAndNoMisfitShows)
{
    w->stations().setDCOffset(3);
    clickMeanOffset();
    EXPECT_EQ(w->stations().DCOffset(), 0);
    EXPECT_EQ(w->DCOffsetEF()->text(), f(0));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit: no observed values"));
}

TEST_F(Misfit, AStationWithoutAPositionCountsWithItsObservedValueAsCalculated)
{
    setStation(1, 10, 9);
    editCell(2, 3, "5");
    editCell(2, 1, "");
    ASSERT_EQ(w->stations()(3).totalCalcAnomaly, 5);
    clickMeanOffset();
    EXPECT_EQ(w->stations().DCOffset(), 0.5) << "(1 + 0) / 2";
    // Residuals 0.5 and -0.5: the sum of squares 0.5 over two stations.
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0.5 mGal"));
}

// Text that is not a whole number is refused with a beep and the stored offset shows again.
TEST_F(Misfit, TheOffsetFieldRefusesTextThatIsNoWholeNumber)
{
    typeOffset("2.5");
    callLog().clear();
    for (const char* text : {"0,5", "abc", "1e", "2.5.1"}) {
        typeOffset(text);
        EXPECT_EQ(w->stations().DCOffset(), 2.5) << text;
        EXPECT_EQ(w->DCOffsetEF()->text(), "2.5") << text;
    }
    EXPECT_EQ(dialogs.count("beep"), 4);
    EXPECT_TRUE(callLog().isEmpty());
}

TEST_F(Misfit, TheMisfitIsSummedInDoublePrecisionAndWrittenShortest)
{
    // A residual of 1, then ten of 2e-4 whose squares a single-precision sum would lose:
    // sqrt(1.0000004 / 11), not sqrt(1 / 11) (which reads 0.30151135).
    setStation(1, 1, 0);
    for (int32_t k = 2; k <= 11; ++k)
        setStation(k, 2e-4, 0);
    w->updateRMS();
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 0.3015114 mGal"));
}
