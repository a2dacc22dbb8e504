/*
 * Checks that the polygon list and the selection made in it stay in step: the selected polygon,
 * its number, the handles on its vertices and the handle being moved. Most tests write these
 * public fields by hand, directly or through the Selected fixture, call an operation such as a
 * removal or refill, and compare the fields afterwards. Lists count from 1. The last two tests
 * check the arithmetic of the rectangles to repaint around a polygon and a handle.
 */
#include "canvas/PolygonEditState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace veltrano {
namespace {

std::shared_ptr<PolygonThing> polygon(std::initializer_list<std::pair<int32_t, int32_t>> vertices)
{
    auto p = std::make_shared<PolygonThing>();
    for (auto [x, y] : vertices) {
        p->x.append(x);
        p->y.append(y);
        p->x_raw.append(x);
        p->y_raw.append(y);
    }
    return p;
}

std::shared_ptr<PolygonThing> square(int32_t left)
{
    return polygon({{left, 0}, {left + 10, 0}, {left + 10, 10}, {left, 10}});
}

struct Selected : PolygonEditState {
    // Three polygons, the second selected with its third vertex.
    Selected()
    {
        // The squares start at x 0, 20 and 40, so the first x of a polygon tells which one it is.
        for (int i = 0; i < 3; ++i)
            appendPolygon(square(20 * i));
        EditPolygon = myPolygons(2);
        EditPolygonNumber = 2;
        // The handles come from EditPolygon, so it is set first, and the moving handle can only be
        // picked once they exist.
        rebuildHandles();
        MovingHandleID = 3;
        mMovingHandle = EditHandles(3);
    }
};

TEST(PolygonList, AppendKeepsOrderAndRefusesNothing)
{
    PolygonEditState s;
    EXPECT_EQ(s.EditHandles.ubound(), 2);
    auto a = square(0);
    auto b = square(30);
    EXPECT_TRUE(s.appendPolygon(a));
    EXPECT_TRUE(s.appendPolygon(b));
    // A null polygon is turned down without taking a place: the upper bound below is still 2.
    EXPECT_FALSE(s.appendPolygon(nullptr));
    ASSERT_EQ(s.myPolygons.ubound(), 2);
    EXPECT_EQ(s.myPolygons(1), a);
    EXPECT_EQ(s.myPolygons(2), b);
}

TEST(PolygonList, RemovingTheSelectedPolygonDropsTheSelection)
{
    Selected s;
    auto gone = s.removePolygon(2);
    EXPECT_EQ(s.myPolygons.ubound(), 2);
    EXPECT_FALSE(s.EditPolygon);
    EXPECT_FALSE(s.mMovingHandle);
    for (const auto& h : s.EditHandles)
        EXPECT_FALSE(h);
    EXPECT_EQ(gone->x(1), 20);
}

TEST(PolygonList, RemovingBelowTheSelectionKeepsItsNumberOnTheSamePolygon)
{
    Selected s;
    auto selected = s.EditPolygon;
    // The selected polygon slides from place 2 to 1, so its number must drop with it; removing
    // place 3 moves nothing.
    s.removePolygon(1);
    EXPECT_EQ(s.EditPolygon, selected);
    EXPECT_EQ(s.EditPolygonNumber, 1);
    EXPECT_EQ(s.myPolygons(s.EditPolygonNumber), selected);
    EXPECT_TRUE(s.mMovingHandle);

    Selected above;
    above.removePolygon(3);
    EXPECT_EQ(above.EditPolygonNumber, 2);
    EXPECT_TRUE(above.EditPolygon);
}

TEST(PolygonList, RemovingOutsideTheListThrowsAndChangesNothing)
{
    Selected s;
    EXPECT_THROW(s.removePolygon(0), OutOfBounds);
    EXPECT_THROW(s.removePolygon(4), OutOfBounds);
    EXPECT_THROW(s.removePolygon(-1), OutOfBounds);
    EXPECT_EQ(s.myPolygons.ubound(), 3);
    EXPECT_TRUE(s.EditPolygon);
}

TEST(PolygonList, RefillFollowsOrDropsTheSelection)
{
    Selected s;
    auto selected = s.EditPolygon;
    // These copies keep the unselected polygons alive while the list is cleared.
    auto others = std::vector{s.myPolygons(1), s.myPolygons(3)};
    s.clearPolygons();
    s.appendPolygon(others[0]);
    s.appendPolygon(others[1]);
    s.appendPolygon(selected);
    // The number is already 3 before syncSelection runs: appending the selected polygon again
    // renumbers it.
    EXPECT_EQ(s.EditPolygonNumber, 3);
    EXPECT_TRUE(s.syncSelection());

    s.clearPolygons();
    s.appendPolygon(others[0]);
    // The selected polygon did not come back, so the sync reports false and clears the selection
    // with its handles.
    EXPECT_FALSE(s.syncSelection());
    EXPECT_FALSE(s.EditPolygon);
    EXPECT_FALSE(s.mMovingHandle);
    for (const auto& h : s.EditHandles)
        EXPECT_FALSE(h);
}

TEST(PolygonList, DropSelectionReturnsWhatToRedraw)
{
    Selected s;
    auto handle = s.mMovingHandle;
    auto poly = s.EditPolygon;
    const auto dropped = s.dropSelection();
    EXPECT_EQ(dropped.handle, handle);
    EXPECT_EQ(dropped.polygon, poly);
    EXPECT_FALSE(s.EditPolygon);
    EXPECT_FALSE(s.mMovingHandle);

    // With nothing selected a second call is harmless and returns both pointers empty.
    const auto nothing = s.dropSelection();
    EXPECT_FALSE(nothing.handle);
    EXPECT_FALSE(nothing.polygon);
}

TEST(PolygonList, HandlesFollowTheVerticesAndTheSelectedOneStaysSelected)
{
    PolygonEditState s;
    // Seven vertices need more handles than the upper bound of 2 a new state starts with.
    auto p = polygon({{1, 1}, {9, 1}, {12, 5}, {9, 9}, {5, 12}, {1, 9}, {0, 5}});
    s.appendPolygon(p);
    s.EditPolygon = p;
    s.EditPolygonNumber = 1;
    s.rebuildHandles();
    ASSERT_EQ(s.EditHandles.ubound(), 7);
    s.MovingHandleID = 4;
    s.mMovingHandle = s.EditHandles(4);
    for (int32_t i = 1; i <= 7; ++i)
        p->x(i) = p->x(i) * 2;
    s.rebuildHandles();
    ASSERT_EQ(s.EditHandles.ubound(), 7);
    for (int32_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(s.EditHandles(i)->x, p->x(i));
        EXPECT_EQ(s.EditHandles(i)->y, p->y(i));
        EXPECT_EQ(s.EditHandles(i)->width, 5);
        EXPECT_EQ(s.EditHandles(i)->height, 5);
    }
    // The moving handle must be the object now in slot 4; a stale one would no longer belong to
    // the list.
    EXPECT_EQ(s.mMovingHandle, s.EditHandles(4));
}

TEST(RefreshRects, PolygonBoxWidenedByThree)
{
    const auto rect = polygonRefreshRect(*polygon({{10, 20}, {30, 25}, {20, 40}}));
    ASSERT_TRUE(rect);
    // Left is 10 - 3 = 7 and top 20 - 3 = 17; both sides measure 20 + 2 * 3 = 26.
    EXPECT_EQ(*rect, (PixelRect{7, 17, 26, 26}));
    // Without vertices there is no box, hence no rectangle.
    EXPECT_FALSE(polygonRefreshRect(PolygonThing{}));
    EXPECT_EQ(*polygonRefreshRect(*polygon({{5, 6}})), (PixelRect{2, 3, 6, 6}));
}

TEST(RefreshRects, HandleSquare)
{
    EditHandle h{100, 50, 5, 5};
    const PixelRect r = handleRefreshRect(h);
    EXPECT_EQ(r, (PixelRect{97, 47, 6, 6}));
    // It covers the drawn handle, x - 2 .. x + 2.
    EXPECT_LE(r.left, 98);
    // The last column is 97 + 6 - 1 = 102.
    EXPECT_GE(r.left + r.width - 1, 102);
}

} // namespace
} // namespace veltrano
