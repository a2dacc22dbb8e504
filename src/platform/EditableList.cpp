#include "platform/EditableList.h"

#include "platform/ListCell.h"
#include "platform/ListDelegate.h"
#include "platform/ListHeader.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>
#include <climits>

namespace veltrano {

namespace {
constexpr int RowTagRole = Qt::UserRole + 1;
constexpr int CellTagRole = Qt::UserRole + 2;
constexpr int CellTypeRole = Qt::UserRole + 3;
} // namespace

EditableList::EditableList(QWidget* parent)
    : QTableWidget(parent)
    , delegate_(new ListDelegate(this))
{
    setItemDelegate(delegate_);
    setHorizontalHeader(new ListHeader(Qt::Horizontal, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A heading wider than its column is cut at its end with a visible mark, and shows whole in its tooltip.
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &EditableList::sortClicked);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &EditableList::onSelectionChanged);
    connect(qApp, &QApplication::focusChanged, this, &EditableList::onFocusChanged);
    QAbstractItemModel* rows = model();
    auto changed = [this] { ++firstColumnGeneration_; };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
             &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        counting_.push_back(connect(rows, signal, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::rowsMoved, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::columnsMoved, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::layoutChanged, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::modelReset, this, changed));
    counting_.push_back(connect(rows, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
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

void EditableList::clearHandlers()
{
    CellClick = nullptr;
    CellGotFocus = nullptr;
    CellLostFocus = nullptr;
    CellKeyDown = nullptr;
    CellAction = nullptr;
    CellBackgroundPaint = nullptr;
    CompareRows = nullptr;
    KeyDown = nullptr;
    GotFocus = nullptr;
    LostFocus = nullptr;
    Change = nullptr;
}

EditableList::ColumnInfo& EditableList::info(int column)
{
    if (column >= static_cast<int>(columns_.size()))
        columns_.resize(static_cast<size_t>(column) + 1);
    return columns_[static_cast<size_t>(column)];
}

EditableList::ColumnInfo EditableList::infoOf(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return ColumnInfo();
    return columns_[static_cast<size_t>(column)];
}

QTableWidgetItem* EditableList::cellItem(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return item(row, column);
}

QTableWidgetItem* EditableList::ensureItem(int row, int column)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new ListCell();
        setItem(row, column, cell);
        applyFlags(row, column);
    }
    return cell;
}

namespace {

// Takes a cell's check box away; a cell that has none is left alone (storing "none"
// would cost every new cell an allocation).
void clearCheck(QTableWidgetItem* cell)
{
    if (cell->data(Qt::CheckStateRole).isValid())
        cell->setData(Qt::CheckStateRole, QVariant());
}

} // namespace

void EditableList::applyFlags(int row, int column)
{
    QTableWidgetItem* cell = item(row, column);
    if (!cell)
        return;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (effectiveCellType(row, column)) {
    case Type::Editable:
        flags |= Qt::ItemIsEditable;
        clearCheck(cell);
        break;
    case Type::CheckBox:
        flags |= Qt::ItemIsUserCheckable;
        if (!cell->data(Qt::CheckStateRole).isValid())
            cell->setCheckState(Qt::Unchecked);
        break;
    default:
        clearCheck(cell);
        break;
    }
    cell->setFlags(flags);
}

void EditableList::fillRow(int row, const QStringList& cells)
{
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* cell = ensureItem(row, c);
        if (c < cells.size())
            cell->setText(cells.at(c));
    }
}

void EditableList::setColumnCount(int columns)
{
    commitPendingEdit();
    const int old = columnCount();
    QTableWidget::setColumnCount(qMax(0, columns));
    for (int r = 0; r < rowCount(); ++r)
        for (int c = old; c < columnCount(); ++c)
            ensureItem(r, c);
    applyColumnWidths();
}

int EditableList::AddRow(const QStringList& cells)
{
    const int row = rowCount();
    InsertRow(row, cells);
    return row;
}

void EditableList::InsertRow(int row, const QStringList& cells)
{
    const int at = qBound(0, row, rowCount());
    insertRow(at);
    fillRow(at, cells);
}

void EditableList::RemoveRow(int row)
{
    commitPendingEdit();
    // The commit's handler may have changed the rows.
    if (row >= 0 && row < rowCount())
        removeRow(row);
}

void EditableList::setListCount(int count)
{
    commitPendingEdit();
    const int old = rowCount();
    ++firstColumnGeneration_;
    setRowCount(qMax(0, count));
    if (rowCount() <= old)
        return;
    {
        // The new rows' empty cells need no notice each: one repaint follows.
        const QSignalBlocker quiet(model());
        for (int r = old; r < rowCount(); ++r)
            fillRow(r, {});
    }
    viewport()->update();
}

void EditableList::DeleteAllRows()
{
    commitPendingEdit();
    setRowCount(0);
}

QString EditableList::Cell(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    return cell ? cell->text() : QString();
}

void EditableList::setCell(int row, int column, const QString& text)
{
    if (QTableWidgetItem* cell = ensureItem(row, column)) {
        // Counted here too: a writer may have silenced the list's notices.
        if (column == 0)
            ++firstColumnGeneration_;
        cell->setText(text);
    }
}

void EditableList::showColumnFrom(int column, const std::vector<int32_t>& keys, const std::shared_ptr<const CellSource>& source)
{
    const int rows = rowCount();
    if (rows <= 0 || column < 0 || column >= columnCount() || !source || keys.size() < static_cast<std::size_t>(rows))
        return;
    const bool stillBound = bound_.column == column && bound_.generation == firstColumnGeneration_
        && bound_.released == boundCellsReleased_ && bound_.rows == rows && bound_.source == source.get()
        && std::equal(keys.begin(), keys.begin() + rows, bound_.keys.begin(), bound_.keys.end());
    QAbstractItemModel* cells = model();
    if (!stillBound) {
        // One notice for the column instead of one per cell.
        const bool wasBlocked = cells->blockSignals(true);
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem* item = ensureItem(row, column);
            if (auto* cell = dynamic_cast<ListCell*>(item))
                cell->bind(source, keys[static_cast<std::size_t>(row)]);
            else if (item)
                item->setText(source->cellText(keys[static_cast<std::size_t>(row)]));
        }
        cells->blockSignals(wasBlocked);
        bound_ = BoundColumn{column, firstColumnGeneration_, boundCellsReleased_, rows, source.get(),
            std::vector<int32_t>(keys.begin(), keys.begin() + rows)};
    }
    if (cells->signalsBlocked())
        return;
    // The rows in sight are told, one cell each: a notice of a range would have the
    // view repaint all it shows, and the rows out of sight read their texts afresh
    // when they come into it.
    int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    if (first < 0)
        first = 0;
    if (last < 0 || last >= rows)
        last = rows - 1;
    for (int row = first; row <= last; ++row) {
        const QModelIndex cell = cells->index(row, column);
        emit cells->dataChanged(cell, cell);
    }
}

int EditableList::ListIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void EditableList::setListIndex(int row)
{
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

bool EditableList::HasHeading() const
{
    return !horizontalHeader()->isHidden();
}

void EditableList::setHasHeading(bool shown)
{
    horizontalHeader()->setVisible(shown);
}

QString EditableList::Heading(int column) const
{
    const QTableWidgetItem* heading = horizontalHeaderItem(column);
    return heading ? heading->text() : QString();
}

void EditableList::setHeading(int column, const QString& text)
{
    if (column < 0 || column >= columnCount())
        return;
    QTableWidgetItem* heading = horizontalHeaderItem(column);
    if (!heading) {
        heading = new QTableWidgetItem();
        setHorizontalHeaderItem(column, heading);
    }
    heading->setText(text);
    heading->setToolTip(text);
}

void EditableList::setHeadings(const QStringList& headings)
{
    if (columnCount() != headings.size())
        setColumnCount(static_cast<int>(headings.size()));
    for (int c = 0; c < headings.size(); ++c)
        setHeading(c, headings.at(c));
}

EditableList::Type EditableList::ColumnType(int column) const
{
    return infoOf(column).type;
}

void EditableList::setColumnType(int column, Type type)
{
    if (column < 0)
        return;
    info(column).type = type == Type::Default ? Type::Normal : type;
    for (int r = 0; r < rowCount(); ++r)
        applyFlags(r, column);
}

EditableList::Type EditableList::CellType(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    return cell ? static_cast<Type>(cell->data(CellTypeRole).toInt()) : Type::Default;
}

void EditableList::setCellType(int row, int column, Type type)
{
    if (QTableWidgetItem* cell = ensureItem(row, column)) {
        cell->setData(CellTypeRole, static_cast<int>(type));
        applyFlags(row, column);
    }
}

EditableList::Type EditableList::effectiveCellType(int row, int column) const
{
    const Type own = CellType(row, column);
    return own == Type::Default ? ColumnType(column) : own;
}

bool EditableList::CellCheck(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    return cell && cell->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void EditableList::setCellCheck(int row, int column, bool checked)
{
    if (QTableWidgetItem* cell = ensureItem(row, column))
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool EditableList::CellBold(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    return cell && cell->font().bold();
}

void EditableList::setCellBold(int row, int column, bool bold)
{
    if (QTableWidgetItem* cell = ensureItem(row, column)) {
        QFont font = cell->font();
        font.setBold(bold);
        cell->setFont(font);
    }
}

bool EditableList::CellItalic(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    return cell && cell->font().italic();
}

void EditableList::setCellItalic(int row, int column, bool italic)
{
    if (QTableWidgetItem* cell = ensureItem(row, column)) {
        QFont font = cell->font();
        font.setItalic(italic);
        cell->setFont(font);
    }
}

QColor EditableList::CellTextColor(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    const QVariant value = cell ? cell->data(Qt::ForegroundRole) : QVariant();
    return value.isValid() ? value.value<QBrush>().color() : QColor();
}

void EditableList::setCellTextColor(int row, int column, const QColor& color)
{
    if (QTableWidgetItem* cell = ensureItem(row, column))
        cell->setData(Qt::ForegroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

void EditableList::setRowBold(int row, bool bold)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellBold(row, c, bold);
}

void EditableList::setRowItalic(int row, bool italic)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellItalic(row, c, italic);
}

void EditableList::setRowTextColor(int row, const QColor& color)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellTextColor(row, c, color);
}

QVariant EditableList::RowTag(int row) const
{
    const QTableWidgetItem* cell = cellItem(row, 0);
    return cell ? cell->data(RowTagRole) : QVariant();
}

void EditableList::setRowTag(int row, const QVariant& tag)
{
    if (QTableWidgetItem* cell = ensureItem(row, 0))
        cell->setData(RowTagRole, tag);
}

QVariant EditableList::CellTag(int row, int column) const
{
    const QTableWidgetItem* cell = cellItem(row, column);
    return cell ? cell->data(CellTagRole) : QVariant();
}

void EditableList::setCellTag(int row, int column, const QVariant& tag)
{
    if (QTableWidgetItem* cell = ensureItem(row, column))
        cell->setData(CellTagRole, tag);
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
