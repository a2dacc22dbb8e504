// Station list editing: storing a finished cell edit, moving the cell editor, the list's
// key filter, numeric sorting and the station count field.
#include "data/StationWindow.h"

#include "common/StationWork.h"
#include "data/StationCells.h"
#include "data/StationLines.h"

#include "platform/EditNumberField.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/KeyCodes.h"

#include "model/NumberText.h"
#include "model/ThreadPool.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace veltrano {

bool StationWindow::storeValueCell(const QString& text, double stored,
    const std::function<void(double)>& store)
{
    if (text.isEmpty()) {
        if (isMissingValue(stored))
            return false;
        store(kMissingValue);
        return true;
    }
    const std::optional<double> v = typedNumber(text.toStdString());
    if (!v) {
        dialogs().beep();
        return false;
    }
    if (*v == stored)
        return false;
    store(*v);
    return true;
}

bool StationWindow::storePosition(int row, int column, bool& moved)
{
    EditableList& list = *DataListBox();
    const int32_t k = stationOfRow(row);
    const QString xCell = list.Cell(row, 1);
    const QString zCell = list.Cell(row, 2);
    const QString& edited = column == 1 ? xCell : zCell;
    auto refuse = [&] {
        dialogs().beep();
        showStored(row, column, k, column == 1 ? xText(k) : zText(k));
        return false;
    };
    if (xCell.isEmpty() || zCell.isEmpty()) {
        // A coordinate typed while the other is empty waits for it; an emptied one is to be placed.
        if (!edited.isEmpty() && !typedNumber(edited.toStdString()))
            return refuse();
        // A station read without a position that the user gives a coordinate is the user's to place.
        if (!edited.isEmpty())
            stations().forgetReadWithoutPosition(k);
        const bool changed = hasPosition(k);
        // Both cells keep what they show while the station has no position.
        list.holdCellText(row, 1);
        list.holdCellText(row, 2);
        stations().unplace(k);
        showStored(row, revTimeColumn, k, QString());
        return changed;
    }
    // Either coordinate's edit stores the pair both cells show, each in metres and finite. The
    // other cell, while it shows the stored coordinate as the list formats it, keeps every digit.
    const double unit = myModelTable ? myModelTable->document().units().distanceUnit : 1;
    auto coordinate = [&](int c, const QString& cell, double stored, const QString& shown, double sign) {
        if (c != column && hasPosition(k) && cell == shown)
            return std::optional<double>(stored);
        const std::optional<double> typed = typedNumber(cell.toStdString());
        return typed ? finiteValue(unit * (sign * *typed)) : std::nullopt;
    };
    const std::optional<double> x = coordinate(1, xCell, stations().x(k), xText(k), 1);
    const std::optional<double> z = coordinate(2, zCell, stations().z(k), zText(k), -1);
    if (!x || !z)
        return refuse();
    if (*x != stations().x(k) || *z != stations().z(k)) {
        // A position where the station cannot be computed is not taken: the station stays
        // where it was, with its values, and both cells show it.
        if (!stations().place(k, *x, *z)) {
            showStored(row, 1, k, xText(k));
            showStored(row, 2, k, zText(k));
            dialogs().message(this, notPlacedMessage(k));
            return false;
        }
        showStored(row, revTimeColumn, k, calculatedText(k));
        moved = true;
    }
    stations().forgetReadWithoutPosition(k);
    // Both cells show the stored position as the column formats it, whatever was typed.
    showStored(row, 1, k, xText(k));
    showStored(row, 2, k, zText(k));
    return moved;
}

QString StationWindow::notPlacedMessage(int32_t k) const
{
    return QStringLiteral("Station %1 stays where it was: %2 cannot be computed at the position given.")
        .arg(QString::number(k), anomalyWords(stations().anomaly()));
}

void StationWindow::DataListBox_CellLostFocus(int row, int column)
{
    // The set marks the stations changed and tells what they show.
    EditableList& list = *DataListBox();
    const int32_t k = stationOfRow(row);
    if (column == 3) {
        const bool changed
            = storeValueCell(list.Cell(row, 3), observedValue(k), [&](double v) { setObservedValue(k, v); });
        // Without a position the calculated value is the observed one.
        if (changed && !hasPosition(k))
            stations().unplace(k);
        // The cell shows the stored value as the column formats it, whatever was typed.
        showStored(row, 3, k, observedText(k));
    } else if (column == 4 && revTimeColumn == 5) {
        storeValueCell(list.Cell(row, 4), errorValue(k), [&](double v) { setErrorValue(k, v); });
        showStored(row, 4, k, errorText(k));
    } else if (column == 1 || column == 2) {
        bool moved = false;
        storePosition(row, column, moved);
    }
}

std::optional<double> StationWindow::typedOffset(double stored)
{
    // The text the window gave the field (the offset rounded to the lists' digits, say), while
    // nothing is typed into it, stands for the offset stored, every digit of it.
    if (showsGivenText(*DCOffsetEF()))
        return stored;
    // An empty field is an offset of 0.
    if (DCOffsetEF()->text().isEmpty())
        return 0.0;
    const std::optional<double> v = typedNumber(DCOffsetEF()->text().toStdString());
    if (!v) {
        dialogs().beep();
        showOffset(QString::fromStdString(Str(stored)));
    }
    return v;
}

void StationWindow::showOffset(const QString& text)
{
    giveFieldText(*DCOffsetEF(), text);
}

void StationWindow::DCOffsetEF_LostFocus()
{
    const std::optional<double> v = typedOffset(stations().DCOffset());
    if (!v || *v == stations().DCOffset())
        return;
    stations().takeDCOffset(*v);
}

void StationWindow::CalcOffsetButton_Action()
{
    demean();
}

void StationWindow::demean()
{
    const double mean = observedMeanOffset();
    if (!meanTaken(mean))
        return;
    stations().takeDCOffset(mean);
    showOffset(ModelTable::formattedString(mean, settings().significantDigits));
}

bool StationWindow::meanTaken(double mean)
{
    if (std::isfinite(mean))
        return true;
    dialogs().message(this, QStringLiteral("The mean offset is too large to use; the offset stays as it was."));
    return false;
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
    const double a = cellNumber(row1, column);
    const double b = cellNumber(row2, column);
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

namespace {

// What a cell shows: a value formattedString writes, a number as it is, or nothing.
enum class CellShows : uint8_t { Nothing, Formatted, AsIs };

} // namespace

double StationWindow::cellNumber(int row, int column) const
{
    const EditableList& list = *DataListBox();
    int32_t k = 0;
    const auto* cells = dynamic_cast<const StationCells*>(list.columnSource(column).get());
    if (!cells || !list.CellKey(row, column, k))
        return Val(list.Cell(row, column).toStdString());
    const std::optional<double> v = cells->value(k);
    if (!v)
        return 0;
    return cells->formatted() ? ModelTable::formattedNumber(*v, settings().significantDigits) : *v;
}

std::vector<double> StationWindow::cellNumbers(int column) const
{
    const EditableList& list = *DataListBox();
    const int rows = std::max(list.ListCount(), 0);
    std::vector<double> numbers(static_cast<std::size_t>(rows), 0.0);
    std::vector<CellShows> shown(numbers.size(), CellShows::AsIs);
    // The values, read here (a window may ask its controls which it shows)...
    const auto* cells = dynamic_cast<const StationCells*>(list.columnSource(column).get());
    for (int row = 0; row < rows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        int32_t k = 0;
        if (!cells || !list.CellKey(row, column, k)) {
            numbers[r] = Val(list.Cell(row, column).toStdString());
            continue;
        }
        const std::optional<double> v = cells->value(k);
        shown[r] = !v ? CellShows::Nothing : cells->formatted() ? CellShows::Formatted : CellShows::AsIs;
        numbers[r] = v.value_or(0);
    }
    // ...and the numbers their texts read as, found on all cores.
    const int32_t digits = settings().significantDigits;
    parallelFor(0, rows, [&](int32_t row) {
        const auto r = static_cast<std::size_t>(row);
        if (shown[r] == CellShows::Formatted)
            numbers[r] = ModelTable::formattedNumber(numbers[r], digits);
    });
    return numbers;
}

bool StationWindow::EditNumMeasurements_KeyDown(const QString& key)
{
    const int c = keyCode(key);
    if (c != KeyCode::Return && c != KeyCode::PageDown)
        return false;
    commitCount();
    return true;
}

void StationWindow::EditNumMeasurements_LostFocus()
{
    commitCount();
}

std::optional<int32_t> StationWindow::typedCount() const
{
    // A whole number in range, as the whole text: "0.5" or "3,5" is no count.
    const std::optional<int32_t> typed = typedInteger(EditNumMeasurements()->text().toStdString());
    if (!typed || *typed < 1 || *typed > maxStations)
        return std::nullopt;
    return typed;
}

void StationWindow::showHeldCount()
{
    // A text that reads as the count held ("011") stays as it was typed.
    if (typedCount() != numMeasurements)
        EditNumMeasurements()->setText(QString::number(numMeasurements));
}

void StationWindow::commitCount()
{
    // The text typed is dealt with here: a focus that moves on from the field silently commits
    // it no more (countFieldLeft).
    EditNumMeasurements()->setModified(false);
    // While the window makes its stations (the progress dialog of its operation lets the events
    // through) it takes no other count: one typed meanwhile is refused.
    if (loading) {
        if (typedCount() != numMeasurements) {
            dialogs().beep();
            showHeldCount();
        }
        return;
    }
    // The field left while this commit asks or works (a message box takes the focus from it)
    // commits nothing more: the count is refused once.
    if (committingCount_)
        return;
    Raised committing(committingCount_);
    const std::optional<int32_t> typed = typedCount();
    if (!typed) {
        dialogs().beep();
        showHeldCount();
        return;
    }
    const int32_t n = *typed;
    // The stations' calculated values must fit the memory allowed before any is made.
    if (!stationsFit(n, QStringLiteral("A station count of %1").arg(n))) {
        showHeldCount();
        return;
    }
    // The recomputation of every station may be cancelled: the window comes back as it was.
    bool begun = false;
    runStationWork(this, myModelTable ? &myModelTable->document() : nullptr, [this, n, &begun] {
        begun = true;
        keepWindowForCancel();
        numMeasurements = n;
        start(myModelTable);
    });
    // Within another operation's progress dialog no work begins: a count other than the one
    // held is refused (the dialog taking the focus from the field commits nothing).
    if (!begun && n != numMeasurements)
        dialogs().beep();
    // Done, cancelled (the count put back) or refused, the field shows the count the window holds.
    showHeldCount();
}

} // namespace veltrano
