/*
 * Checks how a plot's pixel edges are laid out from canvas size, text measures and resolution, and
 * how scales and tick spacing follow from those edges and the data range. The layout tests feed
 * fixed text measures, so their margins can be worked by hand. The scale tests start from a ready
 * profile frame and then spoil its range or rectangle, to pin the fallback values and the result
 * code that setScales returns.
 */
#include "ProfileFrame.h"
#include "canvas/PlotLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veltrano {
namespace {

// The area equals the canvas, which means no zoom.
LayoutInput canvas400x200(bool labels)
{
    LayoutInput in;
    in.canvasWidth = 400;
    in.canvasHeight = 200;
    in.area = {0, 0, 400, 200};
    in.showAxisLabels = labels;
    in.ascent = 9;
    in.labelWidth = 31;
    in.labelHeight = 14;
    return in;
}

TEST(PlotLayout, UnzoomedCanvas)
{
    PlotFrame f;
    f.dpi = 72;
    // At 72 dpi the right margin is 10 (400 - 10) and the bottom one 35 (200 - 35); the top is the
    // ascent plus 5.
    layOutPlot(f, canvas400x200(false));
    EXPECT_EQ(f.x_bottom, 0);
    EXPECT_EQ(f.x_top, 390);
    EXPECT_EQ(f.y_bottom, 165);
    EXPECT_EQ(f.y_top, 14);

    layOutPlot(f, canvas400x200(true));
    EXPECT_EQ(f.x_bottom, 6 + 31 + 14);
    EXPECT_EQ(f.x_top, 390);
}

TEST(PlotLayout, ZoomedArea)
{
    PlotFrame f;
    f.dpi = 72;
    LayoutInput in = canvas400x200(false);
    // The area is three times the canvas each way, and the legend margin grows with it: -100 + 3 *
    // 14 = -58. The right and bottom margins stay 10 and 35, counted from the area's far edges:
    // -400 + 1200 - 10 = 790.
    in.area = {-400, -100, 1200, 600};
    layOutPlot(f, in);
    EXPECT_EQ(f.x_bottom, -400);
    EXPECT_EQ(f.x_top, 790);
    EXPECT_EQ(f.y_bottom, 465);
    EXPECT_EQ(f.y_top, -100 + 3 * (9 + 5));
}

TEST(PlotLayout, AreaNeverSmallerThanTheCanvas)
{
    PlotFrame f;
    f.dpi = 72;
    LayoutInput in = canvas400x200(false);
    in.area = {0, 0, 300, 100};
    const PixelRect area = layOutPlot(f, in);
    EXPECT_EQ(area.width, 400);
    EXPECT_EQ(area.height, 200);
}

// Doubling the dpi doubles the fixed margins (6 to 12, 10 to 20, 35 to 70), but not the label
// sizes, which come in already measured.
TEST(PlotLayout, MarginsScaleWithResolution)
{
    PlotFrame f;
    f.dpi = 144;
    layOutPlot(f, canvas400x200(true));
    EXPECT_EQ(f.x_bottom, 12 + 31 + 14);
    EXPECT_EQ(f.x_top, 380);
    EXPECT_EQ(f.y_bottom, 130);
    EXPECT_EQ(f.y_top, 14); // the legend margin does not follow dpi
}

// The spacing is scale * 10^power and must lie between 0.13 and 1.3 inches, 9.36 to 93.6 pixels at
// 72 dpi. Both ends are accepted: 93.6 keeps power 0, while 93.61 drops to 9.361 and 9.35 rises to
// 93.5. At 300 dpi the lower end is 39, so 0.28 needs power 3.
TEST(Scales, TickDecades)
{
    struct Case {
        double scale;
        int32_t dpi;
        int32_t power;
        double spacing;
    };
    const Case cases[] = {
        {4, 72, 1, 40},
        {0.28, 72, 2, 28},
        {0.0025, 72, 4, 25},
        {1000, 72, -2, 10},
        {93.6, 72, 0, 93.6},
        {93.61, 72, -1, 9.361},
        {9.36, 72, 0, 9.36},
        {9.35, 72, 1, 93.5},
        {0.28, 300, 3, 280},
    };
    for (const Case& c : cases) {
        const TickDecade d = tickDecade(c.scale, c.dpi);
        EXPECT_EQ(d.power, c.power) << c.scale << " at " << c.dpi;
        EXPECT_NEAR(d.spacing, c.spacing, 1e-9) << c.scale << " at " << c.dpi;
    }
}

TEST(Scales, UnusableScalesEndAtPowerZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double scale : {0.0, -3.0, inf, -inf, std::nan(""), 1e-320, 1e308}) {
        const TickDecade d = tickDecade(scale, 72);
        // Extreme scales such as 1e-320 and 1e308 are held to whichever rule usableScale picks for
        // them.
        if (usableScale(scale)) {
            EXPECT_GE(d.spacing, 72 * 0.13) << scale;
            EXPECT_LE(d.spacing, 72 * 1.3) << scale;
        } else {
            EXPECT_EQ(d.power, 0) << scale;
        }
    }
    EXPECT_EQ(tickDecade(4, 0).power, 0);
    EXPECT_EQ(tickDecade(4, -72).power, 0);
}

PlotFrame laidOut()
{
    return test::profileFrame();
}

TEST(Scales, SetScales)
{
    PlotFrame f = laidOut();
    EXPECT_EQ(setScales(f), ScalesResult::Scaled);
    EXPECT_EQ(f.PowerX, 1);
    EXPECT_DOUBLE_EQ(f.sk_x, 40);
    EXPECT_EQ(f.Power, 2);
    EXPECT_NEAR(f.sk, 28, 1e-12);
}

TEST(Scales, FlatVerticalRangeFallsBack)
{
    PlotFrame f = laidOut();
    setScales(f);
    f.y_Min = f.y_Max = 3;
    // A marker value: it shows that the flat y range returns before the x ticks are worked out.
    f.PowerX = 7;
    EXPECT_EQ(setScales(f), ScalesResult::FlatY);
    EXPECT_DOUBLE_EQ(f.scale_y, 1);
    EXPECT_DOUBLE_EQ(f.sk, 1);
    EXPECT_EQ(f.Power, 0);
    EXPECT_EQ(f.PowerX, 7); // untouched
}

TEST(Scales, NeverDividesByAnEmptyRangeOrLoopsOnABadRectangle)
{
    PlotFrame f = laidOut();
    f.x_Min = f.x_Max = 5;
    EXPECT_EQ(setScales(f), ScalesResult::Unusable);
    EXPECT_TRUE(std::isfinite(f.scale_x));
    EXPECT_EQ(f.PowerX, 0);

    PlotFrame tiny = laidOut();
    // y_bottom now lies above y_top (10 against 20), and x_top equals x_bottom, so the height is
    // negative and the width zero.
    tiny.y_bottom = 10; // a canvas shorter than its margins
    tiny.x_top = 50;    // and no wider than its left margin
    EXPECT_EQ(setScales(tiny), ScalesResult::Unusable);
    EXPECT_EQ(tiny.Power, 0);
    EXPECT_EQ(tiny.PowerX, 0);
}

} // namespace
} // namespace veltrano
