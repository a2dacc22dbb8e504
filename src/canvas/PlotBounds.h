// Fitting a plot's free limits to its visible points, and repairing empty or reversed ranges.
#pragma once

#include "canvas/PlotFrame.h"
#include "canvas/PlotSeries.h"

namespace veltrano {

// A free axis takes the extent of the visible points (pt_vis not 0); a fixed
// one keeps the owner's limits. Then either range that is reversed (or has no
// point) becomes 0 to 1, and one of zero width v becomes v -/+ 0.1 |v|
// (-0.1 to 0.1 for v = 0). A free vertical range keeps what it was fitted to, with the symbol
// codes of its visible points (yFitted, yFitMin, yFitMax, yFitShapes). Sets boundsSet; always true.
bool plot_bounds(PlotFrame& frame, const PlotSeries& series);

// Whole pixels kept free between a fitted range's highest point and the plot's top row, and
// between its lowest point and the bottom row.
struct Headroom {
    int32_t above = 0;
    int32_t below = 0;
};

// A free vertical range fitted to its points shows them with the room given free above the
// highest and below the lowest, at the plot rectangle's height: its limits are the fitted
// ones widened by that many pixels' worth. A fixed range, or a plot too low for the room,
// shows what was fitted; nothing else changes.
void leaveHeadroom(PlotFrame& frame, Headroom room);

} // namespace veltrano
