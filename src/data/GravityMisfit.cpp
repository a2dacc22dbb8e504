#include "data/GravityMisfit.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

#include <cmath>

namespace veltrano {

double gravityMeanOffset(const OneBased<Measurement>& stations)
{
    double sum = 0;
    int32_t n = 0;
    for (const Measurement& s : stations) {
        if (isMissingValue(s.ObsAnomaly))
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
        if (isMissingValue(s.ObsAnomaly))
            continue;
        const double d = (s.ObsAnomaly - offset) - s.totalCalcAnomaly;
        sum = static_cast<float>(static_cast<double>(sum) + d * d);
        ++n;
    }
    return n >= 1 ? static_cast<float>(std::sqrt(static_cast<double>(sum) / n)) : 0.0f;
}

std::string gravityRmsText(float rms)
{
    return "RMS Misfit = " + Str(rms) + " mGal";
}

} // namespace veltrano
