// Recalculation the model asks for: one body at every station, a deleted body, every body;
// the overhead marks in the model window's bodies list; the extent of the stations.
#include "data/StationWindow.h"

#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include <algorithm>

namespace veltrano {

void StationWindow::recalculateBodyAtStations(int32_t b, bool plot)
{
    if (!myModelTable)
        return;
    EditableList& list = *DataListBox();
    {
        RecalculationPass pass;
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            try {
                recalculateStationBody(k, b);
            } catch (...) {
                RecalculationPass::reportFailure();
            }
            list.setCell(row, revTimeColumn, calculatedText(k));
        }
    }
    markOverhead(b);
    if (plot && section())
        reloadObservations();
    updateRMS();
}

void StationWindow::markOverhead(int32_t b)
{
    BodyList& bodies = myModelTable->bodies;
    if (b < 1 || b > bodies.ubound() || !bodies(b))
        return;
    body& shown = *bodies(b);
    shown.overhead = false;
    for (int32_t k = 1; k <= stationUbound(); ++k)
        if (shown.checkIfAbove(stationX(k), stationZ(k)))
            break;
    EditableList& bodiesList = *myModelTable->ListBox1();
    if (b - 1 >= bodiesList.ListCount())
        return;
    for (int column = 1; column < bodiesList.ColumnCount(); ++column)
        bodiesList.setCellItalic(b - 1, column, shown.overhead);
    bodiesList.viewport()->update();
}

void StationWindow::removeBodyFromStations(int32_t b)
{
    if (!myModelTable)
        return;
    EditableList& list = *DataListBox();
    {
        RecalculationPass pass;
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            deleteStationBody(k, b);
            list.setCell(row, revTimeColumn, calculatedText(k));
        }
    }
    if (section())
        section()->loadModelData();
    // The misfit follows the removal at once rather than at the next change.
    updateRMS();
}

void StationWindow::recalculateAllStations()
{
    if (!myModelTable)
        return;
    EditableList& list = *DataListBox();
    {
        RecalculationPass pass;
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            recomputeStation(k);
            list.setCell(row, revTimeColumn, calculatedText(k));
        }
    }
}

DataLimits StationWindow::stationLimits() const
{
    DataLimits limits;
    bool any = false;
    for (int32_t k = 1; k <= stationUbound(); ++k) {
        const double x = stationX(k);
        const double z = stationZ(k);
        if (x == -9999 || z == -9999)
            continue;
        if (!any) {
            limits = DataLimits{z, z, x, x};
            any = true;
            continue;
        }
        limits.top = std::min(limits.top, z);
        limits.bottom = std::max(limits.bottom, z);
        limits.left = std::min(limits.left, x);
        limits.right = std::max(limits.right, x);
    }
    return limits;
}

} // namespace veltrano
