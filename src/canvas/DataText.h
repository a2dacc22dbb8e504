// A plot's visible points as tab-separated text, as a drag out of the canvas carries it.
#pragma once

#include "canvas/PlotSeries.h"

#include <string>

namespace veltrano {

// The title, "Level" with a tab and the caption, then one line per visible
// point (pt_vis not 0): a tab, x, a tab, y, numbers through Str. Every line
// ends with "\n", the last one too.
std::string makeDataText(const std::string& title, const std::string& viewLine, const PlotSeries& series);

} // namespace veltrano
