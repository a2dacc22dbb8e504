// The misfit of a station set: the component of a magnetic station a window shows, the mean of
// observed minus calculated, and the RMS misfit with the DC offset, both kinds summed alike.
#pragma once

#include "model/MagMeasurement.h"
#include "model/Measurement.h"
#include "model/OneBased.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace veltrano {

// The magnetic field component a magnetic data window shows.
enum class MagComponent : int32_t { Total = 0, Horizontal = 1, Vertical = 2 };

// The member of a station vector that a component names: y (total field), x
// (horizontal) or z (vertical).
inline double componentOf(const myVector3d& v, MagComponent c)
{
    switch (c) {
    case MagComponent::Horizontal:
        return v.x;
    case MagComponent::Vertical:
        return v.z;
    case MagComponent::Total:
        break;
    }
    return v.y;
}

// The chosen member of a station vector; the missing-value mark when the station has no such vector.
double componentValue(const Vector3dRef& v, MagComponent c);

// Calls visit(observed, calculated) for every station with an observed value (a station without a
// position with its observed value as calculated); returns how many it visited.
using ObservedStations = std::function<int32_t(const std::function<void(double observed, double calculated)>& visit)>;

// How a kind of station forms its residual from its observed value o, its calculated value c and
// the offset f: gravity as (o - f) - c, magnetics as o - (c + f), observed minus the calculated
// value shown.
enum class Residual { OffsetFromObserved, OffsetOnCalculated };

// The mean of observed minus calculated; 0 over no station. Summed in double precision, and
// again on quarters of the values where that sum overflows, so that the mean is not finite only
// where the true mean lies beyond the range of a double.
double meanOffset(const ObservedStations& stations);

// The root mean square of the residuals with the offset; 0 over no station. In double precision,
// and where the sum of squares overflows, from the residuals of quarters of the values summed as
// squares relative to the largest of them: not finite only where the true misfit is.
double rmsMisfit(const ObservedStations& stations, double offset, Residual form);

// Per station (by its number), 1 where its calculated value was not computed (StationStore::
// notComputed): such a station counts in no offset, misfit or count. Null or short: computed.
using NotComputed = const std::vector<uint8_t>*;

// The gravity stations' mean offset and RMS misfit over those with an observed value (a station
// without a position counts with its calculated value, its observed one).
double gravityMeanOffset(const OneBased<Measurement>& stations, NotComputed notComputed = nullptr);
double gravityRms(const OneBased<Measurement>& stations, double offset, NotComputed notComputed = nullptr);

// The magnetic stations' mean offset and RMS misfit in component c over those with an observed
// value of it (a station without a position counts with a difference of 0).
double magneticMeanOffset(const OneBased<MagMeasurement>& stations, MagComponent c, NotComputed notComputed = nullptr);
double magneticRms(
    const OneBased<MagMeasurement>& stations, MagComponent c, double offset, NotComputed notComputed = nullptr);

// How many stations the misfit is taken over: the gravity stations with an observed value, the
// magnetic ones with an observed value of component c.
int32_t gravityObservedCount(const OneBased<Measurement>& stations, NotComputed notComputed = nullptr);
int32_t magneticObservedCount(
    const OneBased<MagMeasurement>& stations, MagComponent c, NotComputed notComputed = nullptr);

} // namespace veltrano
