// The mean offset and the RMS misfit of both station windows, and the misfit's text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace veltrano {

// Calls visit(observed, calculated) for every station with an observed value (a station without a
// position with its observed value as calculated); returns how many it visited.
using ObservedStations = std::function<int32_t(const std::function<void(double observed, double calculated)>& visit)>;

// How a window forms a station's residual from its observed value o, its calculated value c and
// the offset f: the gravity window as (o - f) - c, the magnetic one as o - (c + f), observed minus
// the calculated value it shows.
enum class Residual { OffsetFromObserved, OffsetOnCalculated };

// The mean of observed minus calculated; 0 over no station. Summed in double precision, and
// again on quarters of the values where that sum overflows, so that the mean is not finite only
// where the true mean lies beyond the range of a double.
double meanOffset(const ObservedStations& stations);

// The root mean square of the residuals with the offset; 0 over no station. In double precision,
// and where the sum of squares overflows, from the residuals of quarters of the values summed as
// squares relative to the largest of them: not finite only where the true misfit is.
double rmsMisfit(const ObservedStations& stations, double offset, Residual form);

// The misfit label's text: "RMS Misfit = " rms, then the unit (" mGal", " gammas", " nT"), rms in
// the fewest digits that read back to its single-precision value (beyond that range, nine
// significant digits), with an exponent where that is shorter ("1e+20"). Where `fits` refuses the
// whole text, the number is written with fewer significant digits until it fits, one at the least;
// the unit is never cut. A misfit that is not finite has no value: "RMS Misfit: too large".
std::string misfitText(double rms, std::string_view unit, const std::function<bool(const std::string&)>& fits);

} // namespace veltrano
