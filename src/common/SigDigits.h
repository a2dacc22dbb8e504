// The range of the significant-digits setting.
#pragma once

#include <cstdint>

namespace veltrano::Utilities {

inline constexpr int32_t minSignificantDigits = 1;
inline constexpr int32_t maxSignificantDigits = 6;
inline constexpr int32_t defaultSignificantDigits = 3;

// A stored number of digits as the program uses it: 1 to 6, anything else 3.
constexpr int32_t validSignificantDigits(int32_t digits)
{
    return digits >= minSignificantDigits && digits <= maxSignificantDigits ? digits : defaultSignificantDigits;
}

} // namespace veltrano::Utilities
