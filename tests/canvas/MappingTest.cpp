/*
 * Checks the mapping between data units and pixels, in both directions, against hand-worked pixels
 * and a formula recomputed in the test. Most cases start from one profile frame whose scales are
 * set first, since the mapping reads range, edges and scales from the frame it holds. Columns grow
 * with x, while rows shrink as y grows. The last test runs the array overloads against the
 * single-value ones and the plain formula, so an error common to both overloads would still show.
 */
#include "canvas/CanvasMapping.h"
#include "ProfileFrame.h"
#include "canvas/PlotLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace veltrano {
namespace {

// The frame must be in place before setScales, which derives the scales from its range and edges:
// 400 columns over 100 units give 4, and 280 rows over 1000 units give 0.28.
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
    // 4 * 25.1 + 50 is 150.4, which rounds down to the same column as 25. The way back starts from
    // the whole pixel: (151 - 50) / 4 = 25.25.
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

// Halves must go away from zero, as std::round takes them, and results beyond int32_t must stop at
// its limits. 0.49999999999999994 is listed because adding 0.5 to it in double gives 1, so a
// rounding built on that sum would return 1 instead of 0.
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
        // The small term moves every tie except zero's neighbourhood slightly away from zero: k =
        // 4 gives 0.5000004, which must become 1.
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
    // Rows are subtracted from y_bottom, so a huge positive y ends at the lowest int32_t, the
    // reverse of x. NaN maps to 0.
    EXPECT_EQ(map.YS(1e300), low);
    EXPECT_EQ(map.YS(-1e300), top);
    EXPECT_EQ(map.XS(std::numeric_limits<double>::infinity()), top);
    EXPECT_EQ(map.XS(std::nan("")), 0);
}

TEST(Mapping, FollowsTheFrameAtEveryCall)
{
    CanvasMapping map = profileMapping();
    // The edge moves after the scales were set, so scale_x stays 4 and a mapping that had cached
    // the old edge would fail: (64 - 60) / 4 = 1.
    map.frame.x_bottom = 60;
    EXPECT_EQ(map.XS(0), 60);
    EXPECT_DOUBLE_EQ(map.XData(64), 1);
}

// Many values mapped at once give the pixels of mapping each alone, in every mapping, however
// many values there are (whole blocks, a part of one, a single value), wherever they lie.
TEST(Mapping, ManyAtOnceAsOneByOne)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    const double special[] = {0, -0.0, tiny, -tiny, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 0.49999999999999994,
        -0.49999999999999994, std::nextafter(0.5, 1.0), std::nextafter(-0.5, -1.0), 4503599627370495.5,
        4503599627370496.0, 9007199254740993.0, 1e15 + 0.5, 123456.49999999999, 2147483646.4, 2147483646.5,
        std::nextafter(2147483647.0, 0.0), 2147483647.0, 2147483647.5, 3e9, -2147483647.4, -2147483647.5,
        std::nextafter(-2147483648.0, 0.0), -2147483648.0, -2147483648.5, -3e9, 1e300, -1e300, inf, -inf,
        std::nan(""), -std::nan(""), 25.2, -0.2, -498, -502, 150.5, -150.5};
    std::vector<double> values(std::begin(special), std::end(special));
    for (int32_t k = -3000; k <= 3000; ++k)
        values.push_back(k / 8.0 + k * 1e-7);
    // These cover the profile's depth range from -1000 to about -1.4; at 0.28 pixels a unit they
    // lie 0.4 of a row apart.
    for (int32_t k = 0; k < 700; ++k)
        values.push_back(-1000.0 + k * 1.4285714285714286);

    struct MappingCase {
        const char* name;
        PlotFrame frame;
    };
    // With zero offsets and a scale of 1 the pixel is the rounded value itself, so the special
    // values reach the rounding unchanged.
    PlotFrame unit = test::profileFrame();
    unit.x_bottom = unit.y_bottom = 0;
    unit.x_Min = unit.y_Min = 0;
    unit.scale_x = 1;
    unit.scale_y = -1; // rows: 0 - (-1) * y = y
    PlotFrame profile = test::profileFrame();
    setScales(profile);
    PlotFrame far = profile; // far from the origin, a small scale: inexact at every step
    far.x_Min = -123456.789;
    far.y_Min = 98765.4321;
    far.x_bottom = -70000;
    far.y_bottom = 2000000000;
    far.scale_x = 0.0123456789;
    far.scale_y = 3.3333333333333335;
    const MappingCase cases[] = {{"unit", unit}, {"profile", profile}, {"far", far}};
    for (const MappingCase& c : cases) {
        CanvasMapping map;
        map.frame = c.frame;
        // The lengths stand just below, at and above 256, besides very short runs and the whole
        // list.
        for (std::size_t n : {std::size_t{1}, std::size_t{3}, std::size_t{255}, std::size_t{256}, std::size_t{257},
                 values.size()}) {
            // Each length is taken from the front and from the very end of the list; for the whole
            // list both starts are 0.
            for (std::size_t first : {std::size_t{0}, values.size() - n}) {
                std::vector<int32_t> columns(n), rows(n);
                map.XS(values.data() + first, n, columns.data());
                map.YS(values.data() + first, n, rows.data());
                for (std::size_t i = 0; i < n; ++i) {
                    const double v = values[first + i];
                    ASSERT_EQ(columns[i], map.XS(v)) << c.name << ", x " << v;
                    ASSERT_EQ(rows[i], map.YS(v)) << c.name << ", y " << v;
                    // The formula keeps the order of operations of the mapping, because the far
                    // frame is inexact and another order could round to a different pixel.
                    ASSERT_EQ(columns[i], toInt32(std::round(c.frame.scale_x * (v - c.frame.x_Min) + c.frame.x_bottom)))
                        << c.name << ", x " << v;
                    ASSERT_EQ(rows[i], toInt32(std::round(c.frame.y_bottom - c.frame.scale_y * (v - c.frame.y_Min))))
                        << c.name << ", y " << v;
                }
            }
        }
    }
}

} // namespace
} // namespace veltrano
