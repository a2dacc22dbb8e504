// A station's total over its bodies, added up in blocks, with the blocks' sums kept.
#pragma once

#include "model/Vector3d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrano {

// The bodies a block holds.
inline constexpr int32_t kBodiesABlock = 1024;

inline void addTo(double& sum, double v) { sum += v; }
inline void addTo(myVector3d& sum, const myVector3d& v) { sum.add(v); }

// The total of a station's entries is added in blocks of kBodiesABlock bodies: each
// block's entries from 0 in body order, then the blocks' sums from 0 in order. Up to one
// block of bodies this is the plain sum in body order, bit for bit (a sum from +0 is never
// -0, so adding it to +0 changes nothing). Every way to the total adds in this order, so a
// total kept and updated is bit for bit the total added up anew.
//
// The blocks' sums are kept, so that after a change of one body only its block is added up
// again, then the blocks' sums: among 100,000 bodies about 1,100 numbers are read
// instead of 100,000. Whoever writes an entry says so (changed), or says that any may have
// changed (forget).
template <class T>
class BlockSums {
public:
    // The total of n entries; rangeSum(from, to) adds entries [from, to) (0-based) from T{}
    // in body order. The blocks kept for n entries are used where no change was said of
    // them since; the others are added up again.
    template <class RangeSum>
    T total(int32_t n, RangeSum rangeSum)
    {
        if (n <= kBodiesABlock) {
            forget();
            return rangeSum(0, n);
        }
        if (count_ != n || blockCount(n) != sums_.size()) {
            sums_.resize(blockCount(n));
            dirty_.clear();
            for (std::size_t b = 0; b < sums_.size(); ++b)
                sums_[b] = blockSum(b, n, rangeSum);
            count_ = n;
        } else {
            for (const std::size_t b : dirty_)
                sums_[b] = blockSum(b, n, rangeSum);
            dirty_.clear();
        }
        return folded();
    }

    // Entry j (0-based) has a new value.
    void changed(int32_t j)
    {
        if (count_ <= kBodiesABlock || j < 0 || j >= count_)
            return forget();
        const auto b = static_cast<std::size_t>(j / kBodiesABlock);
        for (const std::size_t d : dirty_)
            if (d == b)
                return;
        if (dirty_.size() >= 8)
            return forget();
        dirty_.push_back(b);
    }
    // Any entry may have changed, or the entries' count.
    void forget()
    {
        sums_.clear();
        dirty_.clear();
        count_ = -1;
    }
    // The numbers a total of n entries adds up after one entry changed: all of them up to one
    // block, else the entry's block and then the blocks' sums.
    static int64_t additionsAfterAChange(int32_t n)
    {
        if (n <= 0)
            return 0;
        return n <= kBodiesABlock ? n : int64_t{kBodiesABlock} + static_cast<int64_t>(blockCount(n));
    }

private:
    static std::size_t blockCount(int32_t n)
    {
        return static_cast<std::size_t>((n + kBodiesABlock - 1) / kBodiesABlock);
    }
    template <class RangeSum>
    static T blockSum(std::size_t b, int32_t n, RangeSum& rangeSum)
    {
        const auto from = static_cast<int32_t>(b) * kBodiesABlock;
        const int32_t to = n - from < kBodiesABlock ? n : from + kBodiesABlock;
        return rangeSum(from, to);
    }
    T folded() const
    {
        T total{};
        for (const T& s : sums_)
            addTo(total, s);
        return total;
    }

    std::vector<T> sums_; // one per block
    std::vector<std::size_t> dirty_; // kept blocks changed since
    int32_t count_ = -1; // the entries the sums are kept for; -1: none
};

} // namespace veltrano
