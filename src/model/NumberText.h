// Number text as every file of the program writes and reads it, and the one real-to-integer store.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

// Shortest text that reads back to the same double, C locale; "-0" is written "0",
// integral values carry no ".0".
std::string Str(double value);
// The same for a single-precision value: the fewest digits that read back to it.
std::string Str(float value);
std::string Str(int32_t value);

// A value stored in one unit and shown in another (`shown`, converted from `stored`): the value of
// the shortest decimal that `back` converts to exactly `stored`, so that a file read and written
// again keeps its numbers and the text shown, typed again, stores the same value (62 degrees
// stored in radians shows as 62, not as the quotient 62.00000000000001); `shown` when no decimal
// does. Its text (Str) is that shortest decimal.
double convertedShown(double stored, double shown, const std::function<double(double)>& back);
// Str(convertedShown(...)).
std::string StrConverted(double stored, double shown, const std::function<double(double)>& back);
// The same for a value shown as stored / factor (a length in metres shown in kilometres: 1000; as
// an elevation where a depth is stored: -1000; a value too large for the unit shown is the largest
// there is), converted back by multiplying by the factor.
double scaledShown(double stored, double factor);
std::string StrScaled(double stored, double factor);

// The value times 10^places as its shortest text (Str) reads with the decimal point moved by
// `places` (to the right where positive), rounded once: -0.35 moved 3 places is exactly -350,
// where -0.35 * 1000 is -349.99999999999994. A result beyond the range of a double is the plain
// product (plus or minus infinity); zero, infinity and NaN stay as they are.
double decimalShifted(double value, int places);

// Skips leading blanks and reads the longest prefix of the form
// [+-]digits[.digits][e[+-]digits]; anything else reads 0. Never accepts
// "nan", "inf" or hex, and never depends on the process locale.
double Val(std::string_view text);

// The number Val reads at the start of the text; none when the text begins with
// no number or with one beyond the range of a double (which Val reads as 0).
std::optional<double> leadingNumber(std::string_view text);

// The one rule for number text a user types or pastes into a cell or field: the whole text,
// blanks around it aside, is one number of the form Val reads, and it is finite. Anything else
// ("0,25", "abc", "1e", "", "1e999") is no number, and the cell or field refuses it.
std::optional<double> typedNumber(std::string_view text);
// The same rule for a count, a column or a number of lines: the number must also be a whole one
// within the range of a 32-bit integer.
std::optional<int32_t> typedInteger(std::string_view text);
// A typed value once converted to the unit it is stored in: none when the conversion overflowed
// (or gave NaN), so that a value that is not finite is refused like text that is no number.
std::optional<double> finiteValue(double converted);

// A value converted to another unit that overflowed (to plus or minus infinity) as the largest
// double of its sign, so that nothing shows or stores a number that is not finite; every other
// value, NaN too, as it is.
double saturated(double value);

// Stores a real into a 32-bit integer: truncation toward zero, NaN gives 0,
// values out of range clamp to the nearest end of the range.
int32_t toInt32(double value);

} // namespace veltrano
