#include "data/GravityMisfit.h"

#include <charconv>
#include <cmath>

namespace veltrano {

double gravityMeanOffset(const OneBased<Measurement>& stations)
{
    double sum = 0;
    int32_t n = 0;
    for (const Measurement& s : stations) {
        if (s.ObsAnomaly == -9999)
            continue;
        sum = (sum + s.ObsAnomaly) - s.totalCalcAnomaly;
        ++n;
    }
    return n >= 1 ? sum / n : 0;
}

float gravityRms(const OneBased<Measurement>& stations, double offset)
{
    float sum = 0;
    int32_t n = 0;
    for (const Measurement& s : stations) {
        if (s.ObsAnomaly == -9999)
            continue;
        const double d = (s.ObsAnomaly - offset) - s.totalCalcAnomaly;
        sum = static_cast<float>(static_cast<double>(sum) + d * d);
        ++n;
    }
    return n >= 1 ? static_cast<float>(std::sqrt(static_cast<double>(sum) / n)) : 0.0f;
}

std::string strSingle(float value)
{
    if (value == 0.0f)
        return "0";
    char buffer[100];
    const float magnitude = std::fabs(value);
    const auto format = (magnitude >= 1e-7f && magnitude < 1e21f) ? std::chars_format::fixed
                                                                  : std::chars_format::scientific;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

std::string gravityRmsText(float rms)
{
    return "RMS Misfit = " + strSingle(rms) + " mGal";
}

} // namespace veltrano
