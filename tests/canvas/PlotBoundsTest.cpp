#include "canvas/PlotBounds.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace veltrano {
namespace {

PlotSeries points(std::initializer_list<double> xs, std::initializer_list<double> ys, std::initializer_list<int32_t> vis)
{
    PlotSeries s;
    auto x = xs.begin();
    auto y = ys.begin();
    for (int32_t v : vis)
        s.addPoint(*x++, *y++, 0, v, 0);
    return s;
}

TEST(PlotBounds, FreeLimitsFollowTheVisiblePoints)
{
    PlotFrame f;
    EXPECT_TRUE(plot_bounds(f, points({3, 100, -2}, {5, 5, 5}, {1, 0, 2})));
    EXPECT_DOUBLE_EQ(f.x_Min, -2);
    EXPECT_DOUBLE_EQ(f.x_Max, 3);
    EXPECT_DOUBLE_EQ(f.y_Min, 4.5);
    EXPECT_DOUBLE_EQ(f.y_Max, 5.5);
    EXPECT_TRUE(f.boundsSet);
}

TEST(PlotBounds, RepairsEmptyRanges)
{
    struct Case {
        const char* name;
        PlotSeries series;
        double low, high;
    };
    const Case cases[] = {
        {"no point", PlotSeries{}, 0, 1},
        {"all hidden", points({1, 2}, {1, 2}, {0, 0}), 0, 1},
        {"single zero", points({0}, {0}, {1}), -0.1, 0.1},
        {"single -20", points({-20}, {-20}, {1}), -22, -18},
    };
    for (const Case& c : cases) {
        PlotFrame f;
        plot_bounds(f, c.series);
        EXPECT_DOUBLE_EQ(f.x_Min, c.low) << c.name;
        EXPECT_DOUBLE_EQ(f.x_Max, c.high) << c.name;
        EXPECT_DOUBLE_EQ(f.y_Min, c.low) << c.name;
        EXPECT_DOUBLE_EQ(f.y_Max, c.high) << c.name;
    }
}

TEST(PlotBounds, FixedLimitsAreKeptButRepaired)
{
    PlotFrame f;
    f.fixXlimits = f.fixYlimits = true;
    f.x_Min = 10;
    f.x_Max = 20;
    f.y_Min = 5;
    f.y_Max = -5;
    plot_bounds(f, points({100}, {100}, {1}));
    EXPECT_DOUBLE_EQ(f.x_Min, 10);
    EXPECT_DOUBLE_EQ(f.x_Max, 20);
    EXPECT_DOUBLE_EQ(f.y_Min, 0); // reversed becomes 0 to 1
    EXPECT_DOUBLE_EQ(f.y_Max, 1);

    f.x_Min = f.x_Max = 50;
    plot_bounds(f, PlotSeries{});
    EXPECT_DOUBLE_EQ(f.x_Min, 45);
    EXPECT_DOUBLE_EQ(f.x_Max, 55);
}

TEST(PlotBounds, UnequalArraysAreWalkedOnlyAsFarAsTheyReach)
{
    PlotSeries s = points({1, 2}, {3, 4}, {1, 1});
    s.pt_vis.append(1); // a third visibility entry with no coordinates
    s.pt_vis.append(1);
    s.yd_Data.append(-50);
    PlotFrame f;
    plot_bounds(f, s);
    EXPECT_DOUBLE_EQ(f.x_Min, 1);
    EXPECT_DOUBLE_EQ(f.x_Max, 2);
    EXPECT_DOUBLE_EQ(f.y_Min, -50);
    EXPECT_DOUBLE_EQ(f.y_Max, 4);
}

// A free vertical range shows its points with the room asked for above the highest and below
// the lowest, at the plot's height; the symbols of its visible points are kept with it. A fixed
// range, or a plot too low for the room, shows what was fitted.
TEST(PlotBounds, AFreeVerticalRangeLeavesRoomAroundItsPoints)
{
    PlotSeries s = points({0, 10, 20}, {-4, 6, 1}, {1, 1, 0});
    s.shape(1) = 3;
    s.shape(2) = 5;
    s.shape(3) = 7; // hidden: not among the symbols
    PlotFrame f;
    f.y_top = 20;
    f.y_bottom = 120; // 100 rows
    plot_bounds(f, s);
    EXPECT_TRUE(f.yFitted);
    EXPECT_EQ(f.yFitShapes, (1u << 3) | (1u << 5));
    leaveHeadroom(f, Headroom{5, 15});
    // 80 rows for 10 units: 8 rows a unit.
    EXPECT_DOUBLE_EQ(f.y_Max, 6 + 5.0 / 8);
    EXPECT_DOUBLE_EQ(f.y_Min, -4 - 15.0 / 8);
    leaveHeadroom(f, Headroom{5, 15}); // again: from what was fitted, not from what is shown
    EXPECT_DOUBLE_EQ(f.y_Max, 6 + 5.0 / 8);
    EXPECT_DOUBLE_EQ(f.yFitMax, 6);

    f.y_bottom = 40; // 20 rows: too low for the room
    leaveHeadroom(f, Headroom{5, 15});
    EXPECT_DOUBLE_EQ(f.y_Min, -4);
    EXPECT_DOUBLE_EQ(f.y_Max, 6);

    PlotFrame fixed;
    fixed.fixYlimits = true;
    fixed.y_Min = -1;
    fixed.y_Max = 1;
    fixed.y_bottom = 120;
    plot_bounds(fixed, s);
    EXPECT_FALSE(fixed.yFitted);
    leaveHeadroom(fixed, Headroom{5, 15});
    EXPECT_DOUBLE_EQ(fixed.y_Min, -1);
    EXPECT_DOUBLE_EQ(fixed.y_Max, 1);
}

} // namespace
} // namespace veltrano
