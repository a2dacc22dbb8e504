// Index quicksort by the values indexed, and the square helper of the formulas.
#pragma once

#include "model/OneBased.h"

#include <cstdint>
#include <optional>

namespace veltrano::Utilities {

inline double sqr(double v) { return v * v; }

// What the caller tells the user when a sort fails.
inline constexpr const char* kSortFailed = "Some problem in using the sorting code--threw an exception.";

// Returns an array sized like `values` whose elements first..last hold
// index(first..last) in ascending order of the values they index, all other
// elements 0; no array after a failure, which the caller reports.
std::optional<OneBased<int32_t>> sortArrayIndex(const OneBased<double>& values, const OneBased<int32_t>& index,
                                                int32_t first, int32_t last);

} // namespace veltrano::Utilities
