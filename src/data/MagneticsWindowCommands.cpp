// The magnetic data window's Paste Model Values: the model's values, with the offset, as
// the observed values of all three components.
#include "data/MagneticsWindow.h"

#include "platform/EditableList.h"

namespace veltrano {

bool MagneticsWindow::_EditPasteModelTimes_Action()
{
    commitFields();
    if (isChanged) {
        const SavePrompt prompt{QStringLiteral("Do you want to save changes to the data before pasting model values"),
            QStringLiteral("If you don't save, your current data will be lost. "), QStringLiteral("Save Data"),
            QStringLiteral("Overwrite"), QStringLiteral("Cancel Paste"), QStringLiteral("myMagneticData")};
        if (!askToSave(prompt, [this](const QString& path) { return SaveData(path); }))
            return true;
    }
    guard([this] {
        EditableList& list = *DataListBox();
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            MagMeasurement& s = myMeasurements(k);
            // A station without a position has nothing calculated of its own to take.
            if (!s.hasPosition() || !s.totalCalcAnomaly)
                continue;
            Vector3dRef observed = s.totalCalcAnomaly->copy();
            observed->x += DCoffset;
            observed->y += DCoffset;
            observed->z += DCoffset;
            s.ObsAnomaly = std::move(observed);
            // The stored value, as every Observed cell shows it.
            list.setCell(row, 3, observedText(k));
        }
        updateRMS();
        reloadObservations();
        markChanged();
    });
    return true;
}

} // namespace veltrano
