// Telling the user that a station could not be recomputed.
#pragma once

#include "model/Station.h"

namespace veltrano {

// Shows the station failure message, once per recalculation pass (see
// RecalculationPass), every time outside one; a pass that holds its failures
// keeps `what` instead.
void reportStationFailure(const FailedCalculation& what = {});

} // namespace veltrano
