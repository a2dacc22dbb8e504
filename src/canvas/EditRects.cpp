/*
 * Works out which pixels to repaint when a polygon, vertex or label changes, from screen positions
 * alone and without keeping state. Each rectangle covers both the old and the new drawing, so
 * nothing stale is left behind. Sums are made in 64 bits or in double and go through toInt32 last,
 * so positions at the ends of the Int32 range saturate and do not wrap.
 */
#include "canvas/EditRects.h"

#include "model/EditHandle.h"
#include "model/NumberText.h"
#include "platform/KeyCodes.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace veltrano {

namespace {

// [smallest - margin, largest + 2 margin + extra] as a start and a length, whole pixels.
struct Span {
    int32_t start;
    int32_t length;
};

// For values from 10 to 20, a margin of 3 and no extra, the start is 7 and the length 19, so the
// span ends at 26. The list must not be empty.
Span span(std::initializer_list<int32_t> values, int64_t margin, int64_t extra)
{
    const int64_t low = std::min(values);
    const int64_t high = std::max(values);
    const int64_t start = low - margin;
    return {toInt32(static_cast<double>(start)), toInt32(static_cast<double>(high - start + 2 * margin + extra))};
}

} // namespace

// left already holds one margin, so adding another gives the full width: 10 to 20 with a margin of
// 3 becomes 7 with a width of 16.
PixelRect widened(const PixelExtent& e, int32_t margin)
{
    const int64_t left = int64_t{e.left} - margin;
    const int64_t top = int64_t{e.top} - margin;
    return {toInt32(static_cast<double>(left)), toInt32(static_cast<double>(top)),
        toInt32(static_cast<double>(e.right - left + margin)), toInt32(static_cast<double>(e.bottom - top + margin))};
}

// A handle 6 pixels wide gives 4.
int32_t handleMarginX(const EditHandle& h)
{
    return toInt32(h.width / 2.0 + 1);
}

int32_t handleMarginY(const EditHandle& h)
{
    return toInt32(h.height / 2.0 + 1);
}

// The int64_t ones make the sums 64-bit. For x of 10, 30 and 20 the box starts at 9 and is 22
// wide.
PixelRect rubberLineRect(PixelPoint v, PixelPoint previous, PixelPoint pointer)
{
    const int64_t left = std::min({v.x, previous.x, pointer.x}) - int64_t{1};
    const int64_t right = std::max({v.x, previous.x, pointer.x}) + int64_t{1};
    const int64_t top = std::min({v.y, previous.y, pointer.y}) - int64_t{1};
    const int64_t bottom = std::max({v.y, previous.y, pointer.y}) + int64_t{1};
    return {toInt32(static_cast<double>(left)), toInt32(static_cast<double>(top)),
        toInt32(static_cast<double>(right - left)), toInt32(static_cast<double>(bottom - top))};
}

PixelRect vertexDragRect(PixelPoint prev, PixelPoint next, PixelPoint newHandle, PixelPoint oldHandle,
    int32_t mw, int32_t mh)
{
    const Span xs = span({next.x, prev.x, newHandle.x, oldHandle.x}, mw, 0);
    const Span ys = span({next.y, prev.y, newHandle.y, oldHandle.y}, mh, 0);
    return {xs.start, ys.start, xs.length, ys.length};
}

// The size grows by the distance moved, and the start shifts only for a move left or up. An extent
// from 10 to 20 gives 2 to 27 for dx = -5, and 7 to 32 for dx = 5.
PixelRect polygonDragRect(const PixelExtent& e, int32_t dx, int32_t dy)
{
    const int64_t left = int64_t{e.left} - 3;
    const int64_t top = int64_t{e.top} - 3;
    const int64_t width = e.right - left + 7 + std::abs(int64_t{dx});
    const int64_t height = e.bottom - top + 7 + std::abs(int64_t{dy});
    return {toInt32(static_cast<double>(dx < 0 ? left + dx : left)), toInt32(static_cast<double>(dy < 0 ? top + dy : top)),
        toInt32(static_cast<double>(width)), toInt32(static_cast<double>(height))};
}

PixelRect vertexNudgeRect(PixelPoint prev, PixelPoint at, PixelPoint next, int32_t mw, int32_t mh, int key)
{
    const Span xs = span({next.x, prev.x, at.x}, mw, 1);
    const Span ys = span({next.y, prev.y, at.y}, mh, 1);
    PixelRect r{xs.start, ys.start, xs.length, ys.length};
    // Only the start moves. The length already has one pixel extra, so the far edge gives that
    // pixel up and still clears the largest value by twice the margin.
    if (key == KeyCode::Left)
        r.left = toInt32(static_cast<double>(r.left) - 1);
    if (key == KeyCode::Up)
        r.top = toInt32(static_cast<double>(r.top) - 1);
    return r;
}

// From 10 to 20 the box runs from 7 to 28, or from 6 to 27 for the left key.
PixelRect polygonNudgeRect(const PixelExtent& e, int key)
{
    const int64_t left = int64_t{e.left} - 3 - (key == KeyCode::Left ? 1 : 0);
    const int64_t top = int64_t{e.top} - 3 - (key == KeyCode::Up ? 1 : 0);
    return {toInt32(static_cast<double>(left)), toInt32(static_cast<double>(top)),
        toInt32(static_cast<double>(int64_t{e.right} - e.left + 11)),
        toInt32(static_cast<double>(int64_t{e.bottom} - e.top + 11))};
}

// Rows grow downwards, so Up subtracts. A pixel at the end of the range stays there.
PixelPoint nudged(PixelPoint p, int key)
{
    const auto step = [](int32_t v, int d) { return toInt32(static_cast<double>(v) + d); };
    switch (key) {
    case KeyCode::Left:
        return {step(p.x, -1), p.y};
    case KeyCode::Right:
        return {step(p.x, 1), p.y};
    case KeyCode::Up:
        return {p.x, step(p.y, -1)};
    case KeyCode::Down:
        return {p.x, step(p.y, 1)};
    default:
        return p;
    }
}

namespace {

// A start and a length in 64 bits as a rectangle's side, each saturated to whole pixels.
int32_t pixel(int64_t value)
{
    // Sums of a few Int32 values are exact in a double, so only the saturation can change them.
    return toInt32(static_cast<double>(value));
}

} // namespace

// A text 40 wide at labelX 100 gives 77 to 124: 3 pixels on each side, and one more on the right
// for the half pixel an odd width loses.
PixelRect labelBox(int32_t labelX, int32_t labelY, int32_t textWidth, int32_t lineHeight)
{
    const int64_t left = int64_t{toInt32(labelX - textWidth / 2.0)} - 3;
    const int64_t top = int64_t{labelY} - lineHeight - 3;
    return {pixel(left), pixel(top), pixel(int64_t{textWidth} + 1 + 6), pixel(2 * int64_t{lineHeight} + 6)};
}

PixelRect unitedRects(const PixelRect& a, const PixelRect& b)
{
    // An empty rectangle must drop out here, or its position would stretch the union towards it.
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    const int64_t left = std::min(a.left, b.left);
    const int64_t top = std::min(a.top, b.top);
    const int64_t right = std::max(int64_t{a.left} + a.width, int64_t{b.left} + b.width);
    const int64_t bottom = std::max(int64_t{a.top} + a.height, int64_t{b.top} + b.height);
    return {pixel(left), pixel(top), pixel(right - left), pixel(bottom - top)};
}

// A rectangle from -5 with a width of 20 keeps 0 to 15. One wholly outside gives a default
// PixelRect, never a negative size.
PixelRect clippedRect(const PixelRect& r, int32_t width, int32_t height)
{
    const int64_t left = std::max<int64_t>(r.left, 0);
    const int64_t top = std::max<int64_t>(r.top, 0);
    const int64_t right = std::min(int64_t{r.left} + r.width, int64_t{width});
    const int64_t bottom = std::min(int64_t{r.top} + r.height, int64_t{height});
    if (right <= left || bottom <= top)
        return {};
    return {pixel(left), pixel(top), pixel(right - left), pixel(bottom - top)};
}

} // namespace veltrano
