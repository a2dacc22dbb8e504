#include "canvas/Ticks.h"

#include "canvas/PlotLayout.h"
#include "model/NumberText.h"

#include <algorithm>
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

bool labelledTick(double k, int32_t stride)
{
    return stride <= 1 || std::fmod(k, static_cast<double>(stride)) == 0;
}

int32_t labelStride(const std::vector<LabelExtent>& labels, double gap)
{
    std::vector<const LabelExtent*> shown;
    const int32_t n = static_cast<int32_t>(std::min<std::size_t>(labels.size(), 1u << 20));
    // The ticks' multiples are consecutive, so every stride up to n labels one tick at least.
    for (int32_t stride = 1; stride < n; ++stride) {
        shown.clear();
        for (const LabelExtent& l : labels)
            if (labelledTick(l.k, stride))
                shown.push_back(&l);
        std::sort(shown.begin(), shown.end(), [](const LabelExtent* a, const LabelExtent* b) { return a->low < b->low; });
        bool apart = true;
        for (std::size_t i = 1; i < shown.size() && apart; ++i)
            apart = shown[i]->low - shown[i - 1]->high >= gap;
        if (apart)
            return stride;
    }
    return std::max(1, n);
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
        return label + " \u00D7 10^" + Str(power);
    return label;
}

} // namespace veltrano
