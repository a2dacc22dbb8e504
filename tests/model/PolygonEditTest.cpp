// Vertex edits of a polygon and its conversions through a canvas or its events.
#include "model/PolygonThing.h"
#include "PolygonFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

using Points = std::vector<std::pair<double, double>>;
using Pixels = std::vector<std::pair<int32_t, int32_t>>;

// Appends only to the model arrays; the screen arrays and the figure stay as they were. A test
// that wants pixels has to call rebuildFromRaw afterwards, and the PolygonNeverShown tests rely on
// this gap.
void fillRaw(PolygonThing& p, const Points& points)
{
    for (const auto& [xr, yr] : points) {
        p.x_raw.append(xr);
        p.y_raw.append(yr);
    }
}

// Vertices are numbered from 1 to ubound, so vertex k of the polygon is element k - 1 of the
// returned vector: rawPoints(p)[4] is vertex 5.
Points rawPoints(const PolygonThing& p)
{
    Points out;
    for (int32_t k = 1; k <= p.x_raw.ubound(); ++k)
        out.emplace_back(p.x_raw(k), p.y_raw(k));
    return out;
}

// The loop runs by the length of x alone, so the two arrays are first checked to be equally long;
// that check records a failure without stopping the test.
Pixels screenPoints(const PolygonThing& p)
{
    EXPECT_EQ(p.x.ubound(), p.y.ubound());
    Pixels out;
    for (int32_t k = 1; k <= p.x.ubound(); ++k)
        out.emplace_back(p.x(k), p.y(k));
    return out;
}

// The outline is not closed by repeating a vertex: edge k runs from vertex k to vertex k + 1, and
// edge 4 runs from vertex 4 back to vertex 1.
const Points kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// A square shown on a canvas: pixel = 100 + 2 * x, 100 - 2 * y.
struct ShownSquare : ::testing::Test {
    // The canvas has to be set before the rebuild, because with neither a canvas nor events to
    // convert through, each screen vertex would come out as (0, 0).
    void SetUp() override
    {
        fillRaw(p, kSquare);
        p.mySectionCanvas = canvas;
        p.rebuildFromRaw();
    }
    // The fixture shares the canvas with the polygon, so a test can change its origin and scale or
    // read its log while the polygon uses it.
    std::shared_ptr<test::LinearCanvas> canvas = std::make_shared<test::LinearCanvas>(100, 100, 2);
    PolygonThing p;
};

// Vertex 3 at (10, 10) gives 100 + 2 * 10 = 120 and 100 - 2 * 10 = 80, as the y axis is turned
// over on the screen.
TEST_F(ShownSquare, RebuildMirrorsModelThroughCanvas)
{
    EXPECT_EQ(screenPoints(p), (Pixels{{100, 100}, {120, 100}, {120, 80}, {100, 80}}));
    ASSERT_NE(p.myFigure, nullptr);
    EXPECT_EQ(p.myFigure->segments.size(), 4u);
}

// The index names the edge by its first vertex, and the new vertex goes in behind it, as number 2
// here, in the model and on the screen alike; later vertices move up by one.
TEST_F(ShownSquare, InsertMidpointOfInnerEdge)
{
    EXPECT_TRUE(p.insertPoint(1));
    EXPECT_EQ(rawPoints(p), (Points{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(screenPoints(p), (Pixels{{100, 100}, {110, 100}, {120, 100}, {120, 80}, {100, 80}}));
    EXPECT_EQ(p.myFigure->segments.size(), 5u);
}

// The closing edge joins (0, 10) to (0, 0). Its midpoint (0, 5) becomes vertex 5 rather than going
// before vertex 1, so the numbers of the existing vertices hold; its pixel is y = 100 - 2 * 5 =
// 90.
TEST_F(ShownSquare, InsertMidpointOfClosingEdgeAppends)
{
    EXPECT_TRUE(p.insertPoint(4));
    EXPECT_EQ(rawPoints(p), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}}));
    EXPECT_EQ(screenPoints(p), (Pixels{{100, 100}, {120, 100}, {120, 80}, {100, 80}, {100, 90}}));
}

// With four vertices the valid indexes are 1 to 4; 0 and 5 lie just outside on either side. State
// is compared after each index, so a partial edit cannot be hidden by a later one.
TEST_F(ShownSquare, BadIndexesChangeNothing)
{
    const Pixels before = screenPoints(p);
    for (int32_t i : {0, 5, -1}) {
        EXPECT_FALSE(p.insertPoint(i)) << i;
        EXPECT_FALSE(p.deletePoint(i)) << i;
        p.changePoint(i, 0, 0);
        EXPECT_EQ(rawPoints(p), kSquare) << i;
        EXPECT_EQ(screenPoints(p), before) << i;
    }
}

TEST_F(ShownSquare, DeleteDownToTriangleThenRefuse)
{
    EXPECT_TRUE(p.deletePoint(2));
    EXPECT_EQ(rawPoints(p), (Points{{0, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(screenPoints(p), (Pixels{{100, 100}, {120, 80}, {100, 80}}));
    EXPECT_EQ(p.myFigure->segments.size(), 3u);
    // Three vertices are the least a polygon may keep, so even a valid index is refused here.
    EXPECT_FALSE(p.deletePoint(1));
    EXPECT_EQ(p.x_raw.ubound(), 3);
}

TEST_F(ShownSquare, ChangePointGoesThroughTheModel)
{
    // At 1.1 pixels a unit, pixel 29 is x = 29 / 1.1, which maps back to
    // 28.999999999999996 and is stored truncated: the screen vertex comes
    // from the new model vertex, not from the pixel given.
    canvas->ox = 0;
    canvas->oy = 0;
    canvas->k = 1.1;
    // The polygon keeps stored pixels, so a change to the canvas shows in them only after a
    // rebuild.
    p.rebuildFromRaw();
    p.changePoint(2, 29, -11);
    EXPECT_EQ(p.x_raw(2), 29 / 1.1);
    EXPECT_EQ(p.y_raw(2), 11 / 1.1);
    EXPECT_EQ(p.x(2), 28);
    EXPECT_EQ(p.y(2), -11);
    // The other vertices stay put: vertex 1 keeps its model x, and vertex 3 keeps the pixel 10 *
    // 1.1 = 11.
    EXPECT_EQ(p.x_raw(1), 0);
    EXPECT_EQ(p.x(3), 11);
}

TEST_F(ShownSquare, CanvasWinsOverEventsAndConvertsXFirst)
{
    int events = 0;
    p.xs = [&](double) { ++events; return 7; };
    p.ys = [&](double) { ++events; return 7; };
    p.xdata = [&](int32_t) { ++events; return 7.0; };
    p.ydata = [&](int32_t) { ++events; return 7.0; };
    // SetUp's rebuild has already logged a conversion for each vertex, which would otherwise come
    // before the four calls expected below.
    canvas->log.clear();
    p.appendPoint(140, 60);
    p.appendRawPoint(1, 2);
    EXPECT_EQ(events, 0);
    // Each append converts one way only: appendPoint keeps the pixel given and asks for model
    // values, appendRawPoint keeps the model values and asks for pixels.
    EXPECT_EQ(canvas->log, (std::vector<std::string>{"XData", "YData", "XS", "YS"}));
    EXPECT_EQ(rawPoints(p).back(), (std::pair<double, double>{1, 2}));
    // Pixel (140, 60) maps back to (140 - 100) / 2 = 20 and (100 - 60) / 2 = 20.
    EXPECT_EQ(rawPoints(p)[4], (std::pair<double, double>{20, 20}));
    EXPECT_EQ(screenPoints(p).back(), (std::pair<int32_t, int32_t>{102, 96}));
}

// Without a canvas or events the rebuild still makes one screen entry for each model vertex, so
// the arrays match in length though each pixel is zero.
TEST(PolygonNeverShown, RebuildWithNobodyAnsweringGivesZeros)
{
    PolygonThing p;
    fillRaw(p, kSquare);
    p.rebuildFromRaw();
    EXPECT_EQ(screenPoints(p), (Pixels{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

// The screen arrays start empty, so the midpoint (10, 5) cannot go in at position 3; its pixel
// (100, -50) becomes the only entry. The rebuild then restores one entry per vertex, in model
// order.
TEST(PolygonNeverShown, InsertAppendsOneScreenEntryUntilRebuilt)
{
    PolygonThing p;
    fillRaw(p, kSquare);
    p.xs = [](double xr) { return toInt32(xr * 10); };
    p.ys = [](double yr) { return toInt32(-yr * 10); };
    EXPECT_TRUE(p.insertPoint(2));
    EXPECT_EQ(rawPoints(p), (Points{{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}));
    EXPECT_EQ(screenPoints(p), (Pixels{{100, -50}}));
    p.rebuildFromRaw();
    EXPECT_EQ(screenPoints(p), (Pixels{{0, 0}, {100, 0}, {100, -50}, {100, -100}, {0, -100}}));
}

// A midpoint between vertices whose sum overflows lies between them, as any other midpoint does.
TEST(PolygonNeverShown, InsertBetweenFarVerticesGivesTheirFiniteMidpoint)
{
    const double far = 1.5e308;
    PolygonThing p;
    fillRaw(p, {{far, far}, {far, -far}, {-far, -far}});
    EXPECT_TRUE(p.insertPoint(1));
    // After the first insertion there are four vertices, so edge 4 is the closing one, from (-far,
    // -far) to (far, far), with its midpoint at (0, 0).
    EXPECT_TRUE(p.insertPoint(4));
    EXPECT_EQ(rawPoints(p), (Points{{far, far}, {far, 0}, {far, -far}, {-far, -far}, {0, 0}}));
    // Where the sum is a double, the midpoint is that sum halved, to the bit.
    PolygonThing q;
    fillRaw(q, {{0.1, 0.7}, {0.2, 1e300}, {0.3, 0.3}});
    EXPECT_TRUE(q.insertPoint(1));
    EXPECT_EQ(rawPoints(q)[1], (std::pair<double, double>{(0.1 + 0.2) / 2, (0.7 + 1e300) / 2}));
}

// The model decides whether a deletion is allowed; a screen element goes with it only if that
// index exists there.
TEST(PolygonNeverShown, DeleteRemovesOnlyScreenElementsThatExist)
{
    PolygonThing p;
    fillRaw(p, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}});
    EXPECT_TRUE(p.deletePoint(3));
    EXPECT_EQ(rawPoints(p), (Points{{0, 0}, {10, 0}, {0, 10}, {0, 5}}));
    EXPECT_EQ(p.x.ubound(), 0);
    EXPECT_EQ(p.y.ubound(), 0);

    // Screen arrays shorter than the model: element 2 exists, element 4 not.
    p.x.append(11);
    p.y.append(21);
    p.x.append(12);
    p.y.append(22);
    EXPECT_TRUE(p.deletePoint(4));
    EXPECT_EQ(screenPoints(p), (Pixels{{11, 21}, {12, 22}}));
    // The model is down to three vertices, where a deletion would be refused; a fourth makes the
    // next one possible.
    p.x_raw.append(5);
    p.y_raw.append(5);
    EXPECT_TRUE(p.deletePoint(2));
    EXPECT_EQ(screenPoints(p), (Pixels{{11, 21}}));
    EXPECT_EQ(p.x_raw.ubound(), 3);
}

// Index 1 is valid in the model but has no screen vertex, and that alone stops the change. The
// events answer 99 so that a conversion written to the model would show.
TEST(PolygonNeverShown, ChangePointBeyondScreenVerticesIsIgnored)
{
    PolygonThing p;
    fillRaw(p, kSquare);
    p.xdata = [](int32_t) { return 99.0; };
    p.ydata = [](int32_t) { return 99.0; };
    p.changePoint(1, 5, 5);
    EXPECT_EQ(rawPoints(p), kSquare);
}

TEST(PolygonEvents, DrawingAppendsScreenPointsAndConvertsThroughEvents)
{
    PolygonThing p;
    std::vector<std::string> log;
    p.xdata = [&](int32_t px) { log.push_back("xdata"); return px / 2.0; };
    p.ydata = [&](int32_t py) { log.push_back("ydata"); return -py / 2.0; };
    // Marker values: they must survive the first two points, since a label spot is worked out only
    // once three vertices give a figure.
    p.labelX = 7;
    p.labelY = 8;
    p.appendPoint(10, 20);
    p.appendPoint(50, 20);
    EXPECT_EQ(p.myFigure, nullptr);
    EXPECT_EQ(p.labelX, 7);
    EXPECT_EQ(p.labelY, 8);
    p.appendPoint(10, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"xdata", "ydata", "xdata", "ydata", "xdata", "ydata"}));
    EXPECT_EQ(screenPoints(p), (Pixels{{10, 20}, {50, 20}, {10, 60}}));
    EXPECT_EQ(rawPoints(p), (Points{{5, -10}, {25, -10}, {5, -30}}));
    ASSERT_NE(p.myFigure, nullptr);
    EXPECT_EQ(p.myFigure->segments.size(), 3u);
}

// The pixel (57, 33) falls to the grid by integer division: 57 / 10 = 5 and -(33 / 10) = -3. The
// rebuild turns that into (50, 30), so the screen shows the stored vertex and not the pixel given.
TEST(PolygonEvents, ChangePointWithEventsRebuildsFromModel)
{
    PolygonThing p;
    p.xdata = [](int32_t px) { return px / 10; }; // a coarse grid: 10 pixels a unit
    p.ydata = [](int32_t py) { return -(py / 10); };
    p.xs = [](double xr) { return toInt32(xr * 10); };
    p.ys = [](double yr) { return toInt32(-yr * 10); };
    fillRaw(p, kSquare);
    p.rebuildFromRaw();
    p.changePoint(3, 57, 33);
    EXPECT_EQ(rawPoints(p)[2], (std::pair<double, double>{5, -3}));
    EXPECT_EQ(screenPoints(p)[2], (std::pair<int32_t, int32_t>{50, 30}));
}

// A copy fills in whichever side the source lacks: pixels through the canvas taken over from the
// source, or model values through the events of the receiving polygon, which must therefore be set
// before copy is called.
TEST(PolygonCopy, RebuildsWhatIsMissing)
{
    auto canvas = std::make_shared<test::LinearCanvas>(0, 0, 1);
    PolygonThing modelOnly;
    fillRaw(modelOnly, kSquare);
    modelOnly.mySectionCanvas = canvas;
    modelOnly.label = "Basin";
    modelOnly.myColor = Color{1, 2, 3};
    PolygonThing a;
    ASSERT_TRUE(a.copy(modelOnly));
    EXPECT_EQ(a.label, "Basin");
    EXPECT_EQ(a.myColor, (Color{1, 2, 3}));
    EXPECT_EQ(a.mySectionCanvas, canvas);
    EXPECT_EQ(screenPoints(a), (Pixels{{0, 0}, {10, 0}, {10, -10}, {0, -10}}));

    PolygonThing screenOnly;
    for (auto [px, py] : Pixels{{0, 0}, {4, 0}, {4, 4}}) {
        screenOnly.x.append(px);
        screenOnly.y.append(py);
    }
    PolygonThing b;
    b.xdata = [](int32_t px) { return px * 0.5; };
    b.ydata = [](int32_t py) { return py * -0.5; };
    ASSERT_TRUE(b.copy(screenOnly));
    EXPECT_EQ(rawPoints(b), (Points{{0, 0}, {2, 0}, {2, -2}}));
    ASSERT_NE(b.myFigure, nullptr);
}

// A pixel mapped back through a zoom so extreme that its model coordinate lies beyond the range
// of a double is kept as the largest double of its sign: no vertex is infinite, and the midpoint
// of two such vertices is no NaN.
TEST(PolygonBeyondTheRange, PixelsMappedBackBeyondADoubleStayFinite)
{
    PolygonThing p;
    // At this scale 2000000000 / 1e-308 would be about 2e317, beyond the largest double of about
    // 1.8e308, while pixel 0 still maps to 0.
    p.mySectionCanvas = std::make_shared<test::LinearCanvas>(0, 0, 1e-308);
    const double most = std::numeric_limits<double>::max();
    p.appendPoint(2000000000, 0);
    p.appendPoint(-2000000000, 2000000000);
    p.appendPoint(0, -2000000000);
    EXPECT_EQ(rawPoints(p), (Points{{most, 0}, {-most, -most}, {0, most}}));
    p.changePoint(3, 2000000000, 2000000000);
    EXPECT_EQ(rawPoints(p)[2], std::make_pair(most, -most));
    // The x values of this edge are most and -most; had they been kept as infinities of opposite
    // sign, their sum would be NaN.
    ASSERT_TRUE(p.insertPoint(1));
    for (const auto& [x, y] : rawPoints(p)) {
        EXPECT_TRUE(std::isfinite(x)) << x;
        EXPECT_TRUE(std::isfinite(y)) << y;
    }
    // A comparison with NaN is false, so this also fails if either bound is NaN.
    EXPECT_LE(p.top_raw(), p.bottom_raw());
}

} // namespace
} // namespace veltrano
