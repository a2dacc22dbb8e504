// The mark of a value not given: an observed value, an error, a magnetic component or
// both coordinates of a station without a position. Files, lists and plots recognise it
// by equality, so it is written and read back exactly as this number.
#pragma once

namespace veltrano {

inline constexpr double kMissingValue = -9999;

// True exactly when the value is the mark (a value near it is an ordinary value).
constexpr bool isMissingValue(double value) { return value == kMissingValue; }

} // namespace veltrano
