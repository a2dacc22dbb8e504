// The index quicksort, checked on worked examples and against a plain
// recursive copy-per-call version of the same algorithm.
#include "model/Sorting.h"
#include "PolygonFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

namespace veltrano {
namespace {

using Utilities::sortArrayIndex;

// The reference: every call copies its range into a new zeroed array of the
// values' size, partitions it, sorts each side by a recursive call on that
// array and copies the returned elements back. A failure returns nothing.
struct Reference {
    std::optional<std::vector<int32_t>> sort(const std::vector<double>& values, const std::vector<int32_t>& index,
                                             int32_t first, int32_t last)
    {
        try {
            std::vector<int32_t> work(values.size(), 0);
            for (int32_t k = first; k <= last; ++k)
                work.at(k) = index.at(k);
            const int32_t p = static_cast<int32_t>(std::ceil((static_cast<double>(first) + last) / 2));
            const double pivot = values.at(work.at(p));
            int32_t i = first, j = last;
            while (i <= j) {
                while (values.at(work.at(i)) < pivot)
                    ++i;
                while (pivot < values.at(work.at(j)))
                    --j;
                if (i <= j) {
                    std::swap(work.at(i), work.at(j));
                    ++i;
                    --j;
                }
            }
            if (first < j) {
                const auto sorted = sort(values, work, first, j);
                for (int32_t k = first; k <= j; ++k)
                    work.at(k) = sorted.value().at(k);
            }
            if (i < last) {
                const auto sorted = sort(values, work, i, last);
                for (int32_t k = i; k <= last; ++k)
                    work.at(k) = sorted.value().at(k);
            }
            return work;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
};

OneBased<double> oneBased(const std::vector<double>& items)
{
    OneBased<double> out(static_cast<int32_t>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k)
        out(static_cast<int32_t>(k + 1)) = items[k];
    return out;
}

OneBased<int32_t> identity(int32_t n)
{
    OneBased<int32_t> out(n);
    for (int32_t k = 1; k <= n; ++k)
        out(k) = k;
    return out;
}

std::vector<int32_t> all(const std::optional<OneBased<int32_t>>& result)
{
    EXPECT_TRUE(result.has_value());
    return result ? result->storage() : std::vector<int32_t>{};
}

TEST(SortArrayIndex, WorkedExamples)
{
    EXPECT_EQ(all(sortArrayIndex(oneBased({5, 3, 9, 1}), identity(4), 1, 4)), (std::vector<int32_t>{0, 4, 2, 1, 3}));
    EXPECT_EQ(all(sortArrayIndex(oneBased({5, 3, 9, 1}), identity(4), 1, 1)), (std::vector<int32_t>{0, 1, 0, 0, 0}));
    // Ties: the first pass exchanges positions 1 and 3, then 2 with itself.
    EXPECT_EQ(all(sortArrayIndex(oneBased({2, 2, 2}), identity(3), 1, 3)), (std::vector<int32_t>{0, 3, 2, 1}));
    // Already in ascending order of the values: unchanged.
    const OneBased<int32_t> ascending{2, 3, 1};
    EXPECT_EQ(all(sortArrayIndex(oneBased({9, 1, 5}), ascending, 1, 3)), (std::vector<int32_t>{0, 2, 3, 1}));
    // A sub-range: elements outside it are 0 in the result.
    EXPECT_EQ(all(sortArrayIndex(oneBased({5, 3, 9, 1, 0}), identity(5), 2, 4)),
              (std::vector<int32_t>{0, 0, 4, 2, 3, 0}));
    EXPECT_EQ(Utilities::sqr(-3), 9);
    EXPECT_EQ(Utilities::sqr(1.5), 2.25);
}

TEST(SortArrayIndex, EmptyRangeGivesZeros)
{
    EXPECT_EQ(all(sortArrayIndex(oneBased({}), OneBased<int32_t>{}, 1, 0)), (std::vector<int32_t>{0}));
    EXPECT_EQ(all(sortArrayIndex(oneBased({4, 2}), identity(2), 5, -3)), (std::vector<int32_t>{0, 0, 0}));
}

// The caller tells the user, with the text the model gives it; the sort shows nothing itself.
TEST(SortArrayIndex, FailureReturnsNoArrayForTheCallerToReport)
{
    EXPECT_STREQ(Utilities::kSortFailed, "Some problem in using the sorting code--threw an exception.");
    // The range reaches beyond the values.
    EXPECT_FALSE(sortArrayIndex(oneBased({1, 2, 3}), identity(4), 1, 4).has_value());

    // An index outside the values, or a negative one.
    OneBased<double> values;
    for (int v = 0; v < 16; ++v)
        values.append(v);
    OneBased<int32_t> index = identity(16);
    index(9) = 99;
    EXPECT_FALSE(sortArrayIndex(values, index, 1, 16).has_value());

    index(1) = -1;
    EXPECT_FALSE(sortArrayIndex(values, index, 1, 16).has_value());
}

TEST(SortArrayIndex, SameAsCopyPerCallVersionOnRandomArraysWithTies)
{
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 3000; ++trial) {
        const int32_t n = std::uniform_int_distribution<int32_t>(1, trial < 2500 ? 40 : 400)(random);
        const int32_t distinct = std::uniform_int_distribution<int32_t>(1, 6)(random);
        const bool withNaN = trial % 7 == 0;
        std::vector<double> plain{0};
        OneBased<double> values;
        for (int32_t k = 1; k <= n; ++k) {
            double v = std::uniform_int_distribution<int32_t>(0, distinct - 1)(random);
            if (withNaN && std::uniform_int_distribution<int32_t>(0, 9)(random) == 0)
                v = std::numeric_limits<double>::quiet_NaN();
            plain.push_back(v);
            values.append(v);
        }
        // Indexes: a shuffled 1..n, or any positions (repeats allowed).
        OneBased<int32_t> index = identity(n);
        if (trial % 2 == 0)
            std::shuffle(index.begin(), index.end(), random);
        else
            for (int32_t& item : index)
                item = std::uniform_int_distribution<int32_t>(0, n)(random);
        const int32_t first = std::uniform_int_distribution<int32_t>(1, n)(random);
        const int32_t last = std::uniform_int_distribution<int32_t>(first, n)(random);

        Reference reference;
        const auto expected = reference.sort(plain, index.storage(), first, last);
        ASSERT_TRUE(expected.has_value());
        const auto actual = sortArrayIndex(values, index, first, last);
        ASSERT_TRUE(actual.has_value()) << "trial " << trial;
        ASSERT_EQ(actual->storage(), *expected) << "trial " << trial;
    }
}

TEST(SortArrayIndex, LongRunsOfEqualAndSortedValues)
{
    const int32_t n = 100000;
    OneBased<double> same(n);
    OneBased<double> rising(n);
    for (int32_t k = 1; k <= n; ++k) {
        same(k) = 1;
        rising(k) = k;
    }
    const auto ties = sortArrayIndex(same, identity(n), 1, n);
    ASSERT_TRUE(ties.has_value());
    std::vector<int32_t> sortedTies = ties->storage();
    std::sort(sortedTies.begin(), sortedTies.end());
    EXPECT_EQ(sortedTies, identity(n).storage());
    EXPECT_EQ(all(sortArrayIndex(rising, identity(n), 1, n)), identity(n).storage());
}

} // namespace
} // namespace veltrano
