// The vertex list: filling it for a body, selecting a body's row, key filter and Tab moves, commits.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/ListKey.h"
#include "platform/UnixButton.h"

#include "model/NumberText.h"

#include <QLineEdit>

#include <bit>

namespace veltrano {

void ModelTable::showBodyVertices(int32_t i)
{
    const BodyList& all = doc_.bodies();
    if (i < 1 || i > all.ubound() || !all[i] || !all[i]->myShape) {
        // No body to show: the list empties, the shown body stays as it was.
        emptyVertexList();
        return;
    }
    doc_.showBody(doc_.bodyId(i));
}

void ModelTable::emptyVertexList()
{
    EditableList& list = *GeometryListBox();
    while (list.ListCount() > 0)
        list.RemoveRow(list.ListCount() - 1);
}

void ModelTable::setShowBody(int32_t i)
{
    Raised setting(settingShown_);
    doc_.showBody(doc_.bodyId(i));
}

void ModelTable::shownBodyChanged()
{
    if (settingShown_)
        return;
    listShownVertices();
    selectBody(showBody());
}

void ModelTable::listShownVertices()
{
    const int32_t i = showBody();
    EditableList& list = *GeometryListBox();
    const BodyList& all = doc_.bodies();
    if (i < 1 || i > all.ubound() || !all[i] || !all[i]->myShape) {
        emptyVertexList();
        return;
    }
    const body& b = *all[i];
    const PolygonThing& shape = *b.myShape;
    const int32_t n = shape.x_raw.ubound();
    while (list.ListCount() < n)
        list.AddRow({QStringLiteral(" ")});
    while (list.ListCount() > n)
        list.RemoveRow(list.ListCount() - 1);
    writtenVertices_.resize(static_cast<std::size_t>(n));
    const int digits = settings_.significantDigits;
    // Only the cells whose value (or the digits) changed, or whose text is no longer the one
    // written (a text the user typed), are formatted and written again.
    auto write = [&](int32_t r, int column, double value) {
        WrittenNumber& written = writtenVertices_[static_cast<std::size_t>(r)][static_cast<std::size_t>(column)];
        const auto bits = std::bit_cast<uint64_t>(value);
        if (written.digits == digits && written.bits == bits && list.Cell(r, column) == written.text)
            return;
        written = WrittenNumber{bits, digits, formattedString(value)};
        list.setCell(r, column, written.text);
    };
    for (int32_t r = 0; r < n; ++r) {
        write(r, 0, shape.x_raw(r + 1));
        write(r, 1, -shape.y_raw(r + 1));
        write(r, 2, b.dip(r + 1));
    }
}

void ModelTable::selectBody(int32_t i)
{
    EditableList& list = *ListBox1();
    const auto select = [&list](int r) {
        if (list.ListIndex() != r)
            list.setListIndex(r);
    };
    // Each body has one row: in the list's own order body i's is row i - 1, found without
    // reading every row above it; a list sorted otherwise is searched.
    if (i >= 1 && i <= list.ListCount() && Val(list.Cell(i - 1, 0).toStdString()) == i) {
        select(i - 1);
        return;
    }
    for (int r = 0; r < list.ListCount(); ++r) {
        if (Val(list.Cell(r, 0).toStdString()) == i) {
            select(r);
            return;
        }
    }
}

void ModelTable::GeometryListBox_GotFocus()
{
    DeleteBodyButton()->setText(QStringLiteral("Delete Point"));
    AddBodyButton()->setText(QStringLiteral("Add Point"));
    AddBodyButton()->setEnabled(doc_.bodies().ubound() >= 1);
    editingPoints = true;
    enableDeleteButton();
}

bool ModelTable::GeometryListBox_CellKeyDown(int row, int column, const ListKey& key)
{
    EditableList& list = *GeometryListBox();
    const int c = key.code();
    if (c >= 28 && c <= 31)
        return false;
    if (c > 14 && !key.isNumberKey())
        return true;
    if (!key.isTab())
        return false;
    if (!key.shift) {
        if (column == 0) {
            column = 1;
        } else {
            if (row >= list.ListCount() - 1)
                return false;
            ++row;
            column = 0;
        }
    } else {
        if (row == 0 && column == 0) {
            row = list.ListCount() - 1;
            column = 1;
        } else if (column == 1) {
            column = 0;
        } else {
            --row;
            column = 1;
        }
    }
    list.EditCell(row, column);
    if (QLineEdit* editor = list.activeEditor())
        editor->setSelection(0, 999);
    return true;
}

void ModelTable::GeometryListBox_CellLostFocus(int row, int column)
{
    if (loading)
        return;
    const body* b = shownBody();
    const int32_t k = row + 1;
    // The list may show no body, or a row the polygon no longer has.
    if (!b || k < 1 || k > b->myShape->x_raw.ubound())
        return;
    const PolygonThing& shape = *b->myShape;
    EditableList& list = *GeometryListBox();
    if (column != 0 && column != 1)
        return;
    // The section reloads its profiles once the cell and the canvas show the vertex.
    const ModelDocument::Edit edit(doc_);
    std::optional<double> read = typedNumber(list.Cell(row, column).toStdString());
    const double stored = column == 0 ? shape.x_raw(k) : shape.y_raw(k);
    // Text that is no whole number, or a coordinate beyond the range of a double in metres, is
    // refused and changes nothing.
    if (read && !finiteValue(*read * doc_.units().distanceUnit))
        read.reset();
    if (!read)
        dialogs().beep();
    const double value = !read ? stored : column == 0 ? *read : -*read;
    const bool same = value == stored;
    // The vertex with the typed coordinate in place of the one it had.
    auto setCoordinate = [&](double v) {
        doc_.setVertex(showBody(), k, column == 0 ? v : shape.x_raw(k), column == 0 ? shape.y_raw(k) : v);
    };
    bool taken = false;
    if (same) {
        // Stored as given: a zero keeps the sign it was typed with.
        setCoordinate(value);
    } else {
        // A place the stations cannot compute the body with gives the vertex back.
        taken = takeEdit(showBody(), [&] { setCoordinate(value); });
    }
    // The cell shows what is stored, as the list shows it, whatever was typed.
    list.setCell(row, column, formattedString(column == 0 ? shape.x_raw(k) : -shape.y_raw(k)));
    if (!taken)
        return;
    // The two segments that meet at the vertex.
    list.setCell(row, 2, formattedString(b->dip(k)));
    if (row > 0)
        list.setCell(row - 1, 2, formattedString(b->dip(row)));
    else
        list.setCell(shape.x_raw.ubound() - 1, 2, formattedString(b->dip(shape.x_raw.ubound())));
}

bool ModelTable::GeometryListBox_CompareRows(int row1, int row2, int column, int& result)
{
    const double a = Val(GeometryListBox()->Cell(row1, column).toStdString());
    const double b = Val(GeometryListBox()->Cell(row2, column).toStdString());
    result = a > b ? 1 : (a < b ? -1 : 0);
    return true;
}

} // namespace veltrano
