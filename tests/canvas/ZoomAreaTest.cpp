/*
 * Checks, with plain numbers and no widget, how a dragged rectangle turns into the magnified area
 * of a canvas. Each axis has a factor, canvas side over drag side, and with the aspect fixed the
 * smaller one serves both.
 */
#include "canvas/ZoomArea.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(ZoomArea, DragAlongOneAxis)
{
    // The drag has no height, so the width decides: 400 / 100 = 4. Left is 4 * (0 - 100) = -400,
    // and top is 4 * (0 - 150) + 300 / 2 = -450.
    const PixelRect area = zoomedArea({0, 0, 400, 300}, 400, 300, {100, 150, 200, 150}, true);
    EXPECT_EQ(area, (PixelRect{-400, -450, 1600, 1200}));
}

TEST(ZoomArea, TallRectangleGoesToTheTopAndIsCentredAcross)
{
    // 50 wide, 150 high on 400 x 300: fy = 2 < fx = 8.
    const PixelRect area = zoomedArea({0, 0, 400, 300}, 400, 300, {100, 200, 150, 50}, true);
    EXPECT_EQ(area.width, 800);
    EXPECT_EQ(area.height, 600);
    EXPECT_EQ(area.top, -100);
    EXPECT_EQ(area.left, 2 * (0 - 100) - (2 * 50 - 400) / 2);
}

TEST(ZoomArea, ZoomsCompose)
{
    PixelRect area = zoomedArea({0, 0, 400, 300}, 400, 300, {100, 150, 200, 150}, true);
    // The factor 2 applies to the area already zoomed: left is 2 * (-400 - 0).
    area = zoomedArea(area, 400, 300, {0, 150, 200, 150}, true);
    EXPECT_EQ(area.width, 3200);
    EXPECT_EQ(area.height, 2400);
    EXPECT_EQ(area.left, -800);
}

TEST(ZoomArea, StretchedWithoutFixedAspect)
{
    // Each axis keeps its own factor here, 400 / 100 = 4 and 300 / 150 = 2.
    const PixelRect area = zoomedArea({0, 0, 400, 300}, 400, 300, {100, 100, 200, 250}, false);
    EXPECT_EQ(area, (PixelRect{-400, -200, 1600, 600}));
}

TEST(ZoomArea, MagnificationIsCapped)
{
    PixelRect area{0, 0, 400, 300};
    for (int i = 0; i < 40; ++i) {
        // Each pass asks for 400 / 7, about 57 times; uncapped, the fourth would pass 2^31.
        area = zoomedArea(area, 400, 300, {200, 150, 207, 150}, true);
        ASSERT_LE(area.width, kMaxZoomSide);
        ASSERT_LE(area.height, kMaxZoomSide);
        ASSERT_GT(area.width, 0);
    }
    EXPECT_EQ(area.width, kMaxZoomSide);
    area = zoomedArea({0, 0, 400, 300}, 400, 300, {200, 100, 210, 101}, false);
    EXPECT_LE(area.width, kMaxZoomSide);
    EXPECT_LE(area.height, kMaxZoomSide);
}

TEST(ZoomArea, OnlyDragsOfMoreThanFivePixelsZoom)
{
    // Five pixels on both axes are too few, while six on one axis are enough.
    EXPECT_FALSE(zoomDragLongEnough({100, 100, 105, 105}));
    EXPECT_FALSE(zoomDragLongEnough({100, 100, 95, 95}));
    EXPECT_TRUE(zoomDragLongEnough({100, 100, 106, 100}));
    EXPECT_TRUE(zoomDragLongEnough({100, 100, 100, 94}));
}

} // namespace
} // namespace veltrano
