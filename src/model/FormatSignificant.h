// Numbers as every window shows them: rounded to a number of significant digits.
#pragma once

#include <cstdint>
#include <string>

namespace veltrano {

// Formats x with `digits` significant digits: as an integer padded with zeros,
// a fixed-point pattern or scientific notation, chosen by the decimal exponent.
std::string formatSignificant(double x, int32_t digits);

} // namespace veltrano
