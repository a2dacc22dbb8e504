// The gravity data window's values: DC offset and misfit, redisplay, and what the model window asks of it.
#include "data/DataWindow.h"

#include "platform/EditNumberField.h"
#include "common/Settings.h"
#include "data/GravityMisfit.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"

#include "model/NumberText.h"

#include <QLabel>

namespace veltrano {

void DataWindow::DCOffsetEF_LostFocus()
{
    const std::optional<double> v = typedOffset(DCOffset);
    if (!v || *v == DCOffset)
        return;
    DCOffset = *v;
    updateCalcMeans();
    updateRMS();
}

void DataWindow::CalcOffsetButton_Action()
{
    demean();
}

void DataWindow::demean()
{
    DCOffset = gravityMeanOffset(myMeasurements);
    DCOffsetEF()->setText(ModelTable::formattedString(DCOffset));
    updateCalcMeans();
    updateRMS();
}

void DataWindow::updateCalcMeans()
{
    rewriteCalculated();
    if (section())
        section()->loadModelData();
}

void DataWindow::updateRMS()
{
    RMSText()->setText(QString::fromStdString(gravityRmsText(gravityRms(myMeasurements, DCOffset))));
}

QString DataWindow::errorText(int32_t k) const
{
    const double e = myMeasurements(k).ObsError;
    return e > 0 ? ModelTable::formattedString(e) : QString();
}

void DataWindow::changeErrorsView()
{
    guard([this] {
        if (moveErrorColumn(Utilities::useErrorBars) && section())
            section()->loadModelData();
    });
}

void DataWindow::refreshAllValues()
{
    guard([this] {
        EditableList& list = *DataListBox();
        Raised writing(loading);
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            list.setCell(row, 1, xText(k));
            list.setCell(row, 2, zText(k));
            // Every cell shows its stored value at the new digits, as the magnetic window's do.
            list.setCell(row, 3, observedText(k));
            if (revTimeColumn == 5)
                list.setCell(row, 4, errorText(k));
            list.setCell(row, revTimeColumn, calculatedText(k));
        }
    });
}

void DataWindow::updateAllBodies()
{
    guard([this] {
        recalculateAllStations();
        markEveryOverhead();
        updateRMS();
    });
}

StationReading DataWindow::station(int32_t k) const
{
    const Measurement& s = myMeasurements(k);
    return StationReading{s.x, s.z, s.ObsAnomaly, s.ObsError, s.totalCalcAnomaly};
}

} // namespace veltrano
