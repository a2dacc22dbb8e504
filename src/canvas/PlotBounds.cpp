#include "canvas/PlotBounds.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

constexpr double kFarAway = 9.9e99;

void fitAxis(double& low, double& high, const OneBased<int32_t>& visible, const OneBased<double>& values)
{
    low = kFarAway;
    high = -kFarAway;
    const int32_t n = std::min(visible.ubound(), values.ubound());
    for (int32_t i = 1; i <= n; ++i) {
        if (visible[i] != PointVisibility::Hidden) {
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
    }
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
    frame.boundsSet = true;
    return true;
}

} // namespace veltrano
