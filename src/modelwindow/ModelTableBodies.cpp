// The bodies list: following a row, the colour picker, key filter and Tab moves, commits, row painting,
// the overhead mark.
#include "modelwindow/ModelTable.h"

#include "modelwindow/BodyColor.h"

#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/Graphics.h"
#include "platform/ListKey.h"
#include "platform/UnixButton.h"

#include "model/NumberText.h"

#include <QLineEdit>

#include <optional>

namespace veltrano {

void ModelTable::followRow(int row)
{
    const double v = Val(ListBox1()->Cell(row, 0).toStdString());
    if (v != showBody()) {
        // A row whose ID names no body shows none.
        setShowBody(toInt32(v));
        showBodyVertices(toInt32(v));
    }
}

void ModelTable::ListBox1_GotFocus()
{
    DeleteBodyButton()->setText(QStringLiteral("Delete Body"));
    AddBodyButton()->setText(QStringLiteral("Add Body"));
    AddBodyButton()->setEnabled(true);
    editingPoints = false;
    if (!loading && ListBox1()->ListIndex() >= 0)
        followRow(ListBox1()->ListIndex());
    enableDeleteButton();
}

// The Delete button keeps acting on the selected body while the focus moves on to it.
void ModelTable::ListBox1_LostFocus() {}

void ModelTable::ListBox1_CellGotFocus(int row, int)
{
    followRow(row);
    enableDeleteButton();
}

bool ModelTable::ListBox1_CellClick(int row, int column, int, int)
{
    followRow(row);
    enableDeleteButton();
    Raised picking(loading);
    if (column == ListBox1()->ColumnCount() - 1) {
        // The colour of the body the row shows; a row whose ID names no body has none.
        if (const body* b = shownBody()) {
            const PolygonThing& shape = *b->myShape;
            const std::optional<QColor> picked = dialogs().pickColor(
                this, toQColor(shape.myColor), QStringLiteral("New Color for ") + QString::fromStdString(shape.label));
            if (picked) {
                const ModelDocument::Edit edit(doc_);
                const Color color = toColor(*picked);
                // The colour is saved with the model, so a new one is a change to save.
                if (!(color == shape.myColor))
                    doc_.setColor(showBody(), color);
                ListBox1()->setCell(row, column, QStringLiteral(" "));
            }
        }
    }
    return false;
}

bool ModelTable::ListBox1_CellKeyDown(int row, int column, const ListKey& key)
{
    EditableList& list = *ListBox1();
    const int c = key.code();
    if (c >= 28 && c <= 31)
        return false;
    if (column >= 2 && column <= list.ColumnCount() - 2 && c > 14 && !key.isNumberKey())
        return true;
    if (!key.isTab())
        return false;

    // Columns that Tab stops at: the name always, the others while their View mark is on.
    const bool gravity = doc_.view().useGravity;
    const bool induced = doc_.view().useInduced;
    const bool remanent = doc_.view().useRemanent;
    auto allowed = [&](int col) {
        switch (col) {
        case 1: return true;
        case 2: return gravity;
        case 3: return induced;
        case 4: case 5: case 6: return remanent;
        default: return false;
        }
    };
    const int rows = list.ListCount();
    const int columns = list.ColumnCount();
    if (!key.shift) {
        do {
            if (column < columns - 2) {
                ++column;
            } else {
                column = 1;
                row = row + 1 < rows ? row + 1 : 0;
            }
        } while (!allowed(column));
    } else {
        do {
            if (row == 0 && column == 1) {
                row = rows - 1;
                column = columns - 1;
            } else if (column > 1) {
                --column;
            } else {
                column = columns - 2;
                --row;
            }
        } while (!allowed(column));
    }
    list.EditCell(row, column);
    if (QLineEdit* editor = list.activeEditor())
        editor->setSelection(0, 999);
    return true;
}

void ModelTable::ListBox1_CellLostFocus(int row, int column)
{
    if (loading)
        return;
    const int32_t i = toInt32(Val(ListBox1()->Cell(row, 0).toStdString()));
    // A row whose ID names no body has nothing to store into.
    const BodyList& all = doc_.bodies();
    if (i < 1 || i > all.ubound() || !all[i] || !all[i]->myShape)
        return;
    // One edit: the typed text stands until it is done, and the row then shows what is stored,
    // whatever was typed. A change the document takes it tells (bodyChanged makes the row due); a
    // text it does not take (refused, or the value stored already) the row gives up here.
    const ModelDocument::Edit edit(doc_);
    if (!storeBodyCell(i, *all[i], column, ListBox1()->Cell(row, column)))
        rowDue(i);
}

bool ModelTable::storeBodyCell(int32_t i, const body& b, int column, const QString& t)
{
    const std::optional<double> typed = typedNumber(t.toStdString());
    // The value a number cell stores: the typed number in the unit it is stored in. Text that is
    // no whole number, or a number whose stored value would not be finite, is refused with a
    // beep and changes nothing; the cell then shows the stored value again.
    auto storedValue = [&](auto convert) -> std::optional<double> {
        const std::optional<double> v = typed ? finiteValue(convert(*typed)) : std::nullopt;
        if (!v)
            dialogs().beep();
        return v;
    };
    using BodyValue = ModelDocument::BodyValue;
    auto storeMagnetic = [&](BodyValue property, double stored, auto convert) {
        return storeBodyValue(i, property, stored, storedValue(convert));
    };
    // One edit: the views show the value, or the value put back, once the cell shows it.
    const ModelDocument::Edit edit(doc_);
    switch (column) {
    case 1:
        // Names are compared exactly: a change of letter case is a change.
        if (QString::fromStdString(b.myShape->label) == t)
            return false;
        doc_.setLabel(i, t.toStdString());
        return true;
    case 2:
        return storeBodyValue(i, BodyValue::Density, b.density,
            storedValue([this](double v) { return doc_.units().densityStored(v); }));
    case 3:
        return storeMagnetic(BodyValue::Susceptibility, b.susceptibility,
            [this](double v) { return doc_.units().susceptibilityStored(v); });
    case 4:
        return storeMagnetic(BodyValue::Remanence, b.remanence, [this](double v) { return doc_.units().remanenceStored(v); });
    case 5:
        return storeMagnetic(BodyValue::RemDec, b.remDec, [](double v) { return v * Utilities::degToRad; });
    case 6:
        return storeMagnetic(BodyValue::RemInc, b.remInc, [](double v) { return v * Utilities::degToRad; });
    default:
        return false;
    }
}

bool ModelTable::storeBodyValue(
    int32_t i, ModelDocument::BodyValue property, double stored, std::optional<double> value)
{
    if (!value || *value == stored)
        return false;
    const ModelDocument::Edit edit(doc_);
    takeEdit(i, [&] { doc_.setBodyValue(i, property, *value); });
    return true;
}

bool ModelTable::ListBox1_CellBackgroundPaint(Graphics& g, int row, int column)
{
    if (row >= ListBox1()->ListCount())
        return false;
    const int32_t i = toInt32(Val(ListBox1()->Cell(row, 0).toStdString()));
    const BodyList& all = doc_.bodies();
    if (i < 1 || i > all.ubound() || !all[i])
        return false;
    const body& b = *all[i];
    if (column == ListBox1()->ColumnCount() - 1) {
        if (b.myShape) {
            g.setForeColor(toQColor(b.myShape->myColor));
            g.FillRect(0, 0, g.Width(), g.Height());
        }
        return true;
    }
    if (b.overhead) {
        g.setForeColor(QColor(255, 192, 192));
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    return false;
}

void ModelTable::overheadChanged(int32_t i)
{
    const BodyList& all = doc_.bodies();
    EditableList& list = *ListBox1();
    if (i < 1 || i > all.ubound() || i - 1 >= list.ListCount())
        return;
    // The ID column keeps its style; a cell whose style changes repaints itself.
    const bool over = all[i] && all[i]->overhead;
    for (int column = 1; column < list.ColumnCount(); ++column)
        list.setCellItalic(i - 1, column, over);
}

void ModelTable::ListBox1_CellAction(int, int) {}

void ModelTable::ListBox1_Change()
{
    // A row selected from the keyboard is followed as a clicked one is.
    if (!loading && ListBox1()->ListIndex() >= 0)
        followRow(ListBox1()->ListIndex());
    enableDeleteButton();
}

void ModelTable::enableDeleteButton()
{
    const bool on = editingPoints ? shownBody() && GeometryListBox()->ListCount() >= 4
                                  : ListBox1()->ListIndex() >= 0 && shownBody();
    DeleteBodyButton()->setEnabled(on);
}

} // namespace veltrano
