// The rectangles that the polygon editor repaints: rubber line, vertex and polygon drags, arrow-key nudges.
#pragma once

#include "canvas/PixelRect.h"

#include <cstdint>

namespace veltrano {

struct EditHandle;

// A point in canvas pixels.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A polygon's screen extent: smallest and largest x and y of its vertices.
struct PixelExtent {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// The extent widened by `margin` pixels on every side.
PixelRect widened(const PixelExtent& e, int32_t margin);

// The margin around a handle's centre that covers it: half its size plus one, whole pixels.
int32_t handleMarginX(const EditHandle& h);
int32_t handleMarginY(const EditHandle& h);

// The box, 1 pixel wider on each side, around the rubber line drawn last (from
// the last vertex to the previous pointer) and the one to draw (to the pointer).
PixelRect rubberLineRect(PixelPoint lastVertex, PixelPoint previousPointer, PixelPoint pointer);

// One step of a vertex drag: the two edges at the vertex before and after the
// step and the old and the new handle, with the handle margins mw and mh
// (right and bottom edges at the largest value plus twice the margin).
PixelRect vertexDragRect(PixelPoint prev, PixelPoint next, PixelPoint newHandle, PixelPoint oldHandle,
    int32_t mw, int32_t mh);

// One step of a whole-polygon drag by (dx, dy) from the extent before the
// step: the old and the new extent, 3 pixels to spare left and top, 7 right and bottom.
PixelRect polygonDragRect(const PixelExtent& before, int32_t dx, int32_t dy);

// Arrow-key codes 28 (left), 29 (right), 30 (up), 31 (down).
// The nudge of vertex `at` with its two neighbours, screen positions before
// the move; one pixel to spare for a move right or down, the left or top
// edge taken one further for a move left or up.
PixelRect vertexNudgeRect(PixelPoint prev, PixelPoint at, PixelPoint next, int32_t mw, int32_t mh, int key);
// The nudge of a whole polygon from its extent before the move.
PixelRect polygonNudgeRect(const PixelExtent& before, int key);

// The box of a polygon's label: a text textWidth pixels wide centred on labelX, one line of
// lineHeight above labelY and one below, with 3 pixels to spare on every side for the glyphs'
// overhang. Saturates at the ends of the pixel range like every pixel.
PixelRect labelBox(int32_t labelX, int32_t labelY, int32_t textWidth, int32_t lineHeight);
// The smallest rectangle that holds both; an empty one adds nothing.
PixelRect unitedRects(const PixelRect& a, const PixelRect& b);
// The part of r within a canvas of width x height pixels.
PixelRect clippedRect(const PixelRect& r, int32_t width, int32_t height);

// The pixel one step away in the direction of the arrow key; other keys leave it.
PixelPoint nudged(PixelPoint p, int key);

} // namespace veltrano
