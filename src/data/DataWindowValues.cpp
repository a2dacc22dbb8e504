// The gravity data window's values: DC offset and misfit, redisplay, and what the model window asks of it.
#include "data/DataWindow.h"

#include "platform/EditNumberField.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"

#include "model/NumberText.h"

#include <QLabel>

namespace veltrano {

double DataWindow::observedMeanOffset() const
{
    return stations().observedMeanOffset();
}

void DataWindow::updateRMS()
{
    showMisfit(stations().observedCount() > 0 ? std::optional(stations().misfit()) : std::nullopt, " mGal",
        stations().observedCountAll() > 0);
}

std::optional<double> DataWindow::errorShown(int32_t k) const
{
    const double e = stations()(k).ObsError;
    if (!(e > 0))
        return std::nullopt;
    return e;
}

StationReading DataWindow::station(int32_t k) const
{
    StationReading r = readingOf(stations()(k));
    r.computed = !stations().notComputed(k);
    return r;
}

} // namespace veltrano
