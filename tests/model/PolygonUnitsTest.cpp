// Rescaling a polygon's model vertices between metres and kilometres, and its extents.
#include "model/PolygonThing.h"
#include "PolygonFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

using Points = std::vector<std::pair<double, double>>;

// Appends straight to the two raw arrays, one x and one y per point, so they stay equally long.
// The scale is not touched: the numbers count in whatever unit the polygon has at that moment.
void appendRawVertices(PolygonThing& p, const Points& points)
{
    for (const auto& [xr, yr] : points) {
        p.x_raw.append(xr);
        p.y_raw.append(yr);
    }
}

// Reads vertices 1 to ubound, which is 0 for an empty polygon, so the result is then empty. The
// bound comes from x_raw alone, so y_raw must be at least as long.
Points rawVertices(const PolygonThing& p)
{
    Points out;
    for (int32_t k = 1; k <= p.x_raw.ubound(); ++k)
        out.emplace_back(p.x_raw(k), p.y_raw(k));
    return out;
}

TEST(PolygonUnits, NewPolygonInKilometresTakesLaterVerticesAsKilometres)
{
    PolygonThing p;
    p.rescale_raw(1000);
    EXPECT_EQ(p.x_raw.ubound(), 0);
    EXPECT_EQ(p.xScale(), 1000);
    EXPECT_EQ(p.yScale(), 1000);
    // These values are stored as given and multiplied by 1000 only when read in metres: x of
    // vertex 2 is 2 * 1000 = 2000, y of vertex 3 is -3 * 1000 = -3000.
    appendRawVertices(p, {{1, -1}, {2, -1}, {2, -3}, {1, -3}});
    EXPECT_EQ(p.xMeters(2), 2000);
    EXPECT_EQ(p.yMeters(3), -3000);
}

TEST(PolygonUnits, MetresToKilometresAndBack)
{
    PolygonThing p;
    appendRawVertices(p, {{1500, -200}, {2500, -200}, {2500, -700}});
    p.rescale_raw(1000);
    // The comparison is exact, without a tolerance: -200 must become the very double written as
    // -0.2.
    EXPECT_EQ(rawVertices(p), (Points{{1.5, -0.2}, {2.5, -0.2}, {2.5, -0.7}}));
    EXPECT_EQ(p.xScale(), 1000);
    EXPECT_EQ(p.yScale(), 1000);
    EXPECT_EQ(p.xMeters(1), 1500);
    EXPECT_EQ(p.yMeters(3), -700);
    // In raw coordinates top is the smallest y and bottom the greatest, so the deepest vertices
    // give top_raw.
    EXPECT_EQ(p.top_raw(), -0.7);
    EXPECT_EQ(p.bottom_raw(), -0.2);
    EXPECT_EQ(p.top_raw_m(), -700);
    EXPECT_EQ(p.bottom_raw_m(), -200);
    EXPECT_EQ(p.left_raw_m(), 1500);
    EXPECT_EQ(p.right_raw_m(), 2500);

    p.rescale_raw(1);
    const Points metres{{1500, -200}, {2500, -200}, {2500, -700}};
    EXPECT_EQ(rawVertices(p), metres);
    EXPECT_EQ(p.xScale(), 1);
    // Asking for the current unit must not multiply again, or 1500 would become 1500000.
    p.rescale_raw(1);
    EXPECT_EQ(rawVertices(p), metres);
    EXPECT_EQ(p.xScale(), 1);
}

TEST(PolygonUnits, KilometresTwiceChangesNothingTheSecondTime)
{
    PolygonThing p;
    appendRawVertices(p, {{1500, -200}, {2500, -200}, {2500, -700}});
    p.rescale_raw(1000);
    // A second division would turn 1.5 into 0.0015.
    p.rescale_raw(1000);
    EXPECT_EQ(rawVertices(p), (Points{{1.5, -0.2}, {2.5, -0.2}, {2.5, -0.7}}));
}

// A unit other than metres or kilometres (no Units mark) keeps the values.
TEST(PolygonUnits, NeitherUnitKeepsValuesAndMetresFollowKilometres)
{
    PolygonThing neither;
    appendRawVertices(neither, {{1500, -200}, {2500, -200}, {2500, -700}});
    neither.rescale_raw(0);
    EXPECT_EQ(rawVertices(neither), (Points{{1500, -200}, {2500, -200}, {2500, -700}}));
    EXPECT_EQ(neither.xScale(), 1);
    EXPECT_EQ(neither.yScale(), 1);

    PolygonThing both;
    both.rescale_raw(1000); // empty: scales become 1000
    appendRawVertices(both, {{1.5, -0.2}, {2.5, -0.2}, {2.5, -0.7}});
    both.rescale_raw(1);
    EXPECT_EQ(rawVertices(both), (Points{{1500, -200}, {2500, -200}, {2500, -700}}));
    EXPECT_EQ(both.xScale(), 1);
}

TEST(PolygonExtents, RectangleInModelUnitsAndOnScreen)
{
    // The expected edges follow x * 4 across and 100 - 4 * elevation down: x 10 gives 40,
    // elevation -1 gives 104 and -5 gives 120.
    auto canvas = std::make_shared<test::LinearCanvas>(0, 100, 4);
    PolygonThing p;
    appendRawVertices(p, {{10, -1}, {20, -1}, {20, -5}, {10, -5}});
    p.mySectionCanvas = canvas;
    p.rebuildFromRaw();
    EXPECT_EQ(p.left_raw(), 10);
    EXPECT_EQ(p.right_raw(), 20);
    EXPECT_EQ(p.top_raw(), -5);
    EXPECT_EQ(p.bottom_raw(), -1);
    EXPECT_EQ(p.leftEdge(), 40);
    EXPECT_EQ(p.rightEdge(), 80);
    // The deepest vertices (elevation -5) are drawn lowest: greatest y.
    EXPECT_EQ(p.bottom(), 120);
    EXPECT_EQ(p.topEdge(), 104);
}

TEST(PolygonExtents, PolygonWithoutVerticesIsSafe)
{
    PolygonThing p;
    // With no vertices the extents are 0 instead of throwing, on screen and in metres too.
    EXPECT_EQ(p.left_raw(), 0);
    EXPECT_EQ(p.right_raw(), 0);
    EXPECT_EQ(p.top_raw(), 0);
    EXPECT_EQ(p.bottom_raw(), 0);
    EXPECT_EQ(p.leftEdge(), 0);
    EXPECT_EQ(p.rightEdge(), 0);
    EXPECT_EQ(p.topEdge(), 0);
    EXPECT_EQ(p.bottom(), 0);
    EXPECT_EQ(p.left_raw_m(), 0);
    EXPECT_EQ(p.bottom_raw_m(), 0);
    EXPECT_FALSE(p.pointInside(0, 0));
    EXPECT_FALSE(p.pointInsideRaw(0, 0));
    // Rescaling and rebuilding accept an empty polygon that has no canvas, and no figure results.
    p.rescale_raw(1);
    p.rebuildFromRaw();
    EXPECT_EQ(p.myFigure, nullptr);
    // Reading a vertex by index throws, whereas inserting or deleting one reports false.
    EXPECT_THROW(p.xMeters(1), OutOfBounds);
    EXPECT_THROW(p.yMeters(0), OutOfBounds);
    EXPECT_FALSE(p.insertPoint(1));
    EXPECT_FALSE(p.deletePoint(1));
}

TEST(PolygonExtents, VertexIndexOutsideOneToNFails)
{
    PolygonThing p;
    appendRawVertices(p, {{1, 2}, {3, 4}, {5, 6}});
    EXPECT_THROW(p.xMeters(0), OutOfBounds);
    EXPECT_THROW(p.xMeters(4), OutOfBounds);
    EXPECT_THROW(p.yMeters(-1), OutOfBounds);
    EXPECT_EQ(p.yMeters(3), 6); // scale never set counts as metres
}

// A vertex too far out for metres becomes the largest double there is, never infinity.
TEST(PolygonUnits, KilometresTooLargeForMetresStayFinite)
{
    PolygonThing p;
    p.rescale_raw(1000);
    const double largest = std::numeric_limits<double>::max();
    // Each coordinate is limited on its own and keeps its sign: 1e306 * 1000 exceeds the largest
    // double, about 1.8e308, while the 2 beside -1e306 still becomes 2000.
    appendRawVertices(p, {{1e306, -1e306}, {-1e306, 2}, {1.5, largest}});
    p.rescale_raw(1);
    EXPECT_EQ(rawVertices(p), (Points{{largest, -largest}, {-largest, 2000}, {1500, largest}}));
}

} // namespace
} // namespace veltrano
