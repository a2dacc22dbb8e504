#include "model/Sorting.h"

#include "model/NumberText.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

namespace veltrano::Utilities {

namespace {

struct Range {
    int32_t first;
    int32_t last;
};

// Hoare's crossing scans around the value at the middle position (rounded
// up). The scans never leave the range: each stops at the pivot or at an
// element an earlier exchange put there. Returns the two sub-ranges' bounds.
std::pair<int32_t, int32_t> partition(const OneBased<double>& values, OneBased<int32_t>& work, Range range)
{
    const int32_t p = toInt32(std::ceil((static_cast<double>(range.first) + range.last) / 2));
    const double pivot = values(work(p));
    int32_t i = range.first;
    int32_t j = range.last;
    while (i <= j) {
        while (values(work(i)) < pivot)
            ++i;
        while (pivot < values(work(j)))
            --j;
        if (i <= j) {
            std::swap(work(i), work(j));
            ++i;
            --j;
        }
    }
    return {i, j};
}
} // namespace

std::optional<OneBased<int32_t>> sortArrayIndex(const OneBased<double>& values, const OneBased<int32_t>& index,
                                                int32_t first, int32_t last)
{
    OneBased<int32_t> work(values.ubound());
    if (first > last)
        return work; // nothing to sort: all zeros
    try {
        for (int64_t k = first; k <= last; ++k)
            work(static_cast<int32_t>(k)) = index(static_cast<int32_t>(k));
        // The sub-ranges are disjoint and each is sorted from its own
        // elements alone, so sorting them in place in any order gives what
        // sorting a copy of each and copying it back gives. The smaller one
        // is taken first, which keeps the list of pending ranges short.
        std::vector<Range> pending{{first, last}};
        while (!pending.empty()) {
            const Range range = pending.back();
            pending.pop_back();
            const auto [i, j] = partition(values, work, range);
            Range larger{range.first, j};
            Range smaller{i, range.last};
            if (larger.last - larger.first < smaller.last - smaller.first)
                std::swap(larger, smaller);
            for (const Range& sub : {larger, smaller}) {
                if (sub.first < sub.last)
                    pending.push_back(sub);
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return work;
}

} // namespace veltrano::Utilities
