// The magnetic stations' chosen component, their mean offset and RMS misfit.
#pragma once

#include "modelwindow/WindowLinks.h"

#include "model/MagMeasurement.h"
#include "model/OneBased.h"


namespace veltrano {

// The chosen member of a station vector; the missing-value mark when the station has no such vector.
double componentValue(const Vector3dRef& v, MagComponent c);
// Sets the chosen member of a station vector.
void setComponentValue(myVector3d& v, MagComponent c, double value);

// Gives the station its observed vector and its errors, both in one allocation.
void setObserved(MagMeasurement& s, const myVector3d& observed, const myVector3d& error);

// A new station of a magnetic window: no position yet (0, 0), every observed
// component and every error the missing-value mark, a zero calculated total.
MagMeasurement newMagStation(StationOwner* owner);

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
