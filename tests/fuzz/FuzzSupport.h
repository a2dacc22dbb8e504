// What every fuzz target shares: its entry points, a failed property, and a reader of the input bytes.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace veltrano::fuzz {

// A property that does not hold: said on stderr, then the run stops as a crash
// would, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* property, const std::string& detail, const char* file, int line)
{
    std::fprintf(stderr, "\n%s:%d: property failed: %s\n  %s\n", file, line, property, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::veltrano::fuzz::fail(#condition, (detail), __FILE__, __LINE__);                      \
    } while (false)

// The bit pattern of a double, to compare "the same number" exactly.
inline uint64_t bits(double value)
{
    uint64_t b = 0;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Hex text of a double's bits, for messages.
inline std::string bitsText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (0x%016llx)", value, static_cast<unsigned long long>(bits(value)));
    return buffer;
}

// Takes values off the front of the input; once it is used up every value is 0.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }

    uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    template <class T>
    T raw()
    {
        T value{};
        const size_t n = size_ < sizeof value ? size_ : sizeof value;
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }
    int32_t int32() { return raw<int32_t>(); }
    // An integer in [low, high].
    int32_t range(int32_t low, int32_t high)
    {
        const uint32_t span = static_cast<uint32_t>(high - low) + 1;
        return low + static_cast<int32_t>(raw<uint32_t>() % span);
    }
    // Any double, NaN and infinities included.
    double anyDouble() { return raw<double>(); }
    // A finite double: non-finite bit patterns read 0.
    double finite()
    {
        const double value = raw<double>();
        return std::isfinite(value) ? value : 0.0;
    }
    // A finite double that is either any finite value or, more often, one of
    // everyday size, so that both extremes and ordinary models are tried.
    double finiteMostlyModest()
    {
        const uint8_t kind = byte();
        if (kind % 4 == 0)
            return finite();
        return static_cast<double>(raw<int16_t>()) / (1 + kind % 64);
    }
    // What is left, as text.
    std::string_view rest()
    {
        std::string_view text(reinterpret_cast<const char*>(data_), size_);
        data_ += size_;
        size_ = 0;
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

} // namespace veltrano::fuzz
