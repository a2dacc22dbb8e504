#include "data/StationMisfit.h"

#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace veltrano {

namespace {

// A residual of the window's form; at a quarter of every value it is a quarter of the residual,
// and cannot overflow.
double residual(double observed, double calculated, double offset, Residual form)
{
    return form == Residual::OffsetFromObserved ? (observed - offset) - calculated
                                                : observed - (calculated + offset);
}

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

double meanOffset(const ObservedStations& stations)
{
    double sum = 0;
    const int32_t n = stations([&](double o, double c) { sum = (sum + o) - c; });
    if (n < 1)
        return 0;
    if (std::isfinite(sum))
        return sum / n;
    // Each quarter difference over n is at most half the largest double: the sum of them stays
    // finite, and only the true mean, four times it, may not be.
    double quarter = 0;
    stations([&](double o, double c) { quarter += (o / 4 - c / 4) / n; });
    return 4 * quarter;
}

double rmsMisfit(const ObservedStations& stations, double offset, Residual form)
{
    double sum = 0;
    const int32_t n = stations([&](double o, double c) {
        const double d = residual(o, c, offset, form);
        sum += d * d;
    });
    if (n < 1)
        return 0;
    if (std::isfinite(sum))
        return std::sqrt(sum / n);
    double largest = 0;
    stations([&](double o, double c) { largest = std::max(largest, std::abs(residual(o / 4, c / 4, offset / 4, form))); });
    double ratios = 0;
    stations([&](double o, double c) {
        const double r = residual(o / 4, c / 4, offset / 4, form) / largest;
        ratios += r * r / n;
    });
    return 4 * (largest * std::sqrt(ratios));
}

std::string misfitText(double rms, std::string_view unit, const std::function<bool(const std::string&)>& fits)
{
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
