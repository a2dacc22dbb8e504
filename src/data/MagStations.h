// The magnetic stations' chosen component, their mean offset and RMS misfit.
#pragma once

#include "document/StationTraits.h"
#include "modelwindow/WindowLinks.h"

#include "model/MagMeasurement.h"
#include "model/OneBased.h"


namespace veltrano {

// The chosen member of a station vector; the missing-value mark when the station has no such vector.
double componentValue(const Vector3dRef& v, MagComponent c);
// Sets the chosen member of a station vector.
void setComponentValue(myVector3d& v, MagComponent c, double value);

// A new magnetic station (StationTraits<MagMeasurement>::newStation).
inline MagMeasurement newMagStation(StationOwner* owner)
{
    return StationTraits<MagMeasurement>::newStation(owner);
}

// The mean of observed minus calculated of the chosen component over the
// stations that have an observed value of it; 0 when none has. A station
// without a position counts with a difference of 0 (its calculated value is its
// observed one). See meanOffset (StationMisfit.h).
double magneticMeanOffset(const OneBased<MagMeasurement>& stations, MagComponent c);

// The RMS of observed minus (calculated + offset) of the chosen component over
// the stations with an observed value of it, in double precision; 0 when
// none has one. See rmsMisfit (StationMisfit.h).
double magneticRms(const OneBased<MagMeasurement>& stations, MagComponent c, double offset);

} // namespace veltrano
