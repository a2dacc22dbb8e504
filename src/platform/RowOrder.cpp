/*
 * Orders row indexes, not rows, so the caller's data stays where it is. One function merges by a
 * caller's comparison, with bounds that hold whatever the comparison answers. The other pairs each
 * number with its index and relies on std::stable_sort, which needs a consistent comparison.
 */
#include "platform/RowOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrano {

std::vector<int> stableRowOrder(int count, const std::function<bool(int, int)>& less)
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    std::vector<int> buffer(order.size());
    const size_t n = order.size();
    // Each pass merges neighbouring sorted runs of `width` rows. Five rows take widths 1, 2 and 4,
    // and the fifth row, without a partner until the last pass, is copied along. No rows or one
    // row skip the loop.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) {
                // Take from the right run only when it is strictly less: stable.
                if (less(order[b], order[a]))
                    buffer[out++] = order[b++];
                else
                    buffer[out++] = order[a++];
            }
            while (a < mid)
                buffer[out++] = order[a++];
            while (b < hi)
                buffer[out++] = order[b++];
        }
        order.swap(buffer);
    }
    return order;
}

std::vector<int> stableNumberOrder(const std::vector<double>& numbers, bool descending)
{
    // Each number beside its index, sorted together: the numbers are read in order.
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(numbers.size());
    // NaN compares false with everything, which would break the ordering std::stable_sort
    // requires, so it is replaced before sorting.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        keyed.emplace_back(std::isnan(numbers[i]) ? 0.0 : numbers[i], static_cast<int>(i));
    if (descending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& [number, index] : keyed)
        order.push_back(index);
    return order;
}

} // namespace veltrano
