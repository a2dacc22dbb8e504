// The bodies list following the document's bodies: a row added or removed as a body is, every
// row as the model is replaced (once the operation that replaced it is done), a changed body's
// row once the edit is done, the value columns as the units change.
#include "modelwindow/ModelTable.h"

#include "platform/EditableList.h"
#include "platform/LongWork.h"

#include "model/NumberText.h"

#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace veltrano {

void ModelTable::bodyAdded(int32_t i)
{
    const BodyList& all = doc_.bodies();
    if (i < 1 || i > all.ubound())
        return;
    // Rows written by the program commit no edit into the model.
    const QScopedValueRollback<bool> filling(loading, true);
    // A new body is marked over the stations as they compute it, after this (overheadChanged).
    ListBox1()->AddRow(all(i) ? bodyRow(*all(i), i) : QStringList{QString::fromStdString(Str(i))});
}

void ModelTable::bodyRemoved(int32_t i)
{
    EditableList& list = *ListBox1();
    if (i < 1 || i > list.ListCount())
        return;
    const QScopedValueRollback<bool> filling(loading, true);
    list.RemoveRow(i - 1);
    // The rows after it show their bodies' numbers, each one less (the rows due stay on their
    // bodies: they are held by identity).
    for (int r = i - 1; r < list.ListCount(); ++r) {
        const QString id = QString::fromStdString(Str(r + 1));
        if (list.Cell(r, 0) != id)
            list.setCell(r, 0, id);
    }
}

void ModelTable::bodyChanged(int32_t i)
{
    rowDue(i);
}

void ModelTable::modelReplaced()
{
    rowsDue_.clear();
    // The rows a read made of its bodies while it ran, else the rows made now; shown once the
    // operation that replaced the model is done (a Cancel before leaves the rows as they were).
    auto rows = std::make_shared<std::vector<QStringList>>(
        static_cast<int32_t>(readRows_.size()) == doc_.bodies().ubound() ? std::exchange(readRows_, {}) : bodyRows());
    readRows_.clear();
    LongWork::whenDone([window = QPointer<ModelTable>(this), rows] {
        if (window)
            window->showModelRows(std::move(*rows));
    });
}

void ModelTable::showModelRows(std::vector<QStringList> rows)
{
    EditableList& list = *ListBox1();
    const QScopedValueRollback<bool> filling(loading, true);
    const int n = static_cast<int>(rows.size());
    // Rows that show the new bodies as they are stay (a change put back that left the bodies
    // as they were); otherwise the rows are made anew, all at once.
    int kept = std::min(list.ListCount(), n);
    for (int r = 0; r < kept; ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            if (list.Cell(r, c) != cells[c]) {
                kept = 0;
                break;
            }
        }
    }
    if (kept == 0)
        list.DeleteAllRows();
    else if (list.ListCount() > n)
        list.setListCount(n);
    if (kept < n) {
        rows.erase(rows.begin(), rows.begin() + kept);
        list.AddRows(std::move(rows));
    }
    // The rows take their italics as the document tells each body's mark (overheadChanged): the
    // stations mark every body again as a read they computed ends, and a put-back sets each mark.
}

void ModelTable::rowDue(int32_t i)
{
    if (const BodyId id = doc_.bodyId(i))
        rowsDue_.push_back(id);
}

void ModelTable::showDueRows()
{
    if (rowsDue_.empty())
        return;
    std::vector<int32_t> due;
    for (const BodyId id : std::exchange(rowsDue_, {}))
        if (const int32_t i = doc_.indexOf(id))
            due.push_back(i);
    std::sort(due.begin(), due.end());
    due.erase(std::unique(due.begin(), due.end()), due.end());
    const BodyList& all = doc_.bodies();
    for (const int32_t i : due) {
        const QStringList cells = bodyRow(*all(i), i);
        showRowCells(i, cells, 0, static_cast<int>(cells.size()));
    }
}

void ModelTable::showRowCells(int32_t i, const QStringList& cells, int from, int to)
{
    // A cell being edited keeps what the user types in its editor (the list sees to it).
    EditableList& list = *ListBox1();
    const int row = i - 1;
    if (row < 0 || row >= list.ListCount())
        return;
    for (int c = from; c < to && c < static_cast<int>(cells.size()); ++c)
        if (list.Cell(row, c) != cells[c])
            list.setCell(row, c, cells[c]);
}

void ModelTable::showValueColumns()
{
    const std::vector<QStringList> rows = bodyRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A row without a body behind it has no values to show.
        showRowCells(static_cast<int32_t>(r + 1), rows[r], 2, 7);
    }
}

} // namespace veltrano
