// A stable row order from the owner's row comparison, safe with any comparison.
#pragma once

#include <functional>
#include <vector>

namespace veltrano {

// Returns the indexes 0..count-1 ordered by `less` (stable). A bottom-up merge sort:
// it never reads outside the range, also when `less` is not a strict weak order (an
// owner's comparison may be inconsistent; the order is then some permutation).
std::vector<int> stableRowOrder(int count, const std::function<bool(int, int)>& less);

// The indexes 0..numbers.size()-1 ordered by their numbers, ascending or descending, equal
// numbers keeping their order (a NaN counts as 0): the order stableRowOrder gives for the
// comparison of the numbers.
std::vector<int> stableNumberOrder(const std::vector<double>& numbers, bool descending);

} // namespace veltrano
