/*
 * Writes two header lines, then the points that are not Hidden, in series order.
 */
#include "canvas/DataText.h"

#include "model/NumberText.h"

#include <algorithm>

namespace veltrano {

std::string makeDataText(const std::string& title, const std::string& viewLine, const PlotSeries& series)
{
    const char* eol = "\n";
    std::string text = title + eol + "Level\t" + viewLine + eol;
    // Points count from 1, and the shortest of the three arrays sets the end. With no points only
    // the header lines remain.
    const int32_t n
        = std::min({series.xd_Data.ubound(), series.yd_Data.ubound(), series.pt_vis.ubound()});
    for (int32_t i = 1; i <= n; ++i) {
        if (series.pt_vis[i] == PointVisibility::Hidden)
            continue;
        text += '\t';
        text += Str(series.xd_Data[i]);
        text += '\t';
        text += Str(series.yd_Data[i]);
        text += eol;
    }
    return text;
}

} // namespace veltrano
