// Records of 64-bit words (the bits of doubles) packed one after the other into bytes, and
// read back bit for bit: each word of a series is stored as its difference from what the
// same place of the series before it predicts, in as few bytes as the difference needs.
// A body's anomaly along a profile changes smoothly from one station to the next, so its
// values take a third to a half of their bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrano {

class PackWriter {
public:
    // Appends to `out`.
    explicit PackWriter(std::vector<uint8_t>& out) : out_(out) {}

    // A whole number, in as few bytes as it needs (seven bits a byte).
    void number(uint64_t n);
    // A word as it is, in eight bytes.
    void word(uint64_t w);
    // `count` words, each predicted from the same place of the last three series written
    // (the last value, the line through the last two or the parabola through the last three,
    // whichever packs this series smallest; a place the series before did not reach is
    // predicted from fewer, or as 0).
    void series(const uint64_t* words, int32_t count);

private:
    std::vector<uint8_t>& out_;
    // The last three series, the latest first.
    std::array<std::vector<uint64_t>, 3> last_;
};

class PackReader {
public:
    PackReader(const uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

    bool atEnd() const { return at_ >= end_; }
    // What the writer's calls wrote, in the same order.
    uint64_t number();
    uint64_t word();
    void series(uint64_t* words, int32_t count);

private:
    const uint8_t* at_;
    const uint8_t* end_;
    std::array<std::vector<uint64_t>, 3> last_;
};

} // namespace veltrano
