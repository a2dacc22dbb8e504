// Where the plot rectangle lies inside a canvas's drawing area, and the scales that follow from it.
#pragma once

#include "canvas/PixelRect.h"
#include "canvas/PlotFrame.h"

#include <cstdint>

namespace veltrano {

// What the layout needs to know of the canvas: its size, its drawing area
// (larger than the canvas and shifted when zoomed) and its text metrics.
struct LayoutInput {
    int32_t canvasWidth = 0;
    int32_t canvasHeight = 0;
    PixelRect area;            // scLeft, scTop, scWidth, scHeight
    bool showAxisLabels = false;
    int32_t ascent = 0;        // text ascent of the canvas's own font
    int32_t labelWidth = 0;    // width of "-0.00" in that font
    int32_t labelHeight = 0;   // height of "-0.00" as one line in that font
};

// Lays the plot rectangle out in the drawing area: 10 points free on the
// right, 35 below, the ascent plus 5 pixels above (magnified with a vertical
// zoom), and on the left the room for ticks, tick labels and the vertical
// title while axis labels show. The area is first grown to at least the
// canvas size; the grown area is returned.
PixelRect layOutPlot(PlotFrame& frame, const LayoutInput& input);

// The room right of the plot, points.
inline constexpr double kRightMarginPoints = 10;
// The last column of the drawing area, right of the plot: an x label at the plot's right
// end ends there at the latest.
int32_t lastColumnOfArea(const PlotFrame& frame);

// What setScales did.
enum class ScalesResult {
    Scaled,     // both scales usable: the caller rebuilds polygons and handles
    FlatY,      // y range empty or reversed: scale_y 1, sk 1, Power 0, nothing else touched
    Unusable,   // x range empty or a scale that is zero, negative or not finite
};

// Scales and tick decades from the limits and the plot rectangle. It never
// divides by an empty range and always ends: an unusable scale keeps its
// decade at 0 with the tick distance equal to the scale, and draws no ticks.
ScalesResult setScales(PlotFrame& frame);

// The decade search of one axis: ticks every 10^power units, lying between
// 0.13 and 1.3 inches apart. A scale or resolution that is not finite and
// positive gives power 0 and the scale itself as spacing.
struct TickDecade {
    int32_t power = 0;
    double spacing = 0;
};
TickDecade tickDecade(double scale, int32_t dpi);

// A usable scale: finite and above zero.
bool usableScale(double scale);

} // namespace veltrano
