#include "data/MagStations.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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

void setObserved(MagMeasurement& s, const myVector3d& observed, const myVector3d& error)
{
    // Two references into one object: each vector is a shared object of its own to
    // the station's users, at half the allocations of a station read.
    auto both = std::make_shared<std::array<myVector3d, 2>>(std::array<myVector3d, 2>{observed, error});
    myVector3d* first = both->data();
    s.ObsAnomaly = Vector3dRef(both, first);
    s.ObsError = Vector3dRef(std::move(both), first + 1);
}

MagMeasurement newMagStation(StationOwner* owner)
{
    MagMeasurement s;
    s.myDataWindow = owner;
    myVector3d missing;
    missing.load(kMissingValue, kMissingValue, kMissingValue);
    setObserved(s, missing, missing);
    s.totalCalcAnomaly = std::make_shared<myVector3d>();
    return s;
}

namespace {

// The stations with an observed value of the component: their observed and calculated values.
template <class Visit>
int32_t forObserved(const OneBased<MagMeasurement>& stations, MagComponent c, Visit visit)
{
    int32_t n = 0;
    for (const MagMeasurement& s : stations) {
        const double o = componentValue(s.ObsAnomaly, c);
        if (isMissingValue(o))
            continue;
        visit(o, componentValue(s.totalCalcAnomaly, c));
        ++n;
    }
    return n;
}

// Values read from a file may be as large as a double goes, so that a difference, a sum
// or a square overflows. Such a pass is done again on quarters of the values, which
// cannot overflow, and the result scaled back, at most to the largest double.
double scaledBack(double quarterResult)
{
    const double largest = std::numeric_limits<double>::max();
    return std::abs(quarterResult) >= largest / 4 ? std::copysign(largest, quarterResult) : 4 * quarterResult;
}

} // namespace

double magneticMeanOffset(const OneBased<MagMeasurement>& stations, MagComponent c)
{
    double sum = 0;
    const int32_t n = forObserved(stations, c, [&](double o, double calc) { sum = (sum + o) - calc; });
    if (n < 1)
        return 0;
    if (std::isfinite(sum))
        return sum / n;
    double quarter = 0;
    forObserved(stations, c, [&](double o, double calc) { quarter += (o / 4 - calc / 4) / n; });
    return scaledBack(quarter);
}

double magneticRms(const OneBased<MagMeasurement>& stations, MagComponent c, double offset)
{
    double sum = 0;
    const int32_t n = forObserved(stations, c, [&](double o, double calc) {
        const double d = o - (calc + offset);
        sum += d * d;
    });
    if (n < 1)
        return 0;
    if (std::isfinite(sum))
        return std::sqrt(sum / n);
    // The residuals' quarters, summed as squares relative to the largest of them.
    double largest = 0;
    forObserved(stations, c, [&](double o, double calc) {
        largest = std::max(largest, std::abs(o / 4 - calc / 4 - offset / 4));
    });
    double ratios = 0;
    forObserved(stations, c, [&](double o, double calc) {
        const double r = (o / 4 - calc / 4 - offset / 4) / largest;
        ratios += r * r / n;
    });
    return scaledBack(largest * std::sqrt(ratios));
}

std::string magneticRmsText(double rms, bool cgs)
{
    // To the precision of the gravity window's misfit: the fewest digits of its single-precision
    // value; a misfit beyond the single-precision range keeps its double text (never "inf").
    const bool single = std::abs(rms) <= std::numeric_limits<float>::max();
    return "RMS Misfit = " + (single ? Str(static_cast<float>(rms)) : Str(rms)) + (cgs ? " gammas" : " nT");
}

} // namespace veltrano
