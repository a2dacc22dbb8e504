// Numbers as every window shows them: rounded to a number of significant digits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace veltrano {

// Formats x with `digits` significant digits: as an integer padded with zeros,
// a fixed-point pattern or scientific notation, chosen by the decimal exponent.
std::string formatSignificant(double x, int32_t digits);
// Whether formatSignificant(x, digits) is empty: only ever with digits outside 1 to 6.
bool formatsNothing(double x, int32_t digits);

// A number text too wide for its room (`fits` tells what fits), cut so that it keeps its sign, its
// exponent and so its magnitude: digits of the mantissa are dropped from the right, the last one
// kept rounded, as long as a significant digit stays ("1.02987E-5" -> "1.03E-5", "-1475.00" ->
// "-1475"); where no such text fits, a row of "#" filling the room (at least one), which cannot be
// read as a number. A text that fits, or that is no number, comes back as it is.
std::string fitNumberText(const std::string& text, const std::function<bool(const std::string&)>& fits);

} // namespace veltrano
