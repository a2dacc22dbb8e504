// A stable row order from the owner's row comparison, safe with any comparison.
#pragma once

#include <functional>
#include <vector>

namespace veltrano {

// Returns the indexes 0..count-1 ordered by `less` (stable). A bottom-up merge sort:
// it never reads outside the range, also when `less` is not a strict weak order (an
// owner's comparison may be inconsistent; the order is then some permutation).
std::vector<int> stableRowOrder(int count, const std::function<bool(int, int)>& less);

} // namespace veltrano
