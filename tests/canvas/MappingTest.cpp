#include "canvas/CanvasMapping.h"
#include "ProfileFrame.h"
#include "canvas/PlotLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace veltrano {
namespace {

CanvasMapping profileMapping()
{
    CanvasMapping map;
    map.frame = test::profileFrame();
    setScales(map.frame);
    return map;
}

TEST(Mapping, UnitsToPixelsAndBack)
{
    const CanvasMapping map = profileMapping();
    EXPECT_DOUBLE_EQ(map.frame.scale_x, 4);
    EXPECT_DOUBLE_EQ(map.frame.scale_y, 0.28);
    EXPECT_EQ(map.XS(25), 150);
    EXPECT_EQ(map.XS(25.1), 150);
    EXPECT_DOUBLE_EQ(map.XData(151), 25.25);
    EXPECT_EQ(map.YS(-500), 160);
    EXPECT_DOUBLE_EQ(map.YData(160), -500);
    EXPECT_EQ(map.XS(0), 50);
    EXPECT_EQ(map.XS(100), 450);
    EXPECT_EQ(map.YS(-1000), 300);
    EXPECT_EQ(map.YS(0), 20);
}

TEST(Mapping, RoundsToNearest)
{
    const CanvasMapping map = profileMapping();
    EXPECT_EQ(map.XS(25.2), 151);  // 150.8
    EXPECT_EQ(map.XS(-0.2), 49);   // 49.2
    EXPECT_EQ(map.YS(-498), 159);  // 159.44
    EXPECT_EQ(map.YS(-502), 161);  // 160.56
}

TEST(Mapping, PixelsRoundAsRoundThenSaturate)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994, -0.49999999999999994,
        std::nextafter(0.5, 1.0), std::nextafter(-0.5, -1.0), 4503599627370495.5, 1e15 + 0.5, 123456.49999999999,
        2147483646.4, 2147483646.5, std::nextafter(2147483647.0, 0.0), 2147483647.0, 2147483647.5, 3e9,
        -2147483647.4, -2147483647.5, std::nextafter(-2147483648.0, 0.0), -2147483648.0, -2147483648.5, -3e9,
        inf, -inf, std::nan("")};
    for (double v : values)
        EXPECT_EQ(roundedPixel(v), toInt32(std::round(v))) << v;
    for (int32_t k = -2000; k <= 2000; ++k) {
        const double v = k / 8.0 + k * 1e-7;
        EXPECT_EQ(roundedPixel(v), toInt32(std::round(v))) << v;
    }
}

TEST(Mapping, ScreenCoordinatesSaturate)
{
    const CanvasMapping map = profileMapping();
    const int32_t top = std::numeric_limits<int32_t>::max();
    const int32_t low = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(map.XS(1e300), top);
    EXPECT_EQ(map.XS(-1e300), low);
    EXPECT_EQ(map.YS(1e300), low);
    EXPECT_EQ(map.YS(-1e300), top);
    EXPECT_EQ(map.XS(std::numeric_limits<double>::infinity()), top);
    EXPECT_EQ(map.XS(std::nan("")), 0);
}

TEST(Mapping, FollowsTheFrameAtEveryCall)
{
    CanvasMapping map = profileMapping();
    map.frame.x_bottom = 60;
    EXPECT_EQ(map.XS(0), 60);
    EXPECT_DOUBLE_EQ(map.XData(64), 1);
}

} // namespace
} // namespace veltrano
