/*
 * Sets up a table view over a cell model it owns and turns calls by row and column into calls on
 * that model. Texts, types, fonts, tags and source bindings live in the model; alignment and
 * number settings live in columns_, which sends no signals, so their setters repaint the viewport
 * themselves. Calls that remove rows or change the column count commit an open edit first, while
 * its cell still exists. firstColumnGeneration_ is raised by the model's signals and also directly
 * by writers here, so that it moves even while those signals are blocked.
 */
#include "platform/EditableList.h"

#include "platform/ListCell.h"
#include "platform/ListDelegate.h"
#include "platform/ListHeader.h"
#include "platform/ListModel.h"

#include <QApplication>
#include <QHeaderView>

#include <algorithm>
#include <climits>
#include <utility>

namespace veltrano {

EditableList::EditableList(QWidget* parent)
    : QTableView(parent)
    , cells_(new ListModel(this))
{
    // The model comes first: setModel gives the view a new selection model, and the connection to
    // selectionChanged below must be made on that one.
    setModel(cells_);
    delegate_ = new ListDelegate(this);
    setItemDelegate(delegate_);
    setHorizontalHeader(new ListHeader(Qt::Horizontal, this));
    // No click or key makes the view open an editor by itself; EditCell does it, so that the
    // session's index and original text are recorded along with it.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With the view's own sorting off, a heading click reaches the rows only through sortClicked,
    // which can refuse columns that have no sort direction.
    setSortingEnabled(false);
    // Tab leaves the list for the next widget instead of walking through the cells.
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The header emits sectionClicked only for clickable sections, so sorting by heading depends
    // on this.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A heading wider than its column is cut at its end with a visible mark, and shows whole in its tooltip.
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &EditableList::sortClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &EditableList::onSelectionChanged);
    connect(qApp, &QApplication::focusChanged, this, &EditableList::onFocusChanged);
    QAbstractItemModel* rows = model();
    auto changed = [this] { ++firstColumnGeneration_; };
    // Each connection is kept in counting_ because a lambda can't be named in a later disconnect;
    // the destructor needs the handles to cut them one by one.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
             &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        counting_.push_back(connect(rows, signal, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::rowsMoved, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::columnsMoved, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::layoutChanged, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::modelReset, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        // A changed range touches the first column only if it starts there: columns 0 to 3 count,
        // columns 2 to 3 don't. A notice without a valid index has column -1 and counts as well,
        // to be on the safe side.
        if (from.column() <= 0)
            ++firstColumnGeneration_;
    }));
}

EditableList::~EditableList()
{
    // Handlers must not run on a list that is being torn down.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Neither may the counting of the table's changes while the table empties itself.
    for (const QMetaObject::Connection& c : counting_)
        disconnect(c);
}

// Only the std::function hooks are dropped. Signals such as CellLostFocus stay connected until
// their receiver goes or disconnects them.
void EditableList::clearHandlers()
{
    CellClick = nullptr;
    CellKeyDown = nullptr;
    CellBackgroundPaint = nullptr;
    CompareRows = nullptr;
    sortNumbers = nullptr;
    KeyDown = nullptr;
    NumberDigits = nullptr;
}

// Gives a column's settings for writing and makes room for them when needed: with 2 entries held,
// info(4) grows the table to 5, and columns 2 and 3 get defaults. The column may lie beyond
// ColumnCount, so settings can be made before the columns exist. Callers must reject a negative
// column first, and must not keep the reference past another call, since growing moves the
// entries.
EditableList::ColumnInfo& EditableList::info(int column)
{
    if (column >= static_cast<int>(columns_.size()))
        columns_.resize(static_cast<size_t>(column) + 1);
    return columns_[static_cast<size_t>(column)];
}

// Reads by value and never grows the table: a column nobody has set, or one out of range, answers
// with the defaults.
EditableList::ColumnInfo EditableList::infoOf(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return ColumnInfo();
    return columns_[static_cast<size_t>(column)];
}

bool EditableList::hasCell(int row, int column) const
{
    return cells_->contains(row, column);
}

int EditableList::ListCount() const
{
    return cells_->rows();
}

int EditableList::ColumnCount() const
{
    return cells_->columns();
}

// The widths are resolved again afterwards because they depend on the number of columns.
void EditableList::setColumnCount(int columns)
{
    commitPendingEdit();
    cells_->setColumns(columns);
    applyColumnWidths();
}

// The new row's number is the count before the insertion: a list of 3 rows returns 3.
int EditableList::AddRow(const QStringList& cells)
{
    const int row = ListCount();
    InsertRow(row, cells);
    return row;
}

void EditableList::AddRows(std::vector<QStringList> rows)
{
    cells_->appendRows(std::move(rows));
}

void EditableList::InsertRow(int row, const QStringList& cells)
{
    cells_->insertRowsAt(row, 1, cells);
}

void EditableList::RemoveRow(int row)
{
    commitPendingEdit();
    // The commit's handler may have changed the rows.
    cells_->removeRowAt(row);
}

void EditableList::setListCount(int count)
{
    commitPendingEdit();
    // Counted here as well as by the model's signals, so one call may raise the counter more than
    // once. Readers should compare it for equality and not take it as a number of changes.
    ++firstColumnGeneration_;
    cells_->setRows(count);
}

void EditableList::DeleteAllRows()
{
    commitPendingEdit();
    cells_->setRows(0);
}

QString EditableList::Cell(int row, int column) const
{
    return cells_->text(row, column);
}

void EditableList::setCell(int row, int column, const QString& text)
{
    if (!hasCell(row, column))
        return;
    // Counted here too: a writer may have silenced the list's notices.
    if (column == 0)
        ++firstColumnGeneration_;
    // Before the text goes in, a change in the owner's digits repaints the whole viewport, since
    // it affects other cells than this one.
    repaintAtNewDigits();
    cells_->setText(row, column, text);
}

void EditableList::showColumnFrom(int column, const std::vector<int32_t>& keys, const std::shared_ptr<const CellSource>& source)
{
    const int rows = ListCount();
    // A key is needed for each row: 8 keys for 10 rows bind nothing, while 12 keys are accepted.
    // An empty list binds nothing either, so rows added later are not bound by this call.
    if (rows <= 0 || column < 0 || column >= ColumnCount() || !source || keys.size() < static_cast<std::size_t>(rows))
        return;
    if (column == 0)
        ++firstColumnGeneration_;
    cells_->bindColumn(column, keys, source);
    repaintAtNewDigits();
    tellRowsInSight(column);
}

void EditableList::showCellFrom(int row, int column, int32_t key, const std::shared_ptr<const CellSource>& source)
{
    // When the model refuses the binding, nothing is counted, repainted or told.
    if (!cells_->bindCell(row, column, key, source))
        return;
    if (column == 0)
        ++firstColumnGeneration_;
    repaintAtNewDigits();
    const QModelIndex cell = cells_->index(row, column);
    emit cells_->dataChanged(cell, cell);
}

// Neither counts nor tells the view, because the text on show stays the same.
void EditableList::holdCellText(int row, int column)
{
    cells_->holdText(row, column);
}

bool EditableList::CellKey(int row, int column, int32_t& key) const
{
    return cells_->boundKey(row, column, key);
}

std::shared_ptr<const CellSource> EditableList::columnSource(int column) const
{
    return cells_->source(column);
}

// Emits dataChanged cell by cell for the visible part of one column, skipping cells whose last
// painted text is still right. A cell the delegate has no painted text for is told.
void EditableList::tellRowsInSight(int column)
{
    if (cells_->signalsBlocked())
        return;
    // The rows in sight are told, one cell each: a notice of a range would have the
    // view repaint all it shows, and the rows out of sight read their texts afresh
    // when they come into it. A cell painted with the very text it shows now is not
    // told (in a decimal-aligned column any cell's text may move the others).
    const int rows = ListCount();
    // rowAt answers -1 where no row lies. With 5 rows in a viewport tall enough for 20, the bottom
    // edge gives -1 and last becomes 4.
    int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0 || last >= rows)
        last = rows - 1;
    const bool movable = ColumnAlignment(column) == Alignment::Decimal;
    for (int row = first; row <= last; ++row) {
        const QModelIndex cell = cells_->index(row, column);
        if (!movable) {
            const QString* painted = delegate_->paintedText(cell);
            if (painted && *painted == cells_->text(row, column))
                continue;
        }
        emit cells_->dataChanged(cell, cell);
    }
}

void EditableList::repaintAtNewDigits()
{
    if (delegate_->paintedAtOtherDigits())
        viewport()->update();
}

// Whole rows are selected, one at a time, so the selected cells share a row and the first of them
// is enough.
int EditableList::ListIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// A row out of range clears the selection just as -1 does. If the selection really changes, Change
// is raised here too, through the selection model, though the call comes from code.
void EditableList::setListIndex(int row)
{
    if (row < 0 || row >= ListCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

bool EditableList::HasHeading() const
{
    // Asks isHidden and not isVisible, which would be false for as long as the list itself is not
    // on screen.
    return !horizontalHeader()->isHidden();
}

void EditableList::setHasHeading(bool shown)
{
    horizontalHeader()->setVisible(shown);
}

QString EditableList::Heading(int column) const
{
    return cells_->heading(column);
}

void EditableList::setHeading(int column, const QString& text)
{
    cells_->setHeading(column, text);
}

void EditableList::setHeadings(const QStringList& headings)
{
    // setColumnCount is skipped when the count already fits, so replacing the headings alone
    // doesn't commit an open edit.
    if (ColumnCount() != headings.size())
        setColumnCount(static_cast<int>(headings.size()));
    for (int c = 0; c < headings.size(); ++c)
        setHeading(c, headings.at(c));
}

// The model keeps types as plain integers, so the enum is cast on the way in and out.
EditableList::Type EditableList::ColumnType(int column) const
{
    return static_cast<Type>(cells_->columnType(column));
}

void EditableList::setColumnType(int column, Type type)
{
    cells_->setColumnType(column, static_cast<int>(type));
}

EditableList::Type EditableList::CellType(int row, int column) const
{
    return static_cast<Type>(cells_->cellType(row, column));
}

void EditableList::setCellType(int row, int column, Type type)
{
    cells_->setCellType(row, column, static_cast<int>(type));
}

// In an Editable column, a cell set to Normal is Normal and EditCell refuses it; a cell left at
// Default is Editable.
EditableList::Type EditableList::effectiveCellType(int row, int column) const
{
    const Type own = CellType(row, column);
    return own == Type::Default ? ColumnType(column) : own;
}

bool EditableList::CellCheck(int row, int column) const
{
    return cells_->checked(row, column);
}

void EditableList::setCellCheck(int row, int column, bool checked)
{
    cells_->setChecked(row, column, checked);
}

bool EditableList::CellBold(int row, int column) const
{
    return cells_->font(row, column).bold();
}

// Works on a copy of the cell's font so that its other attributes, such as italic, are kept.
void EditableList::setCellBold(int row, int column, bool bold)
{
    if (!hasCell(row, column))
        return;
    QFont font = cells_->font(row, column);
    font.setBold(bold);
    cells_->setFont(row, column, font);
}

bool EditableList::CellItalic(int row, int column) const
{
    return cells_->font(row, column).italic();
}

void EditableList::setCellItalic(int row, int column, bool italic)
{
    if (!hasCell(row, column))
        return;
    // A cell of no font of its own (or one that sets nothing) shows the list's: upright, it needs
    // none (a long list keeps nothing for each of its rows, and makes no font for each).
    if (!italic && !this->font().italic()
        && (!cells_->hasFont(row, column) || cells_->font(row, column).resolveMask() == 0))
        return;
    QFont font = cells_->font(row, column);
    font.setItalic(italic);
    cells_->setFont(row, column, font);
}

QColor EditableList::CellTextColor(int row, int column) const
{
    return cells_->textColor(row, column);
}

void EditableList::setCellTextColor(int row, int column, const QColor& color)
{
    cells_->setTextColor(row, column, color);
}

void EditableList::setRowItalic(int row, bool italic)
{
    for (int c = 0; c < ColumnCount(); ++c)
        setCellItalic(row, c, italic);
}

QVariant EditableList::RowTag(int row) const
{
    return cells_->rowTag(row);
}

void EditableList::setRowTag(int row, const QVariant& tag)
{
    cells_->setRowTag(row, tag);
}

QVariant EditableList::CellTag(int row, int column) const
{
    return cells_->cellTag(row, column);
}

void EditableList::setCellTag(int row, int column, const QVariant& tag)
{
    cells_->setCellTag(row, column, tag);
}

EditableList::Alignment EditableList::ColumnAlignment(int column) const
{
    return infoOf(column).alignment;
}

void EditableList::setColumnAlignment(int column, Alignment alignment)
{
    if (column < 0)
        return;
    info(column).alignment = alignment;
    viewport()->update();
}

int EditableList::ColumnAlignmentOffset(int column) const
{
    return infoOf(column).alignmentOffset;
}

void EditableList::setColumnAlignmentOffset(int column, int offset)
{
    if (column < 0)
        return;
    info(column).alignmentOffset = offset;
    viewport()->update();
}

// Decimal alignment implies numbers whatever the flag says; once the alignment changes, the flag
// alone decides again.
bool EditableList::ColumnHoldsNumbers(int column) const
{
    const ColumnInfo c = infoOf(column);
    return c.numbers || c.alignment == Alignment::Decimal;
}

void EditableList::setColumnHoldsNumbers(int column, bool numbers)
{
    if (column < 0)
        return;
    info(column).numbers = numbers;
    viewport()->update();
}

} // namespace veltrano
