/*
 * Feeds the gravity stations that have an observed value, each as an observed and calculated pair,
 * to the shared mean offset and RMS routines.
 */
#include "data/GravityMisfit.h"

#include "data/StationMisfit.h"

#include "model/MissingValue.h"

namespace veltrano {

namespace {

ObservedStations observedStations(const OneBased<Measurement>& stations)
{
    // Captures the stations by reference, so the returned visitor must not outlive them. It
    // returns the number visited.
    return [&stations](const std::function<void(double, double)>& visit) {
        int32_t n = 0;
        for (const Measurement& s : stations) {
            if (isMissingValue(s.ObsAnomaly))
                continue;
            visit(s.ObsAnomaly, s.totalCalcAnomaly);
            ++n;
        }
        return n;
    };
}

} // namespace

double gravityMeanOffset(const OneBased<Measurement>& stations)
{
    return meanOffset(observedStations(stations));
}

double gravityRms(const OneBased<Measurement>& stations, double offset)
{
    return rmsMisfit(observedStations(stations), offset, Residual::OffsetFromObserved);
}

} // namespace veltrano
