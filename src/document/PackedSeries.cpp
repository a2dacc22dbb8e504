#include "document/PackedSeries.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace veltrano {

namespace {

// The predictions tried: 0, the last value, a line, a parabola (the last 1, 2, 3 series).
constexpr int kOrders = 4;

// What place j of a series is predicted as from the series before it (the latest first):
// of the given order, or of a lower one where the series before did not all reach j. Integer
// arithmetic on the bits, wrapping: the same prediction on either side, whatever the values.
uint64_t predicted(const std::array<std::vector<uint64_t>, 3>& last, std::size_t j, int order)
{
    int reach = 0;
    while (reach < order && last[static_cast<std::size_t>(reach)].size() > j)
        ++reach;
    switch (reach) {
    case 1:
        return last[0][j];
    case 2:
        return 2 * last[0][j] - last[1][j];
    case 3:
        return 3 * last[0][j] - 3 * last[1][j] + last[2][j];
    default:
        return 0;
    }
}

// A difference folded so that small ones of either sign are small numbers.
uint64_t folded(uint64_t difference)
{
    return (difference << 1) ^ static_cast<uint64_t>(static_cast<int64_t>(difference) >> 63);
}
uint64_t unfolded(uint64_t f)
{
    return (f >> 1) ^ (0 - (f & 1));
}

// The bytes a folded difference takes: 0 to 8.
unsigned bytesOf(uint64_t f)
{
    return static_cast<unsigned>((std::bit_width(f) + 7) / 8);
}

// The latest series remembered, the oldest dropped.
void remember(std::array<std::vector<uint64_t>, 3>& last, const uint64_t* words, int32_t count)
{
    std::rotate(last.begin(), last.begin() + 2, last.end());
    last[0].assign(words, words + count);
}

} // namespace

void PackWriter::number(uint64_t n)
{
    while (n >= 0x80) {
        out_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(n));
}

void PackWriter::word(uint64_t w)
{
    for (int i = 0; i < 8; ++i)
        out_.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

void PackWriter::series(const uint64_t* words, int32_t count)
{
    count = std::max(count, 0);
    const auto n = static_cast<std::size_t>(count);
    // The order that packs the series smallest.
    std::array<std::size_t, kOrders> cost{};
    for (std::size_t j = 0; j < n; ++j)
        for (int order = 0; order < kOrders; ++order)
            cost[static_cast<std::size_t>(order)] += bytesOf(folded(words[j] - predicted(last_, j, order)));
    const int order = static_cast<int>(std::min_element(cost.begin(), cost.end()) - cost.begin());
    out_.push_back(static_cast<uint8_t>(order));
    // Two places at a time: a byte of their lengths, then their bytes.
    for (std::size_t j = 0; j < n; j += 2) {
        const uint64_t first = folded(words[j] - predicted(last_, j, order));
        const uint64_t second = j + 1 < n ? folded(words[j + 1] - predicted(last_, j + 1, order)) : 0;
        out_.push_back(static_cast<uint8_t>(bytesOf(first) | (bytesOf(second) << 4)));
        for (const uint64_t f : {first, second})
            for (unsigned b = 0; b < bytesOf(f); ++b)
                out_.push_back(static_cast<uint8_t>(f >> (8 * b)));
    }
    remember(last_, words, count);
}

uint64_t PackReader::number()
{
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        if (at_ >= end_ || shift > 63)
            throw std::out_of_range("packed number");
        const uint8_t b = *at_++;
        n |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (b < 0x80)
            return n;
    }
}

uint64_t PackReader::word()
{
    if (end_ - at_ < 8)
        throw std::out_of_range("packed word");
    uint64_t w = 0;
    for (int i = 0; i < 8; ++i)
        w |= static_cast<uint64_t>(*at_++) << (8 * i);
    return w;
}

void PackReader::series(uint64_t* words, int32_t count)
{
    count = std::max(count, 0);
    const auto n = static_cast<std::size_t>(count);
    if (at_ >= end_)
        throw std::out_of_range("packed series");
    const int order = *at_++;
    auto folded = [this](unsigned bytes) {
        if (bytes > 8 || static_cast<std::size_t>(end_ - at_) < bytes)
            throw std::out_of_range("packed value");
        uint64_t f = 0;
        for (unsigned b = 0; b < bytes; ++b)
            f |= static_cast<uint64_t>(*at_++) << (8 * b);
        return f;
    };
    for (std::size_t j = 0; j < n; j += 2) {
        if (at_ >= end_)
            throw std::out_of_range("packed lengths");
        const uint8_t lengths = *at_++;
        words[j] = unfolded(folded(lengths & 0x0f)) + predicted(last_, j, order);
        const uint64_t second = folded(lengths >> 4);
        if (j + 1 < n)
            words[j + 1] = unfolded(second) + predicted(last_, j + 1, order);
    }
    remember(last_, words, count);
}

} // namespace veltrano
