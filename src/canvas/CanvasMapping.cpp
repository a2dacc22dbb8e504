/*
 * Turns pixels back into model coordinates by undoing the unrounded formulas, with y growing
 * upwards from y_bottom.
 */
#include "canvas/CanvasMapping.h"

namespace veltrano {

double CanvasMapping::XData(int32_t px) const
{
    return (static_cast<double>(px) - frame.x_bottom) / frame.scale_x + frame.x_Min;
}

double CanvasMapping::YData(int32_t py) const
{
    return (static_cast<double>(frame.y_bottom) - py) / frame.scale_y + frame.y_Min;
}

} // namespace veltrano
