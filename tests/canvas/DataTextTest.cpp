/*
 * Checks the tab-separated text made from a plot series: the title, a Level line ending in the
 * caption, then one row per visible point.
 */
#include "canvas/DataText.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(DataText, VisiblePointsThroughStr)
{
    PlotSeries s;
    s.addPoint(0, 1.5, 0, 1, 0);
    s.addPoint(50, 7, 0, 0, 0);
    s.addPoint(100, 2, 0, 2, 0);
    // Numbers keep every digit needed to read them back, and tiny ones are written without an
    // exponent.
    s.addPoint(0.1 + 0.2, -1e-7, 0, 1, 0);
    EXPECT_EQ(makeDataText("Model Crosssection", "", s),
        "Model Crosssection\nLevel\t\n\t0\t1.5\n\t100\t2\n\t0.30000000000000004\t-0.0000001\n");
}

TEST(DataText, NoVisiblePointAndUnequalArrays)
{
    PlotSeries s;
    s.addPoint(1, 2, 0, 0, 0);
    EXPECT_EQ(makeDataText("T", "cap", s), "T\nLevel\tcap\n");
    s.pt_vis.append(1); // visibility without coordinates
    s.pt_vis.append(1);
    EXPECT_EQ(makeDataText("T", "", s), "T\nLevel\t\n");
}

} // namespace
} // namespace veltrano
