// Opening the magnetic data window, fitting its rows to the station count, closing it.
#include "data/MagWindowFixture.h"

#include "platform/UnixButton.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Types station counts into an opened magnetic window and checks the stations and rows that
// result. One test raises the count and compares old stations with appended ones; the other adds a
// body and an offset first, then reads the calculated column.
class MagStart : public MagWindowFixture {};

} // namespace

TEST_F(MagStart, RaisingTheCountAppendsStationsAndKeepsTheOldOnes)
{
    settings.useErrorBars = true;
    openMag();
    linkSection();
    editCell(1, 4, "0.5");
    typeCount("13");
    ASSERT_EQ(list().ListCount(), 13);
    EXPECT_EQ(column(0), numbers(1, 13));
    // A new station takes its place in an even spacing of all 13 over 0 to 100: 12 intervals put
    // station 12 at 100 * 11 / 12, about 91.67, while station 2 stays at 10.
    EXPECT_DOUBLE_EQ(w->stations()(12).x, 100.0 * 11 / 12);
    EXPECT_DOUBLE_EQ(w->stations()(13).x, 100);
    EXPECT_DOUBLE_EQ(w->stations()(2).x, 10) << "the older rows keep their positions";
    EXPECT_EQ(w->stations()(2).ObsError->y, 0.5) << "errors survive a new count";
    EXPECT_EQ(cell(1, 4), f(0.5));
    EXPECT_TRUE(MagneticWindow::missing(w->stations()(13).ObsError));
    EXPECT_EQ(callLog().count("section.loadModelData"), 1) << "one reload per start";
}

TEST_F(MagStart, TheCalculatedColumnShowsTheChosenComponentPlusTheOffset)
{
    openMag();
    addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, 0, 0.01);
    ViewMarks view = m->document().view();
    view.useInduced = true;
    m->document().setView(view);
    m->setMagView();
    w->stations().setDCOffset(10);
    choose(MagComponent::Vertical);
    typeCount("11");
    for (int32_t k = 1; k <= 11; ++k) {
        const MagMeasurement& s = w->stations()(k);
        EXPECT_EQ(cell(rowOf(k), 4), f(s.totalCalcAnomaly->z + 10)) << k;
    }
    // Without this check the loop would also pass if every calculated value were 0.
    EXPECT_NE(w->stations()(5).totalCalcAnomaly->z, 0) << "the body is seen";
}
