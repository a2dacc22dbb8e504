#include "model/FormatSignificant.h"

#include "model/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace veltrano {

namespace {

// Fixed-point layout of the patterns "-#.###00": `hashes` places after the
// point whose trailing zeros are dropped, then `zeros` places always written;
// an integer part of zero writes nothing, the point is always written.
std::string fixedPattern(double q, int hashes, int zeros)
{
    const int places = hashes + zeros;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, std::fabs(q));
    std::string text(buffer);
    const std::size_t point = text.find('.');
    std::string integerPart = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (integerPart == "0")
        integerPart.clear();
    if (zeros == 0) {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    const bool negative = q < 0 && (!integerPart.empty() || fraction.find_first_not_of('0') != std::string::npos);
    return (negative ? "-" : "") + integerPart + "." + fraction;
}

// Scientific layout "-#.00E+": one integer digit, `places` after the point,
// then E, the exponent's sign and its digits without leading zeros.
std::string scientificPattern(double q, int places)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", places, std::fabs(q));
    std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const char sign = text[e + 1];
    std::string exponent = text.substr(e + 2);
    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.erase(exponent.begin());
    return std::string(q < 0 ? "-" : "") + mantissa + "E" + (sign == '-' ? "-" : "+") + exponent;
}

} // namespace

std::string formatSignificant(double x, int32_t d)
{
    // Not a number is no value: no cell, print or copy shows "nan", but a mark that cannot be
    // read as a number, as a number too wide for its cell.
    if (std::isnan(x))
        return "#";
    if (!std::isfinite(x))
        return Str(x);
    // The exponent from natural logarithms, as the display always did: ln 1000 / ln 10
    // falls just below 3, so 1000 gets exponent 2.
    const int32_t e = (x == 0) ? -1 : toInt32(std::floor(std::log(std::fabs(x)) / std::log(10.0)));
    const double p = std::pow(10.0, static_cast<double>(d) - e - 1);
    const double scaled = std::round(x * p);
    if (!std::isfinite(p) || !std::isfinite(scaled) || p == 0 || std::fabs(scaled) > 9.0e18)
        return Str(x);
    const int64_t v = static_cast<int64_t>(scaled);
    const double q = static_cast<double>(v) / p;

    if (e > d - 2)
        return std::to_string(v) + std::string(static_cast<std::size_t>(e - d + 1), '0');
    if (d < 1 || d > 6)
        return std::string();
    if (e <= -5 || (e == -4 && d >= 3))
        return scientificPattern(q, d - 1);
    if (e == -4)
        return Str(q);
    if (e < 0)
        return fixedPattern(q, -e, d - 1);
    return fixedPattern(q, 0, d - e - 1);
}

bool formatsNothing(double x, int32_t d)
{
    // Every text formatSignificant writes for 1 to 6 digits holds a digit, a point or a mark.
    if (d >= 1 && d <= 6)
        return false;
    return formatSignificant(x, d).empty();
}

namespace {

struct NumberParts {
    bool negative = false;
    std::string integer;  // digits before the point, maybe none
    std::string fraction; // digits after the point
    bool scientific = false;
    int exponent = 0;
};

bool allDigits(const std::string& s)
{
    return s.find_first_not_of("0123456789") == std::string::npos;
}

// The parts of a number as the windows write it: [-]digits[.digits][E(+|-)digits].
bool splitNumber(const std::string& text, NumberParts& parts)
{
    std::string body = text;
    if (!body.empty() && body.front() == '-') {
        parts.negative = true;
        body.erase(0, 1);
    }
    const std::size_t e = body.find_first_of("eE");
    if (e != std::string::npos) {
        std::string exponent = body.substr(e + 1);
        body.erase(e);
        std::size_t start = (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) ? 1 : 0;
        if (exponent.size() <= start || exponent.size() > start + 4 || !allDigits(exponent.substr(start)))
            return false;
        parts.scientific = true;
        parts.exponent = std::stoi(exponent.substr(start)) * (exponent[0] == '-' ? -1 : 1);
    }
    const std::size_t point = body.find('.');
    parts.integer = point == std::string::npos ? body : body.substr(0, point);
    parts.fraction = point == std::string::npos ? std::string() : body.substr(point + 1);
    return allDigits(parts.integer) && allDigits(parts.fraction) && !(parts.integer + parts.fraction).empty();
}

// The mantissa rounded to `places` after the point, written as the windows write it (no "0"
// before the point where the text had none, no point without digits after it); in scientific
// form a rounding that reaches 10 moves on to the next exponent.
std::string roundedText(const NumberParts& parts, int places)
{
    const std::string written = (parts.integer.empty() ? std::string("0") : parts.integer) + "."
        + (parts.fraction.empty() ? std::string("0") : parts.fraction);
    double mantissa = 0;
    std::from_chars(written.data(), written.data() + written.size(), mantissa);
    int exponent = parts.exponent;
    auto fixed = [places](double v) {
        char buffer[400];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, places);
        return std::string(buffer, end.ptr);
    };
    std::string digits = fixed(mantissa);
    if (parts.scientific && digits.size() >= 2 && digits.compare(0, 2, "10") == 0) {
        digits = fixed(mantissa / 10);
        ++exponent;
    }
    if (parts.integer.empty() && digits.compare(0, 2, "0.") == 0)
        digits.erase(0, 1);
    std::string text = (parts.negative ? "-" : "") + digits;
    if (parts.scientific)
        text += std::string("E") + (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
    return text;
}

} // namespace

std::string fitNumberText(const std::string& text, const std::function<bool(const std::string&)>& fits)
{
    if (fits(text))
        return text;
    NumberParts parts;
    if (!splitNumber(text, parts))
        return text;
    // Places that keep a significant digit: every integer digit counts, else the fraction's
    // first digit that is not 0.
    const bool integerDigits = parts.integer.find_first_not_of('0') != std::string::npos;
    const std::size_t firstDigit = parts.fraction.find_first_not_of('0');
    const int fewest = integerDigits || firstDigit == std::string::npos ? 0 : static_cast<int>(firstDigit) + 1;
    for (int places = static_cast<int>(parts.fraction.size()) - 1; places >= fewest; --places) {
        const std::string candidate = roundedText(parts, places);
        if (fits(candidate))
            return candidate;
    }
    std::string mark = "#";
    while (mark.size() < 64 && fits(mark + "#"))
        mark += "#";
    return mark;
}

} // namespace veltrano
