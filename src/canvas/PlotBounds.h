// Fitting a plot's free limits to its visible points, and repairing empty or reversed ranges.
#pragma once

#include "canvas/PlotFrame.h"
#include "canvas/PlotSeries.h"

namespace veltrano {

// A free axis takes the extent of the visible points (pt_vis not 0); a fixed
// one keeps the owner's limits. Then either range that is reversed (or has no
// point) becomes 0 to 1, and one of zero width v becomes v -/+ 0.1 |v|
// (-0.1 to 0.1 for v = 0). Sets boundsSet; always true.
bool plot_bounds(PlotFrame& frame, const PlotSeries& series);

} // namespace veltrano
