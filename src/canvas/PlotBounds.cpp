/*
 * Turns a series' visible points into axis limits, then widens the vertical ones by a pixel
 * margin. plot_bounds scans each free axis, repairs both ranges and stores the vertical result in
 * the frame. leaveHeadroom starts from that stored fit, so it must run after plot_bounds and once
 * y_top and y_bottom are laid out; repeated calls replace the margin and don't add to it.
 */
#include "canvas/PlotBounds.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

constexpr double kFarAway = 9.9e99;

void fitAxis(double& low, double& high, const OneBased<int32_t>& visible, const OneBased<double>& values)
{
    // The limits start reversed, so an axis without a visible point ends with high below low,
    // which repairRange turns into 0 to 1.
    low = kFarAway;
    high = -kFarAway;
    const int32_t n = std::min(visible.ubound(), values.ubound());
    for (int32_t i = 1; i <= n; ++i) {
        if (visible[i] != PointVisibility::Hidden) {
            // A NaN value fails both comparisons and leaves the limits alone, provided the running
            // limit stays the first argument.
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
    }
}

// The symbol codes (0 to 31) of the visible points that fitAxis took, as bits.
uint32_t visibleShapes(const OneBased<int32_t>& visible, const OneBased<double>& values, const OneBased<int32_t>& shapes)
{
    uint32_t bits = 0;
    const int32_t n = std::min({visible.ubound(), values.ubound(), shapes.ubound()});
    for (int32_t i = 1; i <= n; ++i)
        if (visible[i] != PointVisibility::Hidden && shapes[i] >= 0 && shapes[i] < 32)
            bits |= uint32_t{1} << shapes[i];
    return bits;
}

void repairRange(double& low, double& high)
{
    if (high < low) {
        low = 0;
        high = 1;
    } else if (high == low) {
        const double v = low;
        if (v == 0) {
            low = -0.1;
            high = 0.1;
        } else {
            // The magnitude keeps low under high for negative v too: -5 gives -5.5 to -4.5.
            low = v - 0.1 * std::fabs(v);
            high = v + 0.1 * std::fabs(v);
        }
    }
}

} // namespace

bool plot_bounds(PlotFrame& frame, const PlotSeries& series)
{
    if (!frame.fixXlimits)
        fitAxis(frame.x_Min, frame.x_Max, series.pt_vis, series.xd_Data);
    if (!frame.fixYlimits)
        fitAxis(frame.y_Min, frame.y_Max, series.pt_vis, series.yd_Data);
    repairRange(frame.y_Min, frame.y_Max);
    repairRange(frame.x_Min, frame.x_Max);
    frame.yFitted = !frame.fixYlimits;
    frame.yFitMin = frame.y_Min;
    frame.yFitMax = frame.y_Max;
    frame.yFitShapes = frame.yFitted ? visibleShapes(series.pt_vis, series.yd_Data, series.shape) : 0;
    frame.boundsSet = true;
    return true;
}

void leaveHeadroom(PlotFrame& frame, Headroom room)
{
    if (!frame.yFitted || frame.fixYlimits)
        return;
    frame.y_Min = frame.yFitMin;
    frame.y_Max = frame.yFitMax;
    const double rows = static_cast<double>(frame.y_bottom) - frame.y_top;
    const double inner = rows - room.above - room.below;
    const double span = frame.yFitMax - frame.yFitMin;
    if (!(inner > 0) || !(span > 0) || !std::isfinite(span))
        return;
    // With 220 rows, 12 free above, 8 below and a fit of 0 to 100, the span takes 200 rows at 0.5
    // each, so the limits become -4 to 106.
    const double perPixel = span / inner;
    const double low = frame.yFitMin - room.below * perPixel;
    const double high = frame.yFitMax + room.above * perPixel;
    if (std::isfinite(low) && std::isfinite(high) && low < high) {
        frame.y_Min = low;
        frame.y_Max = high;
    }
}

} // namespace veltrano
