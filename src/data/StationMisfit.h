// The misfit's text, as both station windows label it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

// The misfit label's text: "RMS Misfit = " rms, then the unit (" mGal", " gammas", " nT"), rms in
// the fewest digits that read back to its single-precision value (beyond that range, nine
// significant digits), with an exponent where that is shorter ("1e+20"). Where `fits` refuses the
// whole text, the number is written with fewer significant digits until it fits, one at the least;
// the unit is never cut. A misfit that is not finite has no value: "RMS Misfit: too large"; nor
// has one over no observed value (none): "RMS Misfit: no observed values", or, where stations
// have observed values and none of them could be computed (`observed`), "RMS Misfit: not
// computed".
std::string misfitText(std::optional<double> rms, std::string_view unit, const std::function<bool(const std::string&)>& fits,
    bool observed = false);

} // namespace veltrano
