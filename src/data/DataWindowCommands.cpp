// The gravity data window's Paste Model Values: the model's values as observations.
#include "data/DataWindow.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include "model/NumberText.h"

#include <QLabel>

namespace veltrano {

bool DataWindow::_EditPasteModelTimes_Action()
{
    commitFields();
    if (isChanged) {
        const SavePrompt prompt{QStringLiteral("Do you want to save changes to the data before pasting model values"),
            QStringLiteral("If you don't save, your current data will be lost. "), QStringLiteral("Save Data"),
            QStringLiteral("Overwrite"), QStringLiteral("Cancel Paste"), QStringLiteral("myGravityData")};
        if (!askToSave(prompt, [this](const QString& path) { return SaveData(path); }))
            return true;
    }
    Raised pasting(loading);
    guard([this, &pasting] {
        EditableList& list = *DataListBox();
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            // A station without a position has no calculated value of its own: its
            // total is its observed value, which a paste would shift by the offset.
            if (k < 1 || k > myMeasurements.ubound() || !hasPosition(k))
                continue;
            list.setCell(row, 3, list.Cell(row, revTimeColumn));
            Measurement& s = myMeasurements(k);
            s.ObsAnomaly = s.totalCalcAnomaly + DCOffset;
        }
        pasting.lower();
        updateRMS();
        reloadObservations();
        // Only an update that went through to the end leaves the window changed.
        markChanged();
    });
    return true;
}

} // namespace veltrano
