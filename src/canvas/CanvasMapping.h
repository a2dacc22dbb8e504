// The mapping between model coordinates and canvas pixels that polygons use.
#pragma once

#include "canvas/PlotFrame.h"
#include "model/NumberText.h"
#include "model/PolygonCanvas.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace veltrano {

// toInt32(std::round(v)) without calling either: inside the Int32 range the whole part and
// the fraction are exact, and a fraction of a half or more rounds away from zero.
inline int32_t roundedPixel(double v)
{
    if (v > -2147483648.0 && v < 2147483647.0) {
        const auto whole = static_cast<int64_t>(v);
        const double fraction = v - static_cast<double>(whole);
        return static_cast<int32_t>(whole + (fraction >= 0.5) - (fraction <= -0.5));
    }
    return toInt32(std::round(v));
}

// pixels[i] = roundedPixel(scale * (values[i] - origin) + offset) for i < n, bit for bit: the
// same operations in the same order (none fused), the same rounding and saturation, several
// values at a time.
void roundedPixels(const double* values, std::size_t n, double scale, double origin, double offset, int32_t* pixels);

// Shared by the canvas and every polygon attached to it (std::shared_ptr), so
// a polygon may outlive the widget. Reads `frame` at every call: whatever the
// canvas has laid out last, screen or page, is what a polygon gets.
class CanvasMapping final : public PolygonCanvas {
public:
    PlotFrame frame;

    // Rounded to the nearest pixel and clamped into the Int32 range. Inline:
    // a plot maps every point of its series through them.
    int32_t XS(double x) const override
    {
        return roundedPixel(frame.scale_x * (x - frame.x_Min) + frame.x_bottom);
    }
    int32_t YS(double y) const override
    {
        return roundedPixel(frame.y_bottom - frame.scale_y * (y - frame.y_Min));
    }
    // XS and YS of n values at once. (YS's y_bottom - s * d is y_bottom + (-s) * d to the bit.)
    void XS(const double* x, std::size_t n, int32_t* columns) const
    {
        roundedPixels(x, n, frame.scale_x, frame.x_Min, frame.x_bottom, columns);
    }
    void YS(const double* y, std::size_t n, int32_t* rows) const
    {
        roundedPixels(y, n, -frame.scale_y, frame.y_Min, frame.y_bottom, rows);
    }
    // Not rounded.
    double XData(int32_t px) const override;
    double YData(int32_t py) const override;
};

} // namespace veltrano
