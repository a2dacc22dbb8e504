// Fitting the rows and stations to the count, placing stations without a position, and the error column.
#include "data/StationWindow.h"

#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"

#include "model/NumberText.h"

#include <cmath>

namespace veltrano {

namespace {

// The place of row `row` of `count` spread evenly from left to right: left + (right - left) * row /
// (count - 1) where no step of that overflows, and otherwise as std::lerp places it, which stays
// between the edges for any finite ones.
double spreadPosition(double left, double right, int row, int count)
{
    if (count <= 1)
        return left;
    const double x = left + ((right - left) * static_cast<double>(row)) / static_cast<double>(count - 1);
    if (std::isfinite(x) && std::isfinite((right - left) * static_cast<double>(row)))
        return x;
    return std::lerp(left, right, static_cast<double>(row) / static_cast<double>(count - 1));
}

} // namespace

void StationWindow::fitRows(int32_t n)
{
    EditableList& list = *DataListBox();
    const int32_t rows = list.ListCount();
    if (rows < n) {
        stations().reserve(n);
        for (int32_t k = rows + 1; k <= n; ++k) {
            stations().append();
            showStored(list.AddRow(), 0, k, QString::number(k));
        }
    } else if (rows > n) {
        // From the last row up: in a list never sorted the rows to go are the last ones.
        for (int row = rows - 1; row >= 0; --row)
            if (stationOfRow(row) > n)
                list.RemoveRow(row);
        stations().keep(n);
    }
}

void StationWindow::placeAndComputeRows()
{
    EditableList& list = *DataListBox();
    const ModelDocument& doc = myModelTable->document();
    const int count = list.ListCount();
    for (int row = 0; row < count; ++row) {
        const int32_t k = stationOfRow(row);
        const QString xCell = list.Cell(row, 1);
        const QString zCell = list.Cell(row, 2);
        // A station read without a position keeps none: only the user's emptied cells are placed.
        if ((xCell.isEmpty() || zCell.isEmpty()) && !stations().readWithoutPosition(k)) {
            // The rows spread evenly over the section by their place in the list.
            // A station without a position keeps no coordinate: the cell that
            // still shows one gives it.
            double x = stations().x(k);
            double z = stations().z(k);
            if (xCell.isEmpty())
                x = spreadPosition(doc.edges().leftEdge, doc.edges().rightEdge, row, count);
            else if (!hasPosition(k))
                x = doc.units().distanceUnit * Val(xCell.toStdString());
            if (zCell.isEmpty())
                z = 0;
            else if (!hasPosition(k))
                z = doc.units().distanceUnit * -Val(zCell.toStdString());
            stations().move(k, x, z);
            if (xCell.isEmpty())
                showStored(row, 1, k, xText(k));
            if (zCell.isEmpty())
                showStored(row, 2, k, zText(k));
        }
    }
    // Every station is computed afresh once it stands where it goes.
    stations().recalculateAll(*this);
    rewriteCalculated();
}

void StationWindow::setEditableColumns(bool errorColumn)
{
    EditableList& list = *DataListBox();
    for (int column = 1; column <= 3; ++column)
        list.setColumnType(column, EditableList::Type::Editable);
    list.setColumnType(0, EditableList::Type::Normal);
    for (int column = 0; column <= 5; ++column)
        list.setColumnHoldsNumbers(column, true);
    if (errorColumn) {
        list.setColumnCount(6);
        list.setColumnType(4, EditableList::Type::Editable);
        list.setColumnType(5, EditableList::Type::Normal);
        list.setHeading(4, QStringLiteral("± Error"));
        list.setHeading(5, QStringLiteral("Calculated"));
        revTimeColumn = 5;
    } else {
        list.setColumnCount(5);
        list.setColumnType(4, EditableList::Type::Normal);
        list.setHeading(4, QStringLiteral("Calculated"));
        revTimeColumn = 4;
    }
    writePositionHeadings();
    list.setShowGrid(true);
    list.setGridStyle(Qt::SolidLine);
}

bool StationWindow::moveErrorColumn(bool shown)
{
    EditableList& list = *DataListBox();
    const int columns = list.ColumnCount();
    if (shown && columns < 6) {
        list.commitPendingEdit();
        list.setColumnCount(6);
        list.setHeading(4, QStringLiteral("± Error"));
        list.setHeading(5, QStringLiteral("Calculated"));
        // The Calculated cells move to the new column; the error cells show the stations'.
        const std::vector<int32_t>& stations = rowStations();
        list.showColumnFrom(5, stations, calculatedCells_);
        list.showColumnFrom(4, stations, errorCells_);
        revTimeColumn = 5;
        list.setColumnType(4, EditableList::Type::Editable);
        list.setColumnType(5, EditableList::Type::Normal);
        return true;
    }
    if (!shown && columns > 5) {
        list.commitPendingEdit();
        list.showColumnFrom(4, rowStations(), calculatedCells_);
        list.setColumnCount(5);
        list.setHeading(4, QStringLiteral("Calculated"));
        list.setColumnType(4, EditableList::Type::Normal);
        revTimeColumn = 4;
        return true;
    }
    return false;
}

} // namespace veltrano
