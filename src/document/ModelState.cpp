#include "document/ModelState.h"

#include "model/NumberText.h"

#include <cmath>
#include <optional>
#include <string>

namespace veltrano {

namespace {

// The places the decimal point moves from the stored unit to a display unit that is a power of
// ten (3 for kg/m^3, whose unit is 0.001 g/cc); none for any other unit.
std::optional<int> decimalPlaces(double unit)
{
    if (!(unit > 0) || !std::isfinite(unit))
        return std::nullopt;
    const double places = -std::log10(unit);
    if (!(std::fabs(places) <= 300))
        return std::nullopt;
    const int p = static_cast<int>(std::lround(places));
    if (Val("1e" + std::to_string(-p)) != unit)
        return std::nullopt;
    return p;
}

// A value stored in one unit in a display unit of `unit` stored units, and back.
double shownIn(double stored, double unit)
{
    if (const std::optional<int> places = decimalPlaces(unit))
        return decimalShifted(stored, *places);
    return convertedShown(stored, saturated(stored / unit), [unit](double shown) { return shown * unit; });
}

double storedFrom(double shown, double unit)
{
    const std::optional<int> places = decimalPlaces(unit);
    return places ? decimalShifted(shown, -*places) : shown * unit;
}

} // namespace

double DisplayUnits::densityShown(double gPerCc) const
{
    return shownIn(gPerCc, densityUnit);
}

double DisplayUnits::densityStored(double shown) const
{
    return storedFrom(shown, densityUnit);
}

double DisplayUnits::susceptibilityShown(double cgsValue) const
{
    return shownIn(cgsValue, susceptibilityUnit);
}

double DisplayUnits::susceptibilityStored(double shown) const
{
    return storedFrom(shown, susceptibilityUnit);
}

double DisplayUnits::remanenceShown(double emuPerCc) const
{
    return shownIn(emuPerCc, remanenceUnit());
}

double DisplayUnits::remanenceStored(double shown) const
{
    return storedFrom(shown, remanenceUnit());
}

} // namespace veltrano
