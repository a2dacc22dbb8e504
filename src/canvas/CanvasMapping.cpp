#include "canvas/CanvasMapping.h"

#include "model/NumberText.h"

#include <cmath>

namespace veltrano {

int32_t CanvasMapping::XS(double x) const
{
    return toInt32(std::round(frame.scale_x * (x - frame.x_Min) + frame.x_bottom));
}

int32_t CanvasMapping::YS(double y) const
{
    return toInt32(std::round(frame.y_bottom - frame.scale_y * (y - frame.y_Min)));
}

double CanvasMapping::XData(int32_t px) const
{
    return (static_cast<double>(px) - frame.x_bottom) / frame.scale_x + frame.x_Min;
}

double CanvasMapping::YData(int32_t py) const
{
    return (static_cast<double>(frame.y_bottom) - py) / frame.scale_y + frame.y_Min;
}

} // namespace veltrano
