#include "canvas/Ticks.h"

#include "canvas/PlotLayout.h"
#include "model/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace veltrano {

namespace {

double powerOfTen(int32_t power)
{
    return std::pow(10.0, power);
}

} // namespace

std::vector<Tick> yTicks(const PlotFrame& frame, const PolygonCanvas& map, int32_t offset)
{
    std::vector<Tick> ticks;
    if (!usableScale(frame.scale_y) || !frame.yRangeValid())
        return ticks;
    const double p = powerOfTen(frame.Power);
    double k = std::ceil(frame.y_Min / p);
    int64_t row = static_cast<int64_t>(map.YS(k * p)) + offset;
    while (frame.y_top < row) {
        ticks.push_back({k, static_cast<int32_t>(row)});
        k = k + 1;
        const int64_t next = static_cast<int64_t>(map.YS(k * p)) + offset;
        if (next >= row)
            break; // no longer moving up: saturated, or k too large to change
        row = next;
    }
    return ticks;
}

std::vector<Tick> xTicks(const PlotFrame& frame, const PolygonCanvas& map)
{
    std::vector<Tick> ticks;
    if (!usableScale(frame.scale_x) || !frame.xRangeValid())
        return ticks;
    const double q = powerOfTen(frame.PowerX);
    double k = std::ceil(frame.x_Min / q);
    int32_t column = map.XS(k * q);
    while (column < frame.x_top) {
        ticks.push_back({k, column});
        k = k + 1;
        const int32_t next = map.XS(k * q);
        if (next <= column)
            break;
        column = next;
    }
    return ticks;
}

std::string tickLabel(double k, int32_t power, int32_t limit)
{
    if (std::abs(power) > limit)
        return Str(k);
    if (power < 0)
        return Str(k / powerOfTen(-power));
    return Str(k * powerOfTen(power));
}

std::string axisTitle(const std::string& label, int32_t power, int32_t limit)
{
    if (std::abs(power) > limit)
        return label + "\u201A\u2022 10^" + Str(power);
    return label;
}

} // namespace veltrano
