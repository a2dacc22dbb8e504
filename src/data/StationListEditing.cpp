// Station list editing: storing a finished cell edit, moving the cell editor, the list's
// key filter, numeric sorting and the station count field.
#include "data/StationWindow.h"

#include "platform/EditNumberField.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/KeyCodes.h"

#include "model/NumberText.h"

#include <QLineEdit>

namespace veltrano {

bool StationWindow::storeValueCell(const QString& text, double stored,
    const std::function<void(double)>& store)
{
    if (text.isEmpty()) {
        store(-9999);
        return stored != -9999;
    }
    const double v = Val(text.toStdString());
    if (v == stored)
        return false;
    store(v);
    return true;
}

void StationWindow::DataListBox_CellLostFocus(int row, int column)
{
    EditableList& list = *DataListBox();
    const int32_t k = stationOfRow(row);
    bool changed = false;
    bool moved = false;
    if (column == 3) {
        changed = storeValueCell(list.Cell(row, 3), observedValue(k), [&](double v) { setObservedValue(k, v); });
        // Without a position the calculated value is the observed one.
        if (changed && !hasPosition(k))
            unplaceStation(k);
    } else if (column == 4 && revTimeColumn == 5) {
        changed = storeValueCell(list.Cell(row, 4), errorValue(k), [&](double v) { setErrorValue(k, v); });
    } else {
        // Either coordinate's edit stores the pair both cells show.
        const QString xCell = list.Cell(row, 1);
        const QString zCell = list.Cell(row, 2);
        // A station read without a position that the user gives a coordinate is the user's to place.
        if (!xCell.isEmpty() || !zCell.isEmpty())
            readWithoutPosition_.erase(k);
        if (!xCell.isEmpty() && !zCell.isEmpty()) {
            const double unit = myModelTable ? myModelTable->distanceUnit : 1;
            const double x = unit * Val(xCell.toStdString());
            const double z = unit * -Val(zCell.toStdString());
            if (x != stationX(k) || z != stationZ(k)) {
                RecalculationPass pass;
                placeStation(k, x, z);
                list.setCell(row, revTimeColumn, calculatedText(k));
                changed = true;
                moved = true;
            }
        } else {
            changed = hasPosition(k);
            unplaceStation(k);
            list.setCell(row, revTimeColumn, QString());
        }
    }
    if (changed && !loading) {
        updateRMS();
        if (section()) {
            reloadObservations();
            if (moved && section())
                section()->loadModelData();
        }
    }
    if (changed)
        markChanged();
}

bool StationWindow::DataListBox_CellKeyDown(int row, int column, const ListKey& key)
{
    EditableList& list = *DataListBox();
    const int n = list.ListCount();
    const int last = revTimeColumn - 1;
    const int c = key.code();
    const bool forward = (c == KeyCode::Tab || c == KeyCode::Right) && !key.shift;
    const bool backward = (c == KeyCode::Tab && key.shift) || (c == KeyCode::Right && key.shift) || c == KeyCode::Left;
    if (forward) {
        if (column < last)
            ++column;
        else {
            row = row < n - 1 ? row + 1 : 0;
            column = 1;
        }
    } else if (backward) {
        if (column > 1)
            --column;
        else {
            row = row > 0 ? row - 1 : n - 1;
            column = last;
        }
    } else if (c == KeyCode::Down) {
        row = row < n - 1 ? row + 1 : 0;
    } else if (c == KeyCode::Up) {
        row = row > 0 ? row - 1 : n - 1;
    } else {
        return false;
    }
    list.EditCell(row, column);
    if (QLineEdit* editor = list.activeEditor())
        editor->setSelection(0, 999);
    return true;
}

bool StationWindow::DataListBox_KeyDown(const ListKey& key)
{
    return key.code() >= 20 && !key.isNumberKey();
}

bool StationWindow::DataListBox_CompareRows(int row1, int row2, int column, int& result)
{
    const double a = Val(DataListBox()->Cell(row1, column).toStdString());
    const double b = Val(DataListBox()->Cell(row2, column).toStdString());
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

bool StationWindow::EditNumMeasurements_KeyDown(const QString& key)
{
    const int c = keyCode(key);
    if (c != KeyCode::Return && c != KeyCode::PageDown)
        return false;
    if (!loading)
        commitCount();
    return true;
}

void StationWindow::EditNumMeasurements_LostFocus()
{
    if (!loading)
        commitCount();
}

void StationWindow::commitCount()
{
    // A whole number first: "0.5" is no station at all, not a count above 0.
    const int32_t n = toInt32(Val(EditNumMeasurements()->text().toStdString()));
    if (n < 1 || n > maxStations) {
        dialogs().beep();
        EditNumMeasurements()->setText(QString::number(numMeasurements));
        return;
    }
    numMeasurements = n;
    start(myModelTable);
}

} // namespace veltrano
