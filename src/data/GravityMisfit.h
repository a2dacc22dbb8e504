// The gravity window's mean offset and RMS misfit.
#pragma once

#include "model/Measurement.h"
#include "model/OneBased.h"

namespace veltrano {

// The mean of observed minus calculated over the stations with an observed value
// (a station without a position counts with its calculated value, its observed
// one); 0 when none has an observed value. See meanOffset (StationMisfit.h).
double gravityMeanOffset(const OneBased<Measurement>& stations);

// The RMS of (observed - offset) - calculated over the stations with an observed value,
// in double precision; 0 when none has one. See rmsMisfit (StationMisfit.h).
double gravityRms(const OneBased<Measurement>& stations, double offset);

} // namespace veltrano
