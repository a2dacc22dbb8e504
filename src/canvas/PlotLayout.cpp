/*
 * Places the plot rectangle in the drawing area and derives the scales and tick distances from it.
 * layOutPlot writes the rectangle's edges and setScales divides their distances by the model
 * ranges, so layout and limits must be set before scaling; both steps read frame.dpi. Each scale
 * then goes through tickDecade.
 */
#include "canvas/PlotLayout.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

PixelRect layOutPlot(PlotFrame& frame, const LayoutInput& in)
{
    PixelRect area = in.area;
    area.width = std::max(in.canvasWidth, area.width);
    area.height = std::max(in.canvasHeight, area.height);
    const double dpi = frame.dpi;
    if (in.showAxisLabels)
        frame.x_bottom = toInt32(area.left + 6.0 * dpi / 72.0 + in.labelWidth + in.labelHeight);
    else
        frame.x_bottom = area.left;
    frame.y_bottom = toInt32(static_cast<double>(area.top) + area.height - 35.0 * dpi / 72.0);
    frame.x_top = toInt32(static_cast<double>(area.left) + area.width - kRightMarginPoints * dpi / 72.0);
    // The top margin holds the legend; it grows with the vertical zoom, not with dpi.
    const double zoomY = in.canvasHeight > 0 ? static_cast<double>(area.height) / in.canvasHeight : 1.0;
    frame.y_top = toInt32(area.top + (in.ascent + 5.0) * zoomY);
    return area;
}

int32_t lastColumnOfArea(const PlotFrame& frame)
{
    // Adds back the margin layOutPlot took off: an area from 0, 600 wide at 72 dpi, has x_top 590
    // and last column 599.
    return toInt32(frame.x_top + kRightMarginPoints * frame.dpi / 72.0 - 1);
}

bool usableScale(double scale)
{
    return std::isfinite(scale) && scale > 0;
}

TickDecade tickDecade(double scale, int32_t dpi)
{
    TickDecade decade{0, scale};
    if (!usableScale(scale) || dpi <= 0)
        return decade;
    // The band spans a factor of ten, so steps of ten can land in it: at 72 dpi it is 9.36 to
    // 93.6, and a scale of 250 becomes 25 with power -1, a tick every 0.1 units.
    const double upper = dpi * 1.3;
    const double lower = dpi * 0.13;
    // A finite positive scale reaches the band in at most ~330 steps either way.
    while (decade.spacing > upper) {
        decade.spacing = decade.spacing / 10;
        decade.power = decade.power - 1;
    }
    while (decade.spacing < lower) {
        decade.spacing = decade.spacing * 10;
        decade.power = decade.power + 1;
    }
    return decade;
}

ScalesResult setScales(PlotFrame& frame)
{
    const bool xOk = frame.xRangeValid();
    if (xOk)
        frame.scale_x = (static_cast<double>(frame.x_top) - frame.x_bottom) / (frame.x_Max - frame.x_Min);
    if (!frame.yRangeValid()) {
        // After a valid x range scale_x is already new here, while PowerX and sk_x keep their
        // former values.
        frame.scale_y = 1;
        frame.sk = 1;
        frame.Power = 0;
        return ScalesResult::FlatY;
    }
    frame.scale_y = (static_cast<double>(frame.y_bottom) - frame.y_top) / (frame.y_Max - frame.y_Min);
    const TickDecade y = tickDecade(frame.scale_y, frame.dpi);
    frame.Power = y.power;
    frame.sk = y.spacing;
    if (!xOk) {
        frame.scale_x = 1;
        frame.PowerX = 0;
        frame.sk_x = 1;
        return ScalesResult::Unusable;
    }
    const TickDecade x = tickDecade(frame.scale_x, frame.dpi);
    frame.PowerX = x.power;
    frame.sk_x = x.spacing;
    // Ordered limits can still give a zero or negative scale, when the rectangle has no width or
    // height left.
    if (!usableScale(frame.scale_x) || !usableScale(frame.scale_y))
        return ScalesResult::Unusable;
    return ScalesResult::Scaled;
}

} // namespace veltrano
