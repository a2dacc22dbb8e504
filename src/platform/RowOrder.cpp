#include "platform/RowOrder.h"

#include <algorithm>

namespace veltrano {

std::vector<int> stableRowOrder(int count, const std::function<bool(int, int)>& less)
{
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        order.push_back(i);
    std::vector<int> buffer(order.size());
    const size_t n = order.size();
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

} // namespace veltrano
