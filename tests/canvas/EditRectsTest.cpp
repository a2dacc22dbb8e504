// The polygon editor's numbers: repainted rectangles, hit tests, moving a whole polygon.
#include "canvas/EditRects.h"
#include "canvas/PolygonEditState.h"
#include "model/EditHandle.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

#include <limits>

namespace veltrano {
namespace {

// The moves' vertices placed into the polygon itself, as for a polygon of no model.
void intoPolygon(PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y)
{
    p.placeRaw(std::move(x), std::move(y));
}

TEST(EditRects, RubberLineBoxHoldsTheOldAndTheNewSegment)
{
    // The x values run from 100 to 130 and the y values from 90 to 110; one pixel more on each
    // side gives 99 to 131 and 89 to 111. With all three points alike, that border alone leaves a
    // 2 by 2 box.
    EXPECT_EQ(rubberLineRect({100, 100}, {120, 90}, {130, 110}), (PixelRect{99, 89, 32, 22}));
    EXPECT_EQ(rubberLineRect({100, 100}, {100, 100}, {100, 100}), (PixelRect{99, 99, 2, 2}));
}

// A label's box, the union of two boxes and the part on the canvas never overflow, whatever
// the pixels: they saturate at the ends of the range.
TEST(EditRects, LabelBoxesUnionsAndClippingSaturate)
{
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(labelBox(100, 50, 20, 10), (PixelRect{87, 37, 27, 26}));
    EXPECT_EQ(labelBox(most, 50, 20, 10), (PixelRect{most - 13, 37, 27, 26}));
    // The corner is set 13 pixels left of and above the point, which would fall below the range
    // here, so both coordinates stop at its lowest value while the size stays 27 by 26.
    EXPECT_EQ(labelBox(least, least, 20, 10), (PixelRect{least, least, 27, 26}));
    EXPECT_EQ(unitedRects({0, 0, 10, 10}, {most - 5, 0, 10, 10}), (PixelRect{0, 0, most, 10}));
    // A width can't exceed the largest int, so a union starting at the lowest value ends at -1,
    // short of the second box. The clipping case below that starts at the same value comes out
    // empty for this reason.
    EXPECT_EQ(unitedRects({least, 0, 10, 10}, {most - 5, 0, 10, 10}), (PixelRect{least, 0, most, 10}));
    // An empty rectangle adds nothing to a union; counting it as a point at the origin would
    // stretch the result to start at 0, 0.
    EXPECT_EQ(unitedRects({}, {5, 6, 7, 8}), (PixelRect{5, 6, 7, 8}));
    EXPECT_EQ(clippedRect({-10, -5, most, most}, 400, 200), (PixelRect{0, 0, 400, 200}));
    EXPECT_EQ(clippedRect({least, -5, most, most}, 400, 200), PixelRect{}) << "it ends left of the canvas";
    EXPECT_EQ(clippedRect({most - 5, 10, most, 10}, 400, 200), PixelRect{});
    // The right edge overflows if computed as 97 plus the width; cut at the canvas edge, the width
    // is 400 - 97 = 303. The height fits, since 47 + 76 is below 200.
    EXPECT_EQ(clippedRect({97, 47, most, 76}, 400, 200), (PixelRect{97, 47, 303, 76}));
}

TEST(EditRects, VertexDragCoversBothEdgesAndBothHandlePositions)
{
    const EditHandle h{120, 60, 5, 5};
    ASSERT_EQ(handleMarginX(h), 3);
    ASSERT_EQ(handleMarginY(h), 3);
    // Neighbours (100, 50) and (150, 90), the handle from (120, 60) to (124, 57).
    EXPECT_EQ(vertexDragRect({100, 50}, {150, 90}, {124, 57}, {120, 60}, 3, 3), (PixelRect{97, 47, 59, 49}));
    // A handle pulled beyond both neighbours.
    EXPECT_EQ(vertexDragRect({100, 50}, {150, 90}, {200, 20}, {196, 22}, 3, 3), (PixelRect{97, 17, 109, 79}));
}

TEST(EditRects, PolygonDragCoversTheOldAndTheNewExtent)
{
    const PixelExtent box{100, 180, 50, 120};
    // The box is the extent before the move. The left edge is 100 - 4 - 3 = 93, and the width is
    // the extent's 80, plus 4 for the move, plus 10 for the handles, which makes 94.
    EXPECT_EQ(polygonDragRect(box, -4, 2), (PixelRect{93, 47, 94, 82}));
    EXPECT_EQ(polygonDragRect(box, 4, -2), (PixelRect{97, 45, 94, 82}));
    EXPECT_EQ(polygonDragRect(box, 0, 0), (PixelRect{97, 47, 90, 80}));
}

TEST(EditRects, NudgesTakeOnePixelMoreTowardTheMove)
{
    const PixelExtent box{100, 180, 50, 120};
    // Compared with the 90 by 80 of a drag by nothing, each nudge is one pixel larger both ways.
    // Only Left and Up also shift the corner, so Right and Down share one rectangle.
    EXPECT_EQ(polygonNudgeRect(box, KeyCode::Left), (PixelRect{96, 47, 91, 81}));
    EXPECT_EQ(polygonNudgeRect(box, KeyCode::Right), (PixelRect{97, 47, 91, 81}));
    EXPECT_EQ(polygonNudgeRect(box, KeyCode::Up), (PixelRect{97, 46, 91, 81}));
    EXPECT_EQ(polygonNudgeRect(box, KeyCode::Down), (PixelRect{97, 47, 91, 81}));
    EXPECT_EQ(vertexNudgeRect({100, 50}, {120, 60}, {150, 90}, 3, 3, KeyCode::Right), (PixelRect{97, 47, 60, 50}));
    EXPECT_EQ(vertexNudgeRect({100, 50}, {120, 60}, {150, 90}, 3, 3, KeyCode::Left), (PixelRect{96, 47, 60, 50}));
    EXPECT_EQ(vertexNudgeRect({100, 50}, {120, 60}, {150, 90}, 3, 3, KeyCode::Up), (PixelRect{97, 46, 60, 50}));
    EXPECT_EQ(nudged({5, 5}, KeyCode::Up).y, 4);
    // A key that is not an arrow leaves the point where it was.
    EXPECT_EQ(nudged({5, 5}, 'a').x, 5);
}

TEST(EditRects, FarPixelsSaturateInsteadOfWrapping)
{
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    // The extent already touches the end of the range, so a shift by 5 would wrap to a negative
    // width without saturation.
    const PixelRect r = polygonDragRect({big - 2, big, big - 2, big}, 5, 5);
    EXPECT_GT(r.width, 0);
    EXPECT_EQ(nudged({big, 0}, KeyCode::Right).x, big);
}

// Two triangles and a selected polygon with overlapping handles.
class HitTests : public ::testing::Test {
protected:
    // The pixel numbers serve as model coordinates too, so a test that needs another scale must
    // replace the raw values and the mapping functions itself.
    static std::shared_ptr<PolygonThing> screenPolygon(std::initializer_list<std::pair<int32_t, int32_t>> pixels)
    {
        auto p = std::make_shared<PolygonThing>();
        for (auto [x, y] : pixels) {
            p->x.append(x);
            p->y.append(y);
            p->x_raw.append(x);
            p->y_raw.append(y);
        }
        return p;
    }
    PolygonEditState state;
};

TEST_F(HitTests, TheLaterPolygonWinsWhereTwoOverlap)
{
    auto a = screenPolygon({{0, 0}, {100, 0}, {0, 100}});
    auto b = screenPolygon({{10, 10}, {60, 10}, {10, 60}});
    state.appendPolygon(a);
    state.appendPolygon(b);
    EXPECT_EQ(state.PolygonHit(20, 20), b);
    EXPECT_EQ(state.EditPolygonNumber, 2);
    // This point is in the first triangle alone: its y of 5 lies above the second one's top edge
    // at 10.
    EXPECT_EQ(state.PolygonHit(80, 5), a);
    EXPECT_EQ(state.EditPolygonNumber, 1);
    // A miss returns null but keeps the number, so the returned pointer, not EditPolygonNumber,
    // tells whether something was hit.
    EXPECT_EQ(state.PolygonHit(200, 200), nullptr);
    EXPECT_EQ(state.EditPolygonNumber, 1); // unchanged by a miss
}

TEST_F(HitTests, TheLowerVertexWinsWhereHandlesOverlapAndAMissKeepsTheLastNumber)
{
    auto p = screenPolygon({{50, 50}, {53, 51}, {80, 90}});
    state.appendPolygon(p);
    state.EditPolygon = p;
    // The handles are built from EditPolygon, so it has to be set first.
    state.rebuildHandles();
    EXPECT_EQ(state.HandleHit(52, 51), state.EditHandles(1));
    EXPECT_EQ(state.MovingHandleID, 1);
    EXPECT_EQ(state.HandleHit(55, 53), state.EditHandles(2));
    EXPECT_EQ(state.MovingHandleID, 2);
    EXPECT_EQ(state.HandleHit(10, 10), nullptr);
    EXPECT_EQ(state.MovingHandleID, 2);
    state.emptyHandles();
    EXPECT_EQ(state.HandleHit(50, 50), nullptr); // empty entries are skipped
}

TEST_F(HitTests, MovingAWholePolygonKeepsItsShapeInModelUnits)
{
    auto p = screenPolygon({{10, 10}, {60, 10}, {10, 60}});
    p->x_raw = {0.25, 50.5, 0.75};
    p->y_raw = {1.5, 2.5, 50.125};
    // The two axes have different scales, so swapping them would show. The values are exact in
    // binary, which lets the checks below compare without a tolerance.
    p->xdata = [](int32_t px) { return px / 2.0; };
    p->ydata = [](int32_t py) { return py / 4.0; };
    p->xs = [](double x) { return static_cast<int32_t>(x * 2); };
    p->ys = [](double y) { return static_cast<int32_t>(y * 4); };
    // The offset of 7 and 9 pixels is 3.5 and 2.25 model units, for every vertex alike.
    state.moves.movePolygon(*p, 7, 9, intoPolygon);
    EXPECT_EQ(p->x_raw(1), 0.25 + 3.5);
    EXPECT_EQ(p->y_raw(1), 1.5 + 2.25);
    EXPECT_EQ(p->x_raw(2), 50.5 + 3.5);
    EXPECT_EQ(p->y_raw(3), 50.125 + 2.25);
    // The pixel is derived from the moved model value, (50.5 + 3.5) * 2 = 108, not from the old
    // pixel 60 plus 7.
    EXPECT_EQ(p->x(2), 108);
    // No vertical offset leaves every elevation as it was.
    state.moves.movePolygon(*p, -3, 0, intoPolygon);
    EXPECT_EQ(p->y_raw(1), 1.5 + 2.25);
    EXPECT_EQ(p->y_raw(3), 50.125 + 2.25);
    EXPECT_EQ(p->x_raw(1), 0.25 + 3.5 - 1.5);
}

} // namespace
} // namespace veltrano
