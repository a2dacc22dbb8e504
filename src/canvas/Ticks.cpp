/*
 * Places tick marks along a plot's axes and words their labels and titles. A walk starts at the
 * first multiple of the step inside the range and maps each multiple to a pixel through the
 * canvas, until it leaves the frame or stops advancing. The label functions then thin out crowded
 * labels and decide whether the power of ten stands in the numbers or in the title.
 */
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

double stepSize(TickStep step)
{
    return step.multiple * powerOfTen(step.power);
}

} // namespace

std::array<TickStep, kTickStepsTried> tickSteps(int32_t power)
{
    // Power 2 gives steps of 100, 50, 20 and 10.
    return {TickStep{power, 1}, TickStep{power - 1, 5}, TickStep{power - 1, 2}, TickStep{power - 1, 1}};
}

std::vector<Tick> yTicks(const PlotFrame& frame, const PolygonCanvas& map, TickStep step, int32_t offset)
{
    std::vector<Tick> ticks;
    if (!usableScale(frame.scale_y) || !frame.yRangeValid())
        return ticks;
    const double p = stepSize(step);
    // With y_Min 230 and a step of 100 the walk starts at k = 3, the tick at 300. Each position
    // comes from k * p afresh, so no rounding error piles up from tick to tick.
    double k = std::ceil(frame.y_Min / p);
    // Summed in 64 bits, so a saturated row plus the offset cannot overflow.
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

std::vector<Tick> xTicks(const PlotFrame& frame, const PolygonCanvas& map, TickStep step)
{
    std::vector<Tick> ticks;
    if (!usableScale(frame.scale_x) || !frame.xRangeValid())
        return ticks;
    const double q = stepSize(step);
    double k = std::ceil(frame.x_Min / q);
    int32_t column = map.XS(k * q);
    while (column <= frame.x_top) {
        ticks.push_back({k, column});
        k = k + 1;
        const int32_t next = map.XS(k * q);
        // Two ticks on one column also end the walk, which keeps it finite when the step is
        // smaller than a pixel.
        if (next <= column)
            break;
        column = next;
    }
    return ticks;
}

std::vector<Tick> yTicks(const PlotFrame& frame, const PolygonCanvas& map, int32_t offset)
{
    return yTicks(frame, map, TickStep{frame.Power, 1}, offset);
}

std::vector<Tick> xTicks(const PlotFrame& frame, const PolygonCanvas& map)
{
    return xTicks(frame, map, TickStep{frame.PowerX, 1});
}

bool labelledTick(double k, int32_t stride)
{
    // Counted from k = 0, not from the first visible tick, so the same values stay labelled when
    // the range shifts. Negative multiples work too: the remainder of -4 by 2 is -0, which equals
    // 0.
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
        // Labels of a y axis arrive with falling rows, so they are sorted before neighbours are
        // compared.
        std::sort(shown.begin(), shown.end(), [](const LabelExtent* a, const LabelExtent* b) { return a->low < b->low; });
        bool apart = true;
        for (std::size_t i = 1; i < shown.size() && apart; ++i)
            apart = shown[i]->low - shown[i - 1]->high >= gap;
        if (apart)
            return stride;
    }
    // Reached when no smaller stride leaves the gap, or when there are fewer than two labels; an
    // empty list gives 1.
    return std::max(1, n);
}

std::string tickLabel(double k, int32_t power, int32_t limit)
{
    if (std::abs(power) > limit)
        return Str(k);
    // Dividing by a whole power of ten gives the double nearest the decimal value, whereas 3 * 0.1
    // would come out slightly above 0.3.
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

std::vector<std::string> titleForms(const std::string& title)
{
    std::vector<std::string> forms{title};
    const auto add = [&forms](const std::string& form) {
        // Compares with the last form only, which is enough because a repeat can only follow its
        // twin: "(km)" alone yields one form.
        if (!form.empty() && form != forms.back())
            forms.push_back(form);
    };
    std::string words = title;
    std::string unit;
    // "Depth below sea (km)" splits into "Depth below sea " and "(km)", giving the further forms
    // "Depth (km)" and "(km)".
    const std::size_t open = title.rfind('(');
    if (!title.empty() && title.back() == ')' && open != std::string::npos) {
        unit = title.substr(open);
        words = title.substr(0, open);
    }
    const std::size_t start = words.find_first_not_of(' ');
    const std::string first = start == std::string::npos ? std::string() : words.substr(start, words.find(' ', start) - start);
    if (unit.empty()) {
        add(first);
        return forms;
    }
    add(first.empty() ? unit : first + " " + unit);
    add(unit);
    return forms;
}

} // namespace veltrano
