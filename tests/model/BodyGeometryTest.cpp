#include "BodyTestSupport.h"

#include <gtest/gtest.h>

using namespace veltrano;
using namespace veltrano::testing;

TEST(BodyOrientation, FollowsTheWindingWhateverTheFirstVertex)
{
    struct Case { std::vector<Point> points; bool clockwise; };
    const std::vector<Point> concave = {{0.5, -0.3}, {0.9, -0.1}, {0.9, -0.6}, {0.1, -0.6}, {0.1, -0.1}};
    // Vertex 1 and both neighbours on one vertical line: the cross product
    // there is 0 and the area's sign decides.
    const std::vector<Point> vertical = {{-50, -150}, {-50, -100}, {50, -100}, {50, -200}, {-50, -200}};
    const Case cases[] = {
        {square(), true},
        {reversed(square()), false},
        {concave, true},
        {reversed(concave), false},
        {vertical, true},
        {reversed(vertical), false},
        {{{0, 0}, {0, -1}, {0, -2}}, false}, // no area at all
    };
    for (const Case& c : cases) {
        body b;
        b.myShape = makeShape(c.points);
        b.clockwise = !c.clockwise;
        b.drawPolarity();
        EXPECT_EQ(b.clockwise, c.clockwise) << c.points.size() << " vertices from (" << c.points[0].first << ", "
                                            << c.points[0].second << ")";
    }
}

TEST(BodyOrientation, FewerThanThreeVerticesLeaveTheFlag)
{
    for (std::vector<Point> points : {std::vector<Point>{}, {{1, 2}}, {{1, 2}, {3, -4}}}) {
        for (bool flag : {false, true}) {
            body b;
            b.myShape = makeShape(points);
            b.clockwise = flag;
            b.drawPolarity();
            EXPECT_EQ(b.clockwise, flag);
        }
    }
}

TEST(BodyEdges, SlopeAndDipOfEachEdge)
{
    // Edges: 1-2 rises at 45 degrees, 2-3 vertical down, 3-4 of no length,
    // 4-5 vertical up, 5-1 (closing) falls gently.
    body b;
    b.myShape = makeShape({{0, 0}, {10, 10}, {10, 4}, {10, 4}, {10, 8}});
    struct Case { int edge; double slope; double dip; };
    const Case cases[] = {
        {1, 1.0, 44.99999999412423},
        {2, 9e99, 89.99999998824846},
        {3, 0.0, 0.0},
        {4, -9e99, -89.99999998824846},
        {5, 0.8, 38.65980824904218},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.slope(c.edge), c.slope) << "edge " << c.edge;
        EXPECT_DOUBLE_EQ(b.dip(c.edge), c.dip) << "edge " << c.edge;
    }
    EXPECT_THROW(b.slope(0), OutOfBounds);
    EXPECT_THROW(b.slope(6), OutOfBounds);
    EXPECT_THROW(body().slope(1), NilObject);
}

// Neighbouring vertices further apart than the largest double: the difference overflows, yet the
// slope keeps its sign and the dip is a number (a vertical edge, or the finite ratio of the halves).
TEST(BodyEdges, VerticesFurtherApartThanTheLargestDoubleHaveADip)
{
    body b;
    b.myShape = makeShape({{0, -1e308}, {0, 1e308}, {1e308, -1e308}, {1e308, 1e308}});
    EXPECT_EQ(b.slope(1), -9e99) << "vertical, rising";
    EXPECT_DOUBLE_EQ(b.slope(2), -2.0) << "both differences overflow";
    EXPECT_EQ(b.slope(3), -9e99) << "vertical, rising";
    EXPECT_DOUBLE_EQ(b.slope(4), 2.0) << "both differences overflow";
    for (int edge = 1; edge <= 4; ++edge)
        EXPECT_FALSE(std::isnan(b.dip(edge))) << "edge " << edge;
    b.myShape = makeShape({{0, 1e308}, {0, -1e308}});
    EXPECT_EQ(b.slope(1), 9e99) << "vertical, falling";
}

TEST(BodyEdges, InsertPointPassesThePolygonsAnswer)
{
    body b;
    b.myShape = makeShape(square());
    EXPECT_FALSE(b.insertPoint(0));
    EXPECT_FALSE(b.insertPoint(5));
    EXPECT_EQ(b.myShape->x_raw.ubound(), 4);
    EXPECT_TRUE(b.insertPoint(4)); // the closing edge: appended as vertex 5
    EXPECT_EQ(b.myShape->x_raw(5), -50);
    EXPECT_EQ(b.myShape->y_raw(5), -150);
    EXPECT_TRUE(b.insertPoint(1));
    EXPECT_EQ(b.myShape->x_raw(2), 0);
    EXPECT_EQ(b.myShape->y_raw(2), -100);
    EXPECT_EQ(b.myShape->x_raw.ubound(), 6);
}

TEST(BodyEdges, RealBottomIsTheShallowestElevation)
{
    body b;
    b.myShape = makeShape({{1.5, -0.2}, {2.5, -0.2}, {2.5, -0.7}}, true);
    EXPECT_EQ(b.real_bottom(), -0.2);
}

TEST(BodyOverhead, MarksABodyAboveAStationInMetres)
{
    // Square from x -50 to 50, elevations -100 to -200; stations are given in
    // metres with z as a depth. The same body stored in kilometres behaves alike.
    for (bool kilometres : {false, true}) {
        const double unit = kilometres ? 1000 : 1;
        std::vector<Point> points;
        for (Point p : square())
            points.emplace_back(p.first / unit, p.second / unit);
        struct Case { double x; double z; bool above; };
        const Case cases[] = {
            {0, 300, true},      // below the deepest vertex
            {-49.9, 200.1, true},
            {0, 200, false},     // level with the deepest vertex
            {0, 150, false},     // inside the body
            {0, 0, false},       // on the surface above it
            {-50, 300, false},   // on the left edge's line
            {50, 300, false},    // on the right edge's line
            {60, 300, false},
        };
        for (const Case& c : cases) {
            body b;
            b.myShape = makeShape(points, kilometres);
            EXPECT_EQ(b.checkIfAbove(c.x, c.z), c.above) << c.x << ", " << c.z << (kilometres ? " km" : " m");
            EXPECT_EQ(b.overhead, c.above);
        }
        // The test taken once for all the stations, as the windows take it, tells the same.
        body all;
        all.myShape = makeShape(points, kilometres);
        const body::OverheadTest test = all.overheadTest();
        for (const Case& c : cases)
            EXPECT_EQ(test.over(c.x, c.z), c.above) << c.x << ", " << c.z << (kilometres ? " km" : " m");
    }
}

TEST(BodyOverhead, NeverClearsTheMark)
{
    body b;
    b.myShape = makeShape(square());
    b.overhead = true;
    EXPECT_FALSE(b.checkIfAbove(0, 0));
    EXPECT_TRUE(b.overhead);

    body empty;
    empty.myShape = makeShape({});
    EXPECT_FALSE(empty.checkIfAbove(0, 10));
    EXPECT_FALSE(empty.overhead);
}
