// Telling the user that a station could not be recomputed.
#pragma once

namespace veltrano {

// Shows the station failure message, once per recalculation pass (see
// RecalculationPass), every time outside one.
void reportStationFailure();

} // namespace veltrano
