/*
 * Works out where the whole drawing area must lie, and how large it must be, for a dragged
 * rectangle to fill the canvas. Each axis gets the factor canvas side over dragged side, and the
 * area's origin is scaled about the rectangle's corner.
 */
#include "canvas/ZoomArea.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace veltrano {

bool zoomDragLongEnough(const ZoomDrag& drag)
{
    // Widened before subtracting, since two int32 coordinates can lie further apart than an int32
    // holds.
    const int64_t dx = std::llabs(static_cast<int64_t>(drag.endX) - drag.startX);
    const int64_t dy = std::llabs(static_cast<int64_t>(drag.endY) - drag.startY);
    return dx > kZoomSlop || dy > kZoomSlop;
}

PixelRect zoomedArea(const PixelRect& current, int32_t width, int32_t height, const ZoomDrag& drag, bool aspectFixed)
{
    const double W = width;
    const double H = height;
    const double L = current.left;
    const double T = current.top;
    const double VW = std::max(current.width, 1);
    const double VH = std::max(current.height, 1);
    const double dx = std::abs(static_cast<double>(drag.endX) - drag.startX);
    const double dy = std::abs(static_cast<double>(drag.endY) - drag.startY);
    const double minX = std::min(drag.endX, drag.startX);
    const double minY = std::min(drag.endY, drag.startY);
    const double cap = kMaxZoomSide;

    // A drag of no height counts as one pixel, which avoids a division by zero. An area 400 high
    // on a canvas 400 high, dragged over 100, becomes 1600.
    const double PH = toInt32(VH * (H / std::max(dy, 1.0)));
    const double PW = toInt32(VW * (W / std::max(dx, 1.0)));
    PixelRect area;
    if (aspectFixed) {
        const double fy = PH / VH;
        const double fx = PW / VW;
        double f = fy < fx ? fy : fx;
        // Capping the factor keeps the rule for where the rectangle goes.
        f = std::min({f, cap / VW, cap / VH});
        // The height limits the factor, so the width has room to spare and half of it goes on the
        // left: at f = 2 a 100 pixel wide drag covers 200 of 400 columns and shifts right by 100.
        if (fy < fx) {
            area.left = toInt32(f * (L - minX) - (f * dx - W) / 2);
            area.top = toInt32(f * (T - minY));
        } else {
            area.left = toInt32(f * (L - minX));
            area.top = toInt32(f * (T - minY) - (f * dy - H) / 2);
        }
        area.height = toInt32(f * VH);
        area.width = toInt32(f * VW);
    } else {
        // Capped before the origin is computed, so that position and size use the same scale.
        const double pw = std::min(PW, cap);
        const double ph = std::min(PH, cap);
        area.left = toInt32((L - minX) * pw / VW);
        area.top = toInt32((T - minY) * ph / VH);
        area.height = toInt32(ph);
        area.width = toInt32(pw);
    }
    return area;
}

} // namespace veltrano
