// A range widened to ends that read short.
#include "model/TidyRange.h"

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace veltrano;

// Each end moves outward to a whole multiple of the power of ten at the digits of the width, and
// is the double its short text reads as: no float noise ("-176.59000000000003") is left to show.
TEST(TidyRange, EndsMoveOutwardToShortNumbersOfTheUnitShown)
{
    struct Case { double low, high, unit; int digits; double tidyLow, tidyHigh; const char* lowText; };
    const Case cases[] = {
        {-5, 105, 1, 3, -5, 105, "-5"},
        {8, 52, 1, 3, 8, 52, "8"},
        {-176.59000000000003, 3360.79, 1, 3, -180, 3370, "-180"},
        {-176.59000000000003, 3360.79, 1, 6, -176.59, 3360.79, "-176.59"},
        {-176.59000000000003, 3360.79, 1000, 3, -180, 3370, "-0.18"},
        {-523.4, 10523.4, 1000, 3, -600, 10600, "-0.6"},
        {100003.25, 100013.75, 1, 3, 100003.2, 100013.8, "100003.2"},
        {0.30000000000000004, 0.7, 1, 3, 0.3, 0.7, "0.3"},
        {-1e-12, 3e-12, 1, 2, -1e-12, 3e-12, "-1e-12"},
    };
    for (const Case& c : cases) {
        const auto r = tidyRange(c.low, c.high, c.unit, c.digits);
        ASSERT_TRUE(r) << c.low << " to " << c.high;
        EXPECT_DOUBLE_EQ(r->first, c.tidyLow) << c.low;
        EXPECT_DOUBLE_EQ(r->second, c.tidyHigh) << c.high;
        EXPECT_LE(r->first, c.low + 1e-9 * (c.high - c.low));
        EXPECT_GE(r->second, c.high - 1e-9 * (c.high - c.low));
        // Shown in the unit, the end is its short text, and that text gives it back.
        EXPECT_EQ(Str(r->first / c.unit), c.lowText);
        EXPECT_EQ(Val(c.lowText) * c.unit, r->first);
        // In metres too.
        EXPECT_LE(Str(r->first).size(), 9u) << Str(r->first);
        EXPECT_LE(Str(r->second).size(), 9u) << Str(r->second);
    }
}

TEST(TidyRange, NoRangeNoTidyEnds)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(tidyRange(5, 5, 1, 3));
    EXPECT_FALSE(tidyRange(6, 5, 1, 3));
    EXPECT_FALSE(tidyRange(-inf, 5, 1, 3));
    EXPECT_FALSE(tidyRange(0, std::nan(""), 1, 3));
    EXPECT_FALSE(tidyRange(-1.7e308, 1.7e308, 1, 3)) << "a width beyond the range of a double";
    // Ends next to the largest double stay finite or are refused.
    const auto r = tidyRange(1.79e308, 1.7976931348623157e308, 1, 3);
    EXPECT_TRUE(!r || (std::isfinite(r->first) && std::isfinite(r->second)));
}
