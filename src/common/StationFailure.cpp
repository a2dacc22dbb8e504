#include "common/StationFailure.h"

#include "platform/Dialogs.h"

#include "model/Station.h"

#include <QString>

namespace veltrano {

void reportStationFailure(const FailedCalculation& what)
{
    if (RecalculationPass::failureToReport(what))
        dialogs().message(nullptr, QString::fromUtf8(kStationFailureMessage));
}

} // namespace veltrano
