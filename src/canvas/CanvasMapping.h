// The mapping between model coordinates and canvas pixels that polygons use.
#pragma once

#include "canvas/PlotFrame.h"
#include "model/PolygonCanvas.h"

namespace veltrano {

// Shared by the canvas and every polygon attached to it (std::shared_ptr), so
// a polygon may outlive the widget. Reads `frame` at every call: whatever the
// canvas has laid out last, screen or page, is what a polygon gets.
class CanvasMapping final : public PolygonCanvas {
public:
    PlotFrame frame;

    // Rounded to the nearest pixel and clamped into the Int32 range.
    int32_t XS(double x) const override;
    int32_t YS(double y) const override;
    // Not rounded.
    double XData(int32_t px) const override;
    double YData(int32_t py) const override;
};

} // namespace veltrano
