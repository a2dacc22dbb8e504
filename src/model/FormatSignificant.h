// Numbers as every window shows them: rounded to a number of significant digits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace veltrano {

// Formats x with `digits` significant digits: as an integer padded with zeros,
// a fixed-point pattern or scientific notation, chosen by the decimal exponent.
std::string formatSignificant(double x, int32_t digits);
// The decade of a finite magnitude > 0: the e with 10^e <= magnitude < 10^(e + 1), exactly also
// at the powers of ten.
int32_t decadeOf(double magnitude);
// Whether formatSignificant(x, digits) is empty: only ever with digits outside 1 to 6.
bool formatsNothing(double x, int32_t digits);

// A number text too wide for its room (`fits` tells what fits), shown with as many significant
// digits as fit, its sign and magnitude kept: places after the point are dropped from the right,
// the last one kept rounded ("-1475.00" -> "-1475", ".00123" -> ".0012"), and where that keeps
// fewer digits or nothing fits, the exponent form with up to `digits` significant digits (the
// digits the number was written with; 0: as many as the text shows, for a whole number up to its
// last digit that is not 0): "1000000000000" -> "1.00E+12" at 3 digits. A number in exponent
// form keeps it, its mantissa cut ("1.02987E-5" -> "1.03E-5"). Where no such text fits, a row of
// "#" filling the room (at least one), which cannot be read as a number. A text that fits, or
// that is no number, comes back as it is.
std::string fitNumberText(
    const std::string& text, const std::function<bool(const std::string&)>& fits, int32_t digits = 0);

} // namespace veltrano
