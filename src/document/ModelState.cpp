#include "document/ModelState.h"

#include "model/NumberText.h"

#include <cmath>
#include <optional>
#include <string>

namespace veltrano {

namespace {

// The places the decimal point moves from g/cc to a density unit that is a power of ten (3 for
// kg/m^3, whose unit is 0.001 g/cc); none for any other unit.
std::optional<int> densityPlaces(double densityUnit)
{
    if (!(densityUnit > 0) || !std::isfinite(densityUnit))
        return std::nullopt;
    const double places = -std::log10(densityUnit);
    if (!(std::fabs(places) <= 300))
        return std::nullopt;
    const int p = static_cast<int>(std::lround(places));
    if (Val("1e" + std::to_string(-p)) != densityUnit)
        return std::nullopt;
    return p;
}

} // namespace

double DisplayUnits::densityShown(double gPerCc) const
{
    const std::optional<int> places = densityPlaces(densityUnit);
    return places ? decimalShifted(gPerCc, *places) : gPerCc / densityUnit;
}

double DisplayUnits::densityStored(double shown) const
{
    const std::optional<int> places = densityPlaces(densityUnit);
    return places ? decimalShifted(shown, -*places) : shown * densityUnit;
}

} // namespace veltrano
