#include "data/MagStations.h"

#include "model/NumberText.h"

#include <cmath>

namespace veltrano {

double componentValue(const Vector3dRef& v, MagComponent c)
{
    return v ? componentOf(*v, c) : -9999;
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

MagMeasurement newMagStation(StationOwner* owner)
{
    MagMeasurement s;
    s.myDataWindow = owner;
    s.ObsAnomaly = std::make_shared<myVector3d>();
    s.ObsAnomaly->load(-9999, -9999, -9999);
    s.ObsError = std::make_shared<myVector3d>();
    s.ObsError->load(-9999, -9999, -9999);
    s.totalCalcAnomaly = std::make_shared<myVector3d>();
    return s;
}

double magneticMeanOffset(const OneBased<MagMeasurement>& stations, MagComponent c)
{
    double sum = 0;
    int32_t n = 0;
    for (const MagMeasurement& s : stations) {
        const double o = componentValue(s.ObsAnomaly, c);
        if (o == -9999)
            continue;
        sum = (sum + o) - componentValue(s.totalCalcAnomaly, c);
        ++n;
    }
    return n >= 1 ? sum / n : 0;
}

double magneticRms(const OneBased<MagMeasurement>& stations, MagComponent c, double offset)
{
    double sum = 0;
    int32_t n = 0;
    for (const MagMeasurement& s : stations) {
        const double o = componentValue(s.ObsAnomaly, c);
        if (o == -9999)
            continue;
        const double d = o - (componentValue(s.totalCalcAnomaly, c) + offset);
        sum += d * d;
        ++n;
    }
    return n >= 1 ? std::sqrt(sum / n) : 0;
}

std::string magneticRmsText(double rms, bool cgs)
{
    return "RMS Misfit = " + Str(rms) + (cgs ? " gammas" : " nT");
}

} // namespace veltrano
