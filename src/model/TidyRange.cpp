#include "model/TidyRange.h"

#include "model/FormatSignificant.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace veltrano {

namespace {

// The double the text "<k>e<places>" reads as: k times 10^places to the nearest double.
double decimal(double k, int32_t places)
{
    return Val(Str(k) + "e" + std::to_string(places));
}

// One end of the range, shown as `shown`, moved outward (down when `low`) to a whole multiple of
// 10^places; a value within rounding noise of a multiple is that multiple.
double tidyEnd(double shown, int32_t places, double unit, bool low)
{
    const double q = shown / std::pow(10.0, places);
    double k = std::nearbyint(q);
    if (std::fabs(q - k) > 1e-9 * std::max(1.0, std::fabs(q)))
        k = low ? std::floor(q) : std::ceil(q);
    // Exact when the stored value is the decimal in the stored unit as well.
    const int32_t unitPlaces = decadeOf(unit);
    const bool unitIsPower = unit == decimal(1, unitPlaces);
    for (int step = 0; unitIsPower && step < 4; ++step) {
        const double next = low ? k - step : k + step;
        if (decimal(next, places) * unit == decimal(next, places + unitPlaces))
            return decimal(next, places) * unit;
    }
    return decimal(k, places) * unit;
}

} // namespace

std::optional<std::pair<double, double>> tidyRange(double low, double high, double unit, int32_t digits)
{
    const double a = low / unit;
    const double b = high / unit;
    const double width = b - a;
    if (!(width > 0) || !std::isfinite(width) || !(unit > 0) || digits < 1)
        return std::nullopt;
    const int32_t places = decadeOf(width) - digits + 1;
    const double tidyLow = tidyEnd(a, places, unit, true);
    const double tidyHigh = tidyEnd(b, places, unit, false);
    if (!std::isfinite(tidyLow) || !std::isfinite(tidyHigh) || !(tidyLow < tidyHigh)
        || !std::isfinite(tidyHigh - tidyLow))
        return std::nullopt;
    return std::make_pair(tidyLow, tidyHigh);
}

} // namespace veltrano
