#include "ProfileFrame.h"
#include "canvas/CanvasMapping.h"
#include "canvas/PlotLayout.h"
#include "canvas/Ticks.h"

#include <gtest/gtest.h>

#include <limits>

namespace veltrano {
namespace {

CanvasMapping profile()
{
    CanvasMapping map;
    map.frame = test::profileFrame();
    setScales(map.frame);
    return map;
}

std::vector<int32_t> positions(const std::vector<Tick>& ticks)
{
    std::vector<int32_t> out;
    for (const Tick& t : ticks)
        out.push_back(t.position);
    return out;
}

TEST(Ticks, FullExample)
{
    const CanvasMapping map = profile();
    // x_Max (column 450, the right edge) falls on a tick: the axis shows it.
    EXPECT_EQ(positions(xTicks(map.frame, map)),
        (std::vector<int32_t>{50, 90, 130, 170, 210, 250, 290, 330, 370, 410, 450}));
    EXPECT_EQ(positions(yTicks(map.frame, map)),
        (std::vector<int32_t>{300, 272, 244, 216, 188, 160, 132, 104, 76, 48}));
    // The labels walk on their baselines: y_Max (row 20, the top edge) gets a
    // label half an ascent lower, though no tick.
    const auto labels = yTicks(map.frame, map, 4);
    ASSERT_EQ(labels.size(), 11u);
    EXPECT_DOUBLE_EQ(labels.back().k, 0);
    EXPECT_EQ(labels.back().position, 24);
    EXPECT_EQ(tickLabel(labels.front().k, map.frame.Power, kYPowerLimit), "-1000");
}

// The steps an axis tries: its decade, then 5, 2 and 1 times the decade below; ticks at every
// multiple of the step, labelled by that multiple.
TEST(Ticks, FinerStepsOfTheDecadeBelow)
{
    const auto steps = tickSteps(2);
    EXPECT_EQ(steps[0], (TickStep{2, 1}));
    EXPECT_EQ(steps[1], (TickStep{1, 5}));
    EXPECT_EQ(steps[2], (TickStep{1, 2}));
    EXPECT_EQ(steps[3], (TickStep{1, 1}));
    const CanvasMapping map = profile(); // y: 0.28 px a unit, ticks every 100 (28 px)
    EXPECT_EQ(positions(yTicks(map.frame, map, TickStep{2, 1})), positions(yTicks(map.frame, map)));
    const auto fifties = yTicks(map.frame, map, TickStep{1, 5});
    ASSERT_EQ(fifties.size(), 20u); // -1000 to -50: none on the top row
    EXPECT_EQ(fifties.front().k, -20);
    EXPECT_EQ(fifties.front().position, 300);
    EXPECT_EQ(fifties[1].position, 286);
    EXPECT_EQ(tickLabel(fifties[1].k * 5, 1, kYPowerLimit), "-950");
    const auto twenties = xTicks(map.frame, map, TickStep{0, 2}); // x: 4 px a unit
    ASSERT_GE(twenties.size(), 2u);
    EXPECT_EQ(twenties[1].position - twenties[0].position, 8);
}

TEST(Ticks, WalksEndWhenCoordinatesStopMoving)
{
    CanvasMapping map = profile();
    // Limits so far out that k * step no longer changes with k, and pixels that saturate.
    map.frame.y_Min = 1e300;
    map.frame.y_Max = 1e300 + 1e290;
    map.frame.x_Min = -1e300;
    map.frame.x_Max = -1e300 + 1e290;
    setScales(map.frame);
    map.frame.Power = 0; // steps of 1 at 1e300: k + 1 == k
    map.frame.PowerX = 0;
    EXPECT_LE(yTicks(map.frame, map).size(), 1000u);
    EXPECT_LE(xTicks(map.frame, map).size(), 1000u);

    map.frame.scale_y = 0; // a canvas shorter than its margins
    map.frame.scale_x = -1;
    EXPECT_TRUE(yTicks(map.frame, map).empty());
    EXPECT_TRUE(xTicks(map.frame, map).empty());
}

TEST(Ticks, LabelRule)
{
    struct Case {
        double k;
        int32_t power;
        int32_t limit;
        const char* label;
    };
    const Case cases[] = {
        {3, -1, kYPowerLimit, "0.3"},
        {7, -2, kYPowerLimit, "0.07"},
        {-3, -1, kYPowerLimit, "-0.3"},
        {2, 2, kYPowerLimit, "200"},
        {2, 3, kYPowerLimit, "2"},
        {-4, -3, kYPowerLimit, "-4"},
        {1, 3, kXPowerLimit, "1000"},
        {1, -3, kXPowerLimit, "0.001"},
        {12, 4, kXPowerLimit, "12"},
        {0, 1, kYPowerLimit, "0"},
        {-0.0, -1, kYPowerLimit, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tickLabel(c.k, c.power, c.limit), c.label) << c.k << "e" << c.power;
}

// Forms of a title for a short room: whole words only, the unit kept while there is one.
TEST(Ticks, TitleForms)
{
    using Forms = std::vector<std::string>;
    EXPECT_EQ(titleForms("Total field (gammas)"), (Forms{"Total field (gammas)", "Total (gammas)", "(gammas)"}));
    EXPECT_EQ(titleForms("Total induction (nT)"), (Forms{"Total induction (nT)", "Total (nT)", "(nT)"}));
    EXPECT_EQ(titleForms("Anomaly (mGal)"), (Forms{"Anomaly (mGal)", "(mGal)"}));
    EXPECT_EQ(titleForms("Magnetic Anomaly"), (Forms{"Magnetic Anomaly", "Magnetic"}));
    EXPECT_EQ(titleForms("Depth"), (Forms{"Depth"}));
    EXPECT_EQ(titleForms("(m)"), (Forms{"(m)"}));
    EXPECT_EQ(titleForms(""), (Forms{""}));
}

TEST(Ticks, TitleSuffix)
{
    EXPECT_EQ(axisTitle("mGal", 2, kYPowerLimit), "mGal");
    EXPECT_EQ(axisTitle("mGal", 3, kYPowerLimit), "mGal \u00D7 10^3");
    EXPECT_EQ(axisTitle("mGal", -3, kYPowerLimit), "mGal \u00D7 10^-3");
    EXPECT_EQ(axisTitle("Distance", 3, kXPowerLimit), "Distance");
    EXPECT_EQ(axisTitle("Distance", 4, kXPowerLimit), "Distance \u00D7 10^4");
}

// Labels 25 px wide on ticks 12 px apart (k = -3..3), and a one-character gap of 5 px.
TEST(Ticks, LabelStrideIsTheSmallestThatLeavesTheGap)
{
    auto labels = [](double width, double spacing) {
        std::vector<LabelExtent> l;
        for (int k = -3; k <= 3; ++k)
            l.push_back({double(k), k * spacing - width / 2, k * spacing + width / 2});
        return l;
    };
    struct Case {
        double width, spacing, gap;
        int32_t stride;
    };
    for (const Case& c : {Case{10, 20, 5, 1}, Case{15, 20, 5, 1}, Case{16, 20, 5, 2}, Case{25, 12, 5, 3},
             Case{25, 10, 5, 3}, Case{25, 9, 5, 4}, Case{100, 10, 5, 4}})
        EXPECT_EQ(labelStride(labels(c.width, c.spacing), c.gap), c.stride) << c.width << " on " << c.spacing;
    EXPECT_EQ(labelStride({}, 5), 1);
    EXPECT_TRUE(labelledTick(-6, 3));
    EXPECT_TRUE(labelledTick(0, 4));
    EXPECT_FALSE(labelledTick(-5, 3));
    EXPECT_TRUE(labelledTick(7, 1));
}

} // namespace
} // namespace veltrano
