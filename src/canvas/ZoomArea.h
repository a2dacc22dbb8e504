// The arithmetic of zooming a canvas's drawing area onto a dragged rectangle.
#pragma once

#include "canvas/PixelRect.h"

#include <cstdint>

namespace veltrano {

// Largest drawing area side, pixels: zooms compose, and past this the plot's
// pixel coordinates would approach the Int32 range.
inline constexpr int32_t kMaxZoomSide = 1 << 20;

// How far the pointer must move (more than this, on either axis) for a zoom
// band to show and a release to zoom.
inline constexpr int32_t kZoomSlop = 5;

struct ZoomDrag {
    int32_t startX = 0, startY = 0; // press
    int32_t endX = 0, endY = 0;     // release
};

// The drawing area after zooming `current` so that the dragged rectangle
// fills a canvas of width x height pixels. With a fixed aspect one factor
// serves both axes: the rectangle's top goes to the canvas top and it is
// centred horizontally, or its left edge goes to the canvas's left edge and it
// is centred vertically, whichever factor is smaller. Each side is capped at
// kMaxZoomSide; every real becomes an integer by truncation, saturating.
PixelRect zoomedArea(const PixelRect& current, int32_t width, int32_t height, const ZoomDrag& drag, bool aspectFixed);

// The drag has moved the pointer far enough to zoom.
bool zoomDragLongEnough(const ZoomDrag& drag);

} // namespace veltrano
