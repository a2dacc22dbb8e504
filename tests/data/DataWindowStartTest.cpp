// Opening the gravity data window, fitting its rows to the station count, and the count field.
#include "data/DataWindowFixture.h"

#include "platform/UnixButton.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Nothing is opened in SetUp, so each test calls openData() first. The tests then type a station
// count and check which stations get a position and which keep theirs.
class Start : public DataWindowFixture {};

} // namespace

TEST_F(Start, RaisingTheCountAppendsStationsSpreadByTheirRows)
{
    openData();
    linkSection();
    // A new station's X is 100 * row / (count - 1): station 12 is in row 11, so 100 * 11 / 14 =
    // 78.57. Older stations keep their 10 m spacing, so X need not rise from row to row.
    typeCount("15");
    ASSERT_EQ(list().ListCount(), 15);
    EXPECT_EQ(column(0), numbers(1, 15));
    EXPECT_DOUBLE_EQ(w->stations()(12).x, 100.0 * 11 / 14);
    EXPECT_DOUBLE_EQ(w->stations()(13).x, 100.0 * 12 / 14);
    EXPECT_DOUBLE_EQ(w->stations()(14).x, 100.0 * 13 / 14);
    EXPECT_DOUBLE_EQ(w->stations()(15).x, 100);
    EXPECT_NEAR(w->stations()(12).x, 78.5714, 1e-4);
    EXPECT_DOUBLE_EQ(w->stations()(2).x, 10) << "the older rows keep their positions";
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"})) << "one reload, after the last row";
    EXPECT_FALSE(w->isWindowModified());
}

TEST_F(Start, AStationWhosePositionWasClearedGetsOneAgainFromTheCellItKept)
{
    openData();
    // Emptying X clears the position; Z keeps its text "-50.0" (50 m deep).
    editCell(3, 2, "-50");
    ASSERT_DOUBLE_EQ(w->stations()(4).z, 50);
    editCell(3, 1, "");
    ASSERT_EQ(w->stations()(4).x, -9999);
    ASSERT_EQ(w->stations()(4).z, -9999);
    ASSERT_EQ(cell(3, 2), f(-50));
    // The count is already 11, yet entering it again still gives a position to a station without
    // one: X is 100 * 3 / 10 = 30.
    typeCount("11");
    const Measurement& s = w->stations()(4);
    EXPECT_DOUBLE_EQ(s.x, 30) << "the spread X of its row";
    EXPECT_DOUBLE_EQ(s.z, 50) << "the depth its Z cell shows, never -9999";
    EXPECT_EQ(cell(3, 1), f(30));
    EXPECT_EQ(cell(3, 4), f(0));
}
