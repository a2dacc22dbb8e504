// The mapping between model coordinates and canvas pixels that polygons use.
#pragma once

#include "canvas/PlotFrame.h"
#include "model/NumberText.h"
#include "model/PolygonCanvas.h"

#include <cmath>

namespace veltrano {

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
        return toInt32(std::round(frame.scale_x * (x - frame.x_Min) + frame.x_bottom));
    }
    int32_t YS(double y) const override
    {
        return toInt32(std::round(frame.y_bottom - frame.scale_y * (y - frame.y_Min)));
    }
    // Not rounded.
    double XData(int32_t px) const override;
    double YData(int32_t py) const override;
};

} // namespace veltrano
