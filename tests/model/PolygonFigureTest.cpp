// A polygon's figure, its label spot, the crossing test and vertex handles.
#include "model/PolygonThing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

using Pixels = std::vector<std::pair<int32_t, int32_t>>;

PolygonThing onScreen(const Pixels& pixels)
{
    PolygonThing p;
    for (const auto& [px, py] : pixels) {
        p.x.append(px);
        p.y.append(py);
    }
    p.rebuildFigure();
    return p;
}

Pixels reversed(Pixels pixels)
{
    return Pixels(pixels.rbegin(), pixels.rend());
}

std::pair<int32_t, int32_t> labelSpot(const Pixels& pixels)
{
    const PolygonThing p = onScreen(pixels);
    return {p.labelX, p.labelY};
}

TEST(PolygonFigure, SegmentsRelativeToVertexOne)
{
    PolygonThing p;
    p.myColor = Color{200, 100, 50};
    for (auto [px, py] : Pixels{{100, 200}, {130, 200}, {100, 230}}) {
        p.x.append(px);
        p.y.append(py);
    }
    p.rebuildFigure();
    ASSERT_NE(p.myFigure, nullptr);
    const FigureShape& f = *p.myFigure;
    EXPECT_EQ(f.FillColor, (Color{200, 100, 50}));
    EXPECT_EQ(f.BorderColor, (Color{0, 0, 0}));
    EXPECT_EQ(f.BorderWidth, 0.5);
    EXPECT_EQ(f.Border, 100);
    ASSERT_EQ(f.segments.size(), 3u);
    const float expected[3][4] = {{0, 0, 30, 0}, {30, 0, 0, 30}, {0, 30, 0, 0}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(f.segments[k].x1, expected[k][0]) << k;
        EXPECT_EQ(f.segments[k].y1, expected[k][1]) << k;
        EXPECT_EQ(f.segments[k].x2, expected[k][2]) << k;
        EXPECT_EQ(f.segments[k].y2, expected[k][3]) << k;
    }
}

TEST(PolygonFigure, EveryRebuildMakesANewFigureAndTooFewVerticesNone)
{
    PolygonThing p = onScreen({{0, 0}, {30, 0}, {0, 30}});
    const auto first = p.myFigure;
    p.rebuildFigure();
    EXPECT_NE(p.myFigure, first);
    p.x.remove(3);
    p.y.remove(3);
    p.labelX = 4;
    p.labelY = 5;
    p.rebuildFigure();
    EXPECT_EQ(p.myFigure, nullptr);
    EXPECT_EQ(p.labelX, 4);
    EXPECT_EQ(p.labelY, 5);
}

// A polygon being drawn shows no fill; every vertex added remakes the figure
// and must not bring the fill back before the owner does.
TEST(PolygonFigure, FillIsOpaqueByDefaultAndKeptThroughRebuilds)
{
    PolygonThing p = onScreen({{0, 0}, {30, 0}, {0, 30}});
    ASSERT_NE(p.myFigure, nullptr);
    EXPECT_EQ(p.myFigure->Fill, 100);
    p.myFigure->Fill = 0;
    p.appendPoint(10, 40);
    p.rebuildFigure();
    ASSERT_NE(p.myFigure, nullptr);
    EXPECT_EQ(p.myFigure->Fill, 0);
    p.myFigure->Fill = 100;
    p.rebuildFigure();
    EXPECT_EQ(p.myFigure->Fill, 100);
    // Below three vertices there is no figure; the next one starts opaque.
    PolygonThing q = onScreen({{0, 0}, {30, 0}});
    EXPECT_EQ(q.myFigure, nullptr);
    q.appendPoint(0, 30);
    ASSERT_NE(q.myFigure, nullptr);
    EXPECT_EQ(q.myFigure->Fill, 100);
}

struct CrossingCase {
    int32_t px, py;
    bool inside;
};

TEST(PolygonCrossing, SquareInBothOrders)
{
    // Top and left sides are inside, bottom and right outside; of the
    // corners only the top-left one.
    const std::vector<CrossingCase> cases{
        {5, 5, true},    {0, 0, true},    {5, 0, true},    {0, 5, true},    {10, 0, false},
        {0, 10, false},  {10, 10, false}, {5, 10, false},  {10, 5, false},  {-1, 5, false},
        {5, -1, false},  {9, 9, true},    {11, 5, false},  {5, 11, false},
    };
    const Pixels square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const PolygonThing forward = onScreen(square);
    const PolygonThing backward = onScreen(reversed(square));
    for (const CrossingCase& c : cases) {
        EXPECT_EQ(forward.pointInside(c.px, c.py), c.inside) << c.px << "," << c.py;
        EXPECT_EQ(backward.pointInside(c.px, c.py), c.inside) << c.px << "," << c.py << " reversed";
    }
}

TEST(PolygonCrossing, ColumnThroughAVertex)
{
    // A diamond: the column x = 0 passes through its top and bottom vertices.
    const PolygonThing diamond = onScreen({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    EXPECT_TRUE(diamond.pointInside(0, 0));
    EXPECT_TRUE(diamond.pointInside(0, -9));
    EXPECT_FALSE(diamond.pointInside(0, -11));
    EXPECT_FALSE(diamond.pointInside(0, 10));
    EXPECT_TRUE(diamond.pointInside(-9, 0));
    EXPECT_FALSE(diamond.pointInside(10, 0));
}

TEST(PolygonCrossing, ModelVerticesRayGoesUpward)
{
    PolygonThing p;
    for (auto [xr, yr] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) {
        p.x_raw.append(xr);
        p.y_raw.append(yr);
    }
    EXPECT_TRUE(p.pointInsideRaw(5, 5));
    EXPECT_TRUE(p.pointInsideRaw(5, 0));   // on the lower elevation side
    EXPECT_FALSE(p.pointInsideRaw(5, 10)); // on the upper elevation side
    EXPECT_FALSE(p.pointInsideRaw(10, 5));
    EXPECT_FALSE(p.pointInside(5, 5)); // no screen vertices
}

TEST(PolygonCrossing, FarApartPixelsDoNotOverflow)
{
    // The diagonal from one corner of the Int32 range to the other: the product
    // of the two differences exceeds even the 64-bit integer range.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    const PolygonThing p = onScreen({{lo, lo}, {hi, lo}, {hi, hi}});
    EXPECT_TRUE(p.pointInside(hi - 1, hi - 3));
    EXPECT_FALSE(p.pointInside(hi - 1, hi - 1));
    EXPECT_TRUE(p.pointInside(1000, 999));
    EXPECT_FALSE(p.pointInside(1000, 1001));
    EXPECT_TRUE(p.pointInside(-1000000, -1000001));
    EXPECT_FALSE(p.pointInside(-1000000, -999999));
}

TEST(PolygonLabel, SpotsFromCentroidBoxAndSearch)
{
    // Centroid inside.
    EXPECT_EQ(labelSpot({{0, 0}, {30, 0}, {0, 30}}), (std::pair<int32_t, int32_t>{10, 10}));
    // A square with a slot cut in from the right: the centroid (26, 20) lies
    // in the slot, the box centre (20, 20) in the solid part.
    EXPECT_EQ(labelSpot({{0, 0}, {40, 0}, {40, 19}, {25, 19}, {25, 21}, {40, 21}, {40, 40}, {0, 40}}),
              (std::pair<int32_t, int32_t>{20, 20}));
    // The arch: centroid (20, 23) and box centre (20, 20) lie in the slot
    // between the legs; the first probe (22, 23) lies in the right leg.
    EXPECT_EQ(labelSpot({{0, 0}, {40, 0}, {40, 40}, {21, 40}, {21, 12}, {19, 12}, {19, 40}, {0, 40}}),
              (std::pair<int32_t, int32_t>{22, 23}));
    // All on one horizontal line: the centroid without a test.
    EXPECT_EQ(labelSpot({{0, 5}, {10, 5}, {20, 5}}), (std::pair<int32_t, int32_t>{10, 5}));
    EXPECT_EQ(labelSpot({{3, 0}, {3, 9}, {3, 30}}), (std::pair<int32_t, int32_t>{3, 13}));
}

TEST(PolygonLabel, LShapeSearchDriftsUpAndLeftWithTruncation)
{
    // Centroid (16, 16) and box centre (20, 20) are outside the L. Truncation
    // pulls the second and third move of each round back by a pixel, so the
    // probes drift up and to the left until one lands in the leg at (9, 23).
    EXPECT_EQ(labelSpot({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 40}, {0, 40}}),
              (std::pair<int32_t, int32_t>{9, 23}));
}

TEST(PolygonLabel, FallsBackToVertexOneWhenNoPixelIsInside)
{
    // A sliver with no pixel inside under the crossing rule.
    EXPECT_EQ(labelSpot({{0, 1}, {40, 0}, {40, 1}}), (std::pair<int32_t, int32_t>{0, 1}));
    // The same sliver two thousand million pixels long: the search is bounded.
    EXPECT_EQ(labelSpot({{-5, 1}, {2000000000, 0}, {2000000000, 1}}), (std::pair<int32_t, int32_t>{-5, 1}));
    // At the ends of the pixel range the probes clamp and still end.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(labelSpot({{lo, 1}, {hi, 0}, {hi, 1}}), (std::pair<int32_t, int32_t>{lo, 1}));
}

TEST(PolygonLabel, ALongThinBodyGetsItsLabelInside)
{
    // Thin L shapes far longer than high, scrolled partly or wholly off the
    // left of the view, vertex 1 outside their pixels, the centroid and the
    // box centre in the open corner: the probes never meet the legs, and the
    // search runs out of probes long before its radius reaches the length.
    // The label must still land on the body, with few vertices or with many.
    struct Case { int32_t left, top, vertices; };
    const int32_t length = 40000, height = 12, thickness = 2;
    for (Case c : {Case{-60000, 100, 6}, Case{-20000, 100, 6}, Case{-60000, 100, 3000}}) {
        const Pixels corners{{length, height - thickness}, {thickness, height - thickness}, {thickness, 0},
                             {0, 0}, {0, height}, {length, height}};
        // The outline with each side cut into as many edges as it takes.
        Pixels outline;
        const int32_t perSide = c.vertices / 6;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const auto [x1, y1] = corners[k];
            const auto [x2, y2] = corners[(k + 1) % corners.size()];
            for (int32_t i = 0; i < perSide; ++i)
                outline.emplace_back(c.left + x1 + (x2 - x1) * i / perSide, c.top + y1 + (y2 - y1) * i / perSide);
        }
        const PolygonThing p = onScreen(outline);
        EXPECT_FALSE(p.pointInside(p.x[1], p.y[1]));
        EXPECT_TRUE(p.pointInside(p.labelX, p.labelY))
            << "from x " << c.left << ", " << outline.size() << " vertices: (" << p.labelX << ", " << p.labelY << ")";
    }
}

TEST(PolygonHandle, CentredOnScreenVertex)
{
    const PolygonThing p = onScreen({{120, 45}, {150, 45}, {150, 90}});
    const auto handle = p.pointHandle(1);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->x, 120);
    EXPECT_EQ(handle->y, 45);
    EXPECT_EQ(handle->width, 5);
    EXPECT_EQ(handle->height, 5);
    EXPECT_EQ(p.pointHandle(3)->y, 90);
    EXPECT_THROW(p.pointHandle(0), OutOfBounds);
    EXPECT_THROW(p.pointHandle(4), OutOfBounds);
}

} // namespace
} // namespace veltrano
