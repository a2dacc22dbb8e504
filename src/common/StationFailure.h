// Telling the user that a station could not be recomputed.
#pragma once

#include "model/Station.h"

#include <QString>

namespace veltrano {

// Shows the station failure message, once per recalculation pass (see
// RecalculationPass), every time outside one; a pass that holds its failures
// keeps `what` instead. `cause`, where a body is to blame, follows the message: what of which
// body could not be computed ("the gravity anomaly of body "Far"").
void reportStationFailure(const FailedCalculation& what = {}, const QString& cause = {});

// Body b as a message names it where a station cannot compute it: body "Dike", or body 3 where
// it has no label; empty where b names no body of `bodies`.
QString bodyNamed(const BodyList& bodies, int32_t b);

} // namespace veltrano
