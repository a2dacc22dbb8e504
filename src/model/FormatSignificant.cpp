#include "model/FormatSignificant.h"

#include "model/NumberText.h"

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

} // namespace veltrano
