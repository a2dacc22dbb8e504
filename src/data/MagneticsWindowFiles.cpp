// The magnetic data window's file: reading it into the window and saving the stations.
#include "data/MagneticsWindow.h"

#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "data/MagDataFile.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"

#include <QFileInfo>

namespace veltrano {

void MagneticsWindow::OpenData(const QString& path)
{
    guard([this, &path] {
        // The file is read whole before anything changes: one that cannot be read leaves
        // the window as it was.
        std::vector<std::string> lines;
        if (path.isEmpty() || !readTextLines(path, lines)) {
            dialogs().message(this, QStringLiteral("Appears that this file cannot be read at present.  Perhaps it "
                                                   "is open elsewhere or permissions are incorrect."));
            return;
        }
        MagDataContent read = readMagData(lines);
        lines.clear();
        for (const std::string& message : read.messages)
            dialogs().message(this, QString::fromStdString(message));
        DataListBox()->commitPendingEdit();
        for (MagMeasurement& s : read.stations)
            s.myDataWindow = this;
        myMeasurements = std::move(read.stations);
        showStationsRead(QFileInfo(path).fileName());
    });
}

void MagneticsWindow::showStationsRead(const QString& title)
{
    EditableList& list = *DataListBox();
    const int32_t n = myMeasurements.ubound();
    loading = true;
    if (n != numMeasurements) {
        EditNumMeasurements()->setText(QString::number(n));
        numMeasurements = n;
    }
    while (list.ListCount() > n)
        list.RemoveRow(list.ListCount() - 1);
    while (list.ListCount() < n)
        list.AddRow({QString::number(list.ListCount() + 1)});
    list.setSortedColumn(0);
    setWindowTitle(title + QStringLiteral("[*]"));
    {
        RecalculationPass pass;
        for (int32_t k = 1; k <= n; ++k) {
            const int row = k - 1;
            list.setCell(row, 0, QString::number(k));
            list.setCell(row, 1, xText(k));
            list.setCell(row, 2, zText(k));
            list.setCell(row, 3, observedText(k));
            recomputeStation(k);
            list.setCell(row, revTimeColumn, calculatedText(k));
            if (revTimeColumn == 5)
                list.setCell(row, 4, errorText(k));
        }
    }
    loading = false;
    updateRMS();
    if (section()) {
        reloadObservations();
        section()->loadModelData();
    }
    isChanged = false;
    Utilities::SetWindowModified(this, false);
}

bool MagneticsWindow::SaveData(const QString& path)
{
    const std::string text = magDataText(myMeasurements, Utilities::useErrorBars);
    QString reason;
    if (!writeFileSafely(path, QByteArray::fromStdString(text), &reason)) {
        dialogs().message(this, fileMessage(QStringLiteral("Trouble saving this file"), path, reason));
        return false;
    }
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral("[*]"));
    isChanged = false;
    Utilities::SetWindowModified(this, false);
    return true;
}

} // namespace veltrano
