// A range of values widened to ends that read short, as a frame around data is shown.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace veltrano {

// The ends of a range low < high (stored values, shown as value / unit) moved outward to tidy
// numbers in the unit shown: whole multiples of the power of ten at `digits` significant digits
// of the range's width, each the double its short decimal text reads as, so that the end shows
// short and reads back to itself. Where one of the next few multiples outward also reads short in
// the stored unit, that one. None when the range is empty or its ends are not finite.
std::optional<std::pair<double, double>> tidyRange(double low, double high, double unit, int32_t digits);

} // namespace veltrano
