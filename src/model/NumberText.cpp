#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace veltrano {

namespace {

// Plain decimals for everyday magnitudes, an exponent only for the very large
// and the very small; either way the fewest digits that read back.
template <class Real>
std::string shortestText(Real value)
{
    if (value == Real(0))
        return "0";
    char buffer[400];
    const Real magnitude = std::fabs(value);
    const auto format = (magnitude >= Real(1e-7) && magnitude < Real(1e21)) ? std::chars_format::fixed
                                                                            : std::chars_format::scientific;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string Str(double value)
{
    return shortestText(value);
}

std::string Str(float value)
{
    return shortestText(value);
}

double convertedShown(double stored, double shown, const std::function<double(double)>& back)
{
    if (!std::isfinite(shown))
        return shown;
    char buffer[64];
    for (int digits = 1; digits <= 17; ++digits) {
        const auto written
            = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::scientific, digits - 1);
        double candidate = 0;
        std::from_chars(buffer, written.ptr, candidate);
        if (back(candidate) == stored)
            return candidate;
    }
    return shown;
}

std::string StrConverted(double stored, double shown, const std::function<double(double)>& back)
{
    return Str(convertedShown(stored, shown, back));
}

double scaledShown(double stored, double factor)
{
    const double shown = saturated(stored / factor);
    const auto back = [factor](double typed) { return factor * typed; };
    // Multiplying by the factor keeps the order of the numbers (or turns it round): where the
    // stored value lies strictly between what the shown value's two neighbours give, no number
    // but the shown one gives it back, and the value found is the shown one, as is the value
    // given where none does.
    if (std::isfinite(shown)) {
        constexpr double infinity = std::numeric_limits<double>::infinity();
        const double below = back(std::nextafter(shown, -infinity));
        const double above = back(std::nextafter(shown, infinity));
        if (std::min(below, above) < stored && stored < std::max(below, above))
            return shown;
    }
    return convertedShown(stored, shown, back);
}

std::string StrScaled(double stored, double factor)
{
    return Str(scaledShown(stored, factor));
}

std::string Str(int32_t value)
{
    return std::to_string(value);
}

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
    1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

// The digits of a number as they are scanned: the integer they make while it is exact, and
// how many places they stand from the units.
struct ScannedDigits {
    uint64_t mantissa = 0;
    int significant = 0; // digits taken from the first that is not zero
    int scale = 0;       // the value is mantissa * 10^scale
    void take(char c, bool fraction)
    {
        if (mantissa != 0 || c != '0')
            ++significant;
        if (significant <= 19)
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
        else if (!fraction)
            ++scale; // a digit not kept: counted, and the read falls back to from_chars
        if (fraction && significant <= 19)
            --scale;
    }
};

// A number of the form [+-]digits[.digits][e[+-]digits] at the start of the text: its value
// (none when there is no number or it lies beyond the range of a double) and where its text ends.
struct ReadNumber {
    std::optional<double> value;
    std::size_t end = 0;
};

ReadNumber readNumber(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    const std::size_t start = 0;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    ScannedDigits scanned;
    std::size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        scanned.take(text[i], false);
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        ScannedDigits withFraction = scanned;
        while (j < n && text[j] >= '0' && text[j] <= '9') {
            withFraction.take(text[j], true);
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
            scanned = withFraction;
        }
    }
    if (digits == 0)
        return {};
    std::size_t end = i;
    int exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negativeExponent = j < n && text[j] == '-';
        if (j < n && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < n && text[j] >= '0' && text[j] <= '9') {
            // Beyond any double's range either way: the exact figure no longer matters.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[j] - '0');
            ++j;
            ++expDigits;
        }
        if (expDigits > 0) {
            end = j;
            if (negativeExponent)
                exponent = -exponent;
        } else {
            exponent = 0;
        }
    }
    const bool negative = text[start] == '-';
    // A mantissa a double holds exactly, times or divided by a power of ten it holds exactly:
    // one correctly rounded operation gives the correctly rounded value, as from_chars does.
    const int power = scanned.scale + exponent;
    if (scanned.significant <= 19 && scanned.mantissa <= (uint64_t{1} << 53) && power >= -kLargestExactPower
        && power <= kLargestExactPower) {
        const auto m = static_cast<double>(scanned.mantissa);
        const double v = power >= 0 ? m * kExactPowersOfTen[power] : m / kExactPowersOfTen[-power];
        return {negative ? -v : v, end};
    }
    // from_chars does not take a leading '+'.
    std::size_t from = start;
    if (text[from] == '+')
        ++from;
    double value = 0.0;
    auto result = std::from_chars(text.data() + from, text.data() + end, value);
    // A value beyond the range of a double is no number.
    if (result.ec != std::errc())
        return {std::nullopt, end};
    return {value, end};
}

} // namespace

std::optional<double> leadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return readNumber(text.substr(i)).value;
}

double decimalShifted(double value, int places)
{
    if (places == 0 || value == 0 || !std::isfinite(value))
        return value;
    // The shortest text's digits, with its exponent, if any, taken apart and moved.
    std::string text = Str(value);
    long exponent = places;
    if (const std::size_t e = text.find('e'); e != std::string::npos) {
        exponent += std::strtol(text.c_str() + e + 1, nullptr, 10);
        text.resize(e);
    }
    text += 'e';
    text += std::to_string(exponent);
    if (const std::optional<double> shifted = readNumber(text).value)
        return *shifted;
    // Beyond the range of a double, or below its least magnitude: infinity or (almost) zero.
    return value * std::pow(10.0, places);
}

double Val(std::string_view text)
{
    // Text without a readable number reads 0.
    return leadingNumber(text).value_or(0.0);
}

std::optional<double> typedNumber(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // The number must reach the end of the text: an exponent, a point or a sign more, or any
    // other character, makes it no number. Its value is finite: one beyond the range of a
    // double is none.
    const ReadNumber read = readNumber(text);
    if (read.end != text.size())
        return std::nullopt;
    return read.value;
}

std::optional<int32_t> typedInteger(std::string_view text)
{
    const std::optional<double> value = typedNumber(text);
    if (!value || *value != std::floor(*value) || *value < -2147483648.0 || *value > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<double> finiteValue(double converted)
{
    if (!std::isfinite(converted))
        return std::nullopt;
    return converted;
}

int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value); // truncation toward zero
}

double saturated(double value)
{
    constexpr double largest = std::numeric_limits<double>::max();
    if (value == std::numeric_limits<double>::infinity())
        return largest;
    if (value == -std::numeric_limits<double>::infinity())
        return -largest;
    return value;
}

} // namespace veltrano
