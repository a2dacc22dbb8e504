#include "data/StationMisfit.h"

#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace veltrano {

namespace {

// The misfit's number at single precision with at most `digits` significant digits, an exponent
// where that is shorter ("1e+20"); with all of them (nine), the fewest that read back to the nearest
// float, or beyond the range of a float nine.
std::string singlePrecisionText(double value, int digits)
{
    char buffer[64];
    if (std::abs(value) <= std::numeric_limits<float>::max()) {
        const auto single = static_cast<float>(value);
        if (digits >= 9) {
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::scientific);
            const std::string plain = Str(single);
            const std::size_t length = static_cast<std::size_t>(written.ptr - buffer);
            return length < plain.size() ? std::string(buffer, written.ptr) : plain;
        }
        value = static_cast<double>(single);
    }
    const auto written
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, std::min(digits, 9));
    return std::string(buffer, written.ptr);
}

} // namespace

std::string misfitText(
    std::optional<double> misfit, std::string_view unit, const std::function<bool(const std::string&)>& fits, bool observed)
{
    if (!misfit)
        return observed ? "RMS Misfit: not computed" : "RMS Misfit: no observed values";
    const double rms = *misfit;
    if (!std::isfinite(rms))
        return "RMS Misfit: too large";
    const std::string prefix = "RMS Misfit = ";
    std::string text;
    for (int digits = 9; digits >= 1; --digits) {
        text = prefix + singlePrecisionText(rms, digits) + std::string(unit);
        if (fits(text))
            break;
    }
    return text;
}

} // namespace veltrano
