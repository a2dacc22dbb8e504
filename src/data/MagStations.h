// A magnetic station's chosen component set, and a new magnetic station.
#pragma once

#include "document/Misfit.h"
#include "document/StationTraits.h"

#include "model/MagMeasurement.h"

namespace veltrano {

// Sets the chosen member of a station vector.
void setComponentValue(myVector3d& v, MagComponent c, double value);

// A new magnetic station (StationTraits<MagMeasurement>::newStation).
inline MagMeasurement newMagStation(StationOwner* owner)
{
    return StationTraits<MagMeasurement>::newStation(owner);
}

} // namespace veltrano
