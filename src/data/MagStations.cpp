#include "data/MagStations.h"

#include "data/StationMisfit.h"

#include "model/MissingValue.h"
#include <array>

namespace veltrano {

double componentValue(const Vector3dRef& v, MagComponent c)
{
    return v ? componentOf(*v, c) : kMissingValue;
}

void setComponentValue(myVector3d& v, MagComponent c, double value)
{
    switch (c) {
    case MagComponent::Horizontal:
        v.x = value;
        return;
    case MagComponent::Vertical:
        v.z = value;
        return;
    case MagComponent::Total:
        break;
    }
    v.y = value;
}

namespace {

// The stations with an observed value of the component: their observed and calculated values.
ObservedStations observedStations(const OneBased<MagMeasurement>& stations, MagComponent c)
{
    return [&stations, c](const std::function<void(double, double)>& visit) {
        int32_t n = 0;
        for (const MagMeasurement& s : stations) {
            const double o = componentValue(s.ObsAnomaly, c);
            if (isMissingValue(o))
                continue;
            visit(o, componentValue(s.totalCalcAnomaly, c));
            ++n;
        }
        return n;
    };
}

} // namespace

double magneticMeanOffset(const OneBased<MagMeasurement>& stations, MagComponent c)
{
    return meanOffset(observedStations(stations, c));
}

double magneticRms(const OneBased<MagMeasurement>& stations, MagComponent c, double offset)
{
    return rmsMisfit(observedStations(stations, c), offset, Residual::OffsetOnCalculated);
}

} // namespace veltrano
