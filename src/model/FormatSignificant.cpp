#include "model/FormatSignificant.h"

#include "model/NumberText.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <optional>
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

int32_t decadeOf(double magnitude)
{
    // The logarithm alone may land one off next to a power of ten (ln 1000 / ln 10 falls just
    // below 3): its guess is checked against the powers themselves.
    int32_t e = toInt32(std::floor(std::log10(magnitude)));
    if (std::pow(10.0, e) > magnitude)
        --e;
    else if (std::pow(10.0, e + 1) <= magnitude)
        ++e;
    return e;
}

namespace {

// 10^n for the digits settings that round through a 64-bit integer.
int64_t powerOfTen(int32_t n)
{
    int64_t p = 1;
    for (int32_t i = 0; i < n; ++i)
        p *= 10;
    return p;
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
    int32_t e = (x == 0) ? -1 : decadeOf(std::fabs(x));
    double p = std::pow(10.0, static_cast<double>(d) - e - 1);
    double scaled = std::round(x * p);
    // A value just below a power of ten that rounds up to it (99.96 at 3 digits) is laid out in
    // the decade it reached, so that it shows no more digits than any other.
    if (d >= 1 && d <= 18 && std::isfinite(scaled) && std::fabs(scaled) >= static_cast<double>(powerOfTen(d))) {
        ++e;
        p = std::pow(10.0, static_cast<double>(d) - e - 1);
        scaled = std::round(x * p);
    }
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
    if (e == -4) {
        // The default conversion drops trailing zeros; the digits asked for stay, as every
        // pattern keeps them ("0.00010" at 2 digits).
        std::string text = Str(q);
        const std::size_t first = text.find_first_of("123456789");
        while (first != std::string::npos && text.size() - first < static_cast<std::size_t>(d))
            text += '0';
        return text;
    }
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
    bool point = false;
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
    parts.point = point != std::string::npos;
    parts.integer = point == std::string::npos ? body : body.substr(0, point);
    parts.fraction = point == std::string::npos ? std::string() : body.substr(point + 1);
    return allDigits(parts.integer) && allDigits(parts.fraction) && !(parts.integer + parts.fraction).empty();
}

// A number's significant digits (from its first that is not 0, every one written after it) and
// the decade of the first: the number is 0.d1d2... * 10^(decade + 1).
struct Significand {
    std::string digits;
    int decade = 0;
};

Significand significandOf(const NumberParts& parts)
{
    const std::string all = parts.integer + parts.fraction;
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    const int integerPlaces = static_cast<int>(parts.integer.size());
    return {all.substr(first), integerPlaces - 1 - static_cast<int>(first) + parts.exponent};
}

// The significand rounded (half up) to its first n digits; a carry into a new digit moves the
// decade up ("996" to 2 digits: "10", one decade up).
Significand roundedTo(const Significand& s, std::size_t n)
{
    if (s.digits.size() <= n)
        return s;
    Significand r{s.digits.substr(0, n), s.decade};
    if (s.digits[n] >= '5') {
        std::size_t i = n;
        while (i > 0 && r.digits[i - 1] == '9')
            r.digits[--i] = '0';
        if (i == 0) {
            r.digits.insert(r.digits.begin(), '1');
            r.digits.pop_back();
            ++r.decade;
        } else {
            ++r.digits[i - 1];
        }
    }
    return r;
}

std::string minusOf(const NumberParts& parts)
{
    return parts.negative ? "-" : "";
}

// The number with n significant digits in exponent form, as the windows write it: one digit
// before the point, none without further digits ("1.23E+12", "-4E-7").
std::string exponentForm(const NumberParts& parts, const Significand& s, std::size_t n)
{
    const Significand r = roundedTo(s, n);
    std::string text = minusOf(parts) + r.digits.substr(0, 1);
    if (r.digits.size() > 1)
        text += "." + r.digits.substr(1);
    return text + "E" + (r.decade < 0 ? "-" : "+") + std::to_string(std::abs(r.decade));
}

// The number with n significant digits in fixed form, places after its point cut; none when n
// digits leave no place to cut, a whole number's digits being no places.
std::optional<std::string> cutForm(const NumberParts& parts, const Significand& s, std::size_t n)
{
    const Significand r = roundedTo(s, n);
    const int decade = r.decade;
    const int places = static_cast<int>(n) - 1 - decade;
    if (places < 0 || places >= static_cast<int>(parts.fraction.size()))
        return std::nullopt;
    std::string integer;
    std::string fraction;
    if (decade >= 0) {
        integer = r.digits.substr(0, static_cast<std::size_t>(decade) + 1);
        fraction = r.digits.substr(static_cast<std::size_t>(decade) + 1);
    } else {
        // A text written with a "0" before the point keeps it.
        integer = parts.integer.empty() ? std::string() : std::string("0");
        fraction = std::string(static_cast<std::size_t>(-decade - 1), '0') + r.digits;
    }
    return minusOf(parts) + integer + (fraction.empty() ? std::string() : "." + fraction);
}

// A number of zero value keeps its places while they fit, then shows a bare "0".
std::string cutZero(const NumberParts& parts, const std::function<bool(const std::string&)>& fits)
{
    for (std::size_t places = parts.fraction.size(); places-- > 0;) {
        const std::string text = places == 0 ? std::string("0") : parts.integer + "." + parts.fraction.substr(0, places);
        if (fits(text))
            return text;
    }
    return std::string();
}

} // namespace

std::string fitNumberText(const std::string& text, const std::function<bool(const std::string&)>& fits, int32_t digits)
{
    if (fits(text))
        return text;
    NumberParts parts;
    if (!splitNumber(text, parts))
        return text;
    const Significand s = significandOf(parts);
    if (s.digits.empty()) {
        std::string zero = cutZero(parts, fits);
        if (!zero.empty())
            return zero;
    } else {
        // The digits an exponent form shows at most: those the number was written with; for a
        // whole number written without them, its digits up to the last that is not 0.
        std::size_t shown = s.digits.size();
        if (digits > 0)
            shown = std::min(shown, static_cast<std::size_t>(digits));
        else if (!parts.point && !parts.scientific)
            shown = s.digits.find_last_not_of('0') + 1;
        // Most significant digits first; at as many, the number's own layout first. A number
        // in exponent form keeps that form, its mantissa cut.
        for (std::size_t n = s.digits.size(); n >= 1; --n) {
            if (n < s.digits.size() && !parts.scientific)
                if (const auto cut = cutForm(parts, s, n); cut && fits(*cut))
                    return *cut;
            if (n <= shown || parts.scientific)
                if (const std::string e = exponentForm(parts, s, n); fits(e))
                    return e;
        }
    }
    std::string mark = "#";
    while (mark.size() < 64 && fits(mark + "#"))
        mark += "#";
    return mark;
}

} // namespace veltrano
