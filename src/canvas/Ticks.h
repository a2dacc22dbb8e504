// The tick marks of a plot's axes and the text of their labels and of the axis titles.
#pragma once

#include "canvas/PlotFrame.h"
#include "model/PolygonCanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrano {

// One tick: its integer multiple k of the step and its pixel position.
struct Tick {
    double k = 0;
    int32_t position = 0;
};

// The distance between neighbouring ticks: multiple x 10^power units.
struct TickStep {
    int32_t power = 0;
    int32_t multiple = 1;
    friend bool operator==(const TickStep&, const TickStep&) = default;
};

// The steps an axis tries in turn, coarsest first: its decade, 10^power, then 5, 2 and 1
// times the decade below (1-2-5 steps). The first that labels two ticks at least is taken.
inline constexpr int kTickStepsTried = 4;
std::array<TickStep, kTickStepsTried> tickSteps(int32_t power);

// The y ticks from the first multiple of the step at or above y_Min upward,
// each at row YS(k step) + offset, while that row lies below y_top. The
// walk stops as soon as a row fails to move up (a saturated or unmoving
// coordinate), and yields nothing for an unusable scale.
std::vector<Tick> yTicks(const PlotFrame& frame, const PolygonCanvas& map, TickStep step, int32_t offset = 0);
// The x ticks from the first multiple of the step at or above x_Min rightward
// while the column lies left of x_top or on it (an axis whose end falls on a
// tick shows it); the walk stops when a column fails to move right.
std::vector<Tick> xTicks(const PlotFrame& frame, const PolygonCanvas& map, TickStep step);
// The same with the frame's decades as steps (10^Power, 10^PowerX).
std::vector<Tick> yTicks(const PlotFrame& frame, const PolygonCanvas& map, int32_t offset = 0);
std::vector<Tick> xTicks(const PlotFrame& frame, const PolygonCanvas& map);

// A tick label's extent along its axis, in pixels: low to high (the columns it
// covers on the x axis, the rows on the y axis).
struct LabelExtent {
    double k = 0;
    double low = 0;
    double high = 0;
};

// Which ticks carry a label: those whose multiple k is a multiple of the stride.
// The stride is the smallest that leaves at least `gap` pixels between every two
// neighbouring labels (1 when the labels of all ticks leave it already).
int32_t labelStride(const std::vector<LabelExtent>& labels, double gap);
bool labelledTick(double k, int32_t stride);

// Axis thresholds of the label rule: beyond them the labels are the integer
// multiples and the title carries the power.
inline constexpr int32_t kYPowerLimit = 2;
inline constexpr int32_t kXPowerLimit = 3;

// The label of tick k with step 10^power: k itself when |power| > limit,
// else the exact decimal value k 10^power (divided by 10^-power when the
// power is negative, so 3 and -1 give "0.3").
std::string tickLabel(double k, int32_t power, int32_t limit);
// The axis title: the label, followed by " × 10^" (a multiplication sign between
// spaces) and the power when
// |power| > limit.
std::string axisTitle(const std::string& label, int32_t power, int32_t limit);

// The whole forms an axis title may take, longest first, for a room too short for it: the
// title itself, then its first word with its unit (the part in parentheses that ends it),
// then its unit alone; a title without a unit, then its first word. No form cuts a word.
std::vector<std::string> titleForms(const std::string& title);

} // namespace veltrano
