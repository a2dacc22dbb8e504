// The editable list's column widths and sorting.
#include "platform/EditableList.h"

#include "platform/ColumnWidths.h"
#include "platform/ListModel.h"
#include "platform/RowOrder.h"

#include <QEvent>
#include <QHeaderView>

namespace veltrano {

// The text is stored before it is applied, because applyColumnWidths reads it from widths_, also
// on later resizes.
void EditableList::setColumnWidths(const QString& widths)
{
    widths_ = widths;
    applyColumnWidths();
}

std::vector<int> EditableList::currentColumnWidths() const
{
    std::vector<int> widths;
    for (int c = 0; c < ColumnCount(); ++c)
        widths.push_back(isColumnHidden(c) ? 0 : columnWidth(c));
    return widths;
}

// Not re-entrant: a call arriving during a pass only sets widthsPending_, and the running call
// then makes another pass with the latest text, column count and viewport width. It ends after a
// pass during which no further call came in.
void EditableList::applyColumnWidths()
{
    if (applyingWidths_) {
        widthsPending_ = true; // a commit's handler changed the widths: apply them after
        return;
    }
    applyingWidths_ = true;
    do {
        widthsPending_ = false;
        const std::vector<int> widths = resolveColumnWidths(widths_, ColumnCount(), viewport()->width());
        // ColumnCount is read anew at each step because a commit further down may run a handler
        // that removes columns.
        for (int c = 0; c < ColumnCount() && c < static_cast<int>(widths.size()); ++c) {
            const int width = widths[static_cast<size_t>(c)];
            if (width <= 0) {
                // An edit in a column about to vanish is committed while its cell is still shown.
                if (editColumn() == c)
                    commitPendingEdit();
                setColumnHidden(c, true);
            } else {
                setColumnHidden(c, false);
                setColumnWidth(c, width);
            }
        }
    } while (widthsPending_);
    applyingWidths_ = false;
}

bool EditableList::viewportEvent(QEvent* event)
{
    const bool result = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        applyColumnWidths();
    return result;
}

EditableList::SortDirection EditableList::ColumnSortDirection(int column) const
{
    return infoOf(column).sort;
}

void EditableList::setColumnSortDirection(int column, SortDirection direction)
{
    if (column >= 0)
        info(column).sort = direction;
}

// A column set to Descending sorts descending on the first click, ascending on the second and
// descending on the third. Clicking another sortable column in between starts it over with its own
// direction.
void EditableList::sortClicked(int column)
{
    const SortDirection direction = ColumnSortDirection(column);
    if (direction == SortDirection::None) {
        showSortIndicator(); // undo the header's own flip of its arrow
        return;
    }
    if (sorted_ && sortedColumn_ == column)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        sortOrder_ = direction == SortDirection::Descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortedColumn_ = column;
    Sort();
}

// A later click on this heading, if its column is sortable, therefore reverses the order given
// here.
void EditableList::showSortedBy(int column, Qt::SortOrder order)
{
    sortedColumn_ = column;
    sortOrder_ = order;
    sorted_ = true;
    showSortIndicator();
}

void EditableList::showSortIndicator()
{
    horizontalHeader()->setSortIndicatorShown(sorted_);
    if (sorted_)
        horizontalHeader()->setSortIndicator(sortedColumn_, sortOrder_);
}

// Works out a row order in which order[r] is the old row that moves to place r, has the model
// rearrange its cells, then moves the selection along with its row.
void EditableList::Sort()
{
    const int column = sortedColumn_;
    if (column < 0 || column >= ColumnCount())
        return;
    commitPendingEdit();
    // Counted after the commit, whose handler may add or remove rows.
    const int rows = ListCount();
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    std::vector<int> order;
    std::vector<double> numbers;
    // The numbers are used only if there is exactly one for each row; otherwise the rows are
    // compared pair by pair.
    if (sortNumbers && sortNumbers(column, numbers) && numbers.size() == static_cast<std::size_t>(rows)) {
        order = stableNumberOrder(numbers, descending);
    } else {
        auto compare = [this, column](int a, int b) {
            int result = 0;
            if (CompareRows && CompareRows(a, b, column, result))
                return result;
            // Cells compare as text, character by character, so "10" comes before "9". This also
            // serves each pair CompareRows declines.
            return Cell(a, column).compare(Cell(b, column));
        };
        order = stableRowOrder(rows, [&](int a, int b) {
            // Descending turns the test round and leaves equal rows equal: a result of 0 puts
            // neither row first in either direction.
            const int result = compare(a, b);
            return descending ? result > 0 : result < 0;
        });
    }

    const int selected = ListIndex();
    ++firstColumnGeneration_;
    int newSelected = -1;
    // With order {2, 0, 1} and old row 0 selected, the match is at r = 1. With no selection, -1
    // matches nothing and none is made.
    for (int r = 0; r < rows; ++r)
        if (order[static_cast<size_t>(r)] == selected)
            newSelected = r;
    // The rows stay where the view has them; their cells change.
    cells_->reorder(order);
    if (newSelected >= 0)
        selectRow(newSelected);
    sorted_ = true;
    showSortIndicator();
}

} // namespace veltrano
