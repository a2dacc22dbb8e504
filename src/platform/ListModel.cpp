/*
 * Holds the cells of a table and answers a Qt view's questions about them, with storage that grows
 * only for what was set. A cell's text comes either from the row's own list or, while its bit in
 * the row's mask is set, from the column's source, asked with the row's single key on each read.
 * Writing a text, binding another key or changing the source must first settle the cells still
 * bound, so that they go on showing what they showed. Styles, checks and tags sit in a side
 * record, and a missing record reads as defaults. Setters store first and tell the view
 * afterwards.
 */
#include "platform/ListModel.h"

#include "platform/ListCell.h"

#include <QBrush>

#include <algorithm>
#include <iterator>
#include <utility>

namespace veltrano {

namespace {
constexpr int normalType = 1;
constexpr int checkBoxType = 2;
constexpr int editableType = 3;

bool isText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}
} // namespace

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

ListModel::~ListModel() = default;

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows();
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

bool ListModel::contains(int row, int column) const
{
    return row >= 0 && column >= 0 && row < rows() && column < columns_;
}

// The width test comes first because shifting a 32-bit value by 32 or more is undefined. A
// negative column is not tested here, so callers check it beforehand.
bool ListModel::isBound(const Row& row, int column) const
{
    return column < maxBoundColumns && (row.bound & (1u << column)) != 0;
}

QString ListModel::shownText(const Row& row, int column) const
{
    if (isBound(row, column)) {
        // The entry exists whenever the bit is set: useSource grows sources_ before bindCell sets
        // a bit, and setColumns cuts bits and sources together.
        const auto& source = sources_[static_cast<std::size_t>(column)];
        return source ? source->cellText(row.key) : QString();
    }
    // The list may be shorter than the table is wide, and columns past its end read as empty.
    return column >= 0 && column < row.texts.size() ? row.texts.at(column) : QString();
}

// Null means either a cell outside the table or one with nothing set, so the getters need one test
// to fall back to their defaults. Reading through here allocates nothing, unlike extrasFor.
const ListModel::CellExtras* ListModel::extrasOf(int row, int column) const
{
    if (!contains(row, column))
        return nullptr;
    const RowExtras* extras = rows_[static_cast<std::size_t>(row)].extras.get();
    if (!extras || static_cast<std::size_t>(column) >= extras->cells.size())
        return nullptr;
    return &extras->cells[static_cast<std::size_t>(column)];
}

// Creates what is missing, so the row and column must already be known to lie in the table. The
// reference holds only until the row's cells grow or the rows change.
ListModel::CellExtras& ListModel::extrasFor(int row, int column)
{
    std::unique_ptr<RowExtras>& extras = rows_[static_cast<std::size_t>(row)].extras;
    if (!extras)
        extras = std::make_unique<RowExtras>();
    // Records run from column 0 without gaps: setting something in column 5 of a bare row makes
    // six of them.
    if (static_cast<std::size_t>(column) >= extras->cells.size())
        extras->cells.resize(static_cast<std::size_t>(column) + 1);
    return extras->cells[static_cast<std::size_t>(column)];
}

// No roles are named in the signal, so a view takes text, check, font and colour all as changed.
void ListModel::changed(int row, int column)
{
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const int row = index.row();
    const int column = index.column();
    if (isText(role))
        return text(row, column);
    const CellExtras* extras = extrasOf(row, column);
    switch (role) {
    case Qt::CheckStateRole:
        // A stored check is answered whatever the cell's type; the type setters are what clear it
        // when a cell stops being a check box.
        if (extras && extras->check >= 0)
            return static_cast<int>(extras->check);
        // A check box nobody has set yet still reads as unchecked, so that the view draws a box.
        // An invalid value would mean no box.
        if (effectiveType(row, column) == checkBoxType)
            return static_cast<int>(Qt::Unchecked);
        return {};
    case Qt::FontRole:
        return extras && extras->hasFont ? QVariant(extras->font) : QVariant();
    case Qt::ForegroundRole:
        return extras && extras->color.isValid() ? QVariant(QBrush(extras->color)) : QVariant();
    default:
        return {};
    }
}

// Returns true for an accepted role even when the value was already there; the view is told only
// of a real change.
bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return false;
    if (isText(role)) {
        setText(index.row(), index.column(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        CellExtras& extras = extrasFor(index.row(), index.column());
        // An invalid value stores -1, which takes the check away instead of unchecking it.
        const auto check = static_cast<int8_t>(value.isValid() ? value.toInt() : -1);
        if (extras.check != check) {
            extras.check = check;
            changed(index.row(), index.column());
        }
        return true;
    }
    return false;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The editable and check box flags exclude each other, since a cell has one effective type,
    // its own before its column's.
    const int type = effectiveType(index.row(), index.column());
    if (type == editableType)
        flags |= Qt::ItemIsEditable;
    else if (type == checkBoxType)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columns_) {
        const auto c = static_cast<std::size_t>(section);
        // A heading set to an empty text differs from one never set: the first shows nothing, the
        // second shows the column's number from 1, so column 0 shows 1.
        const bool set = c < headingSet_.size() && headingSet_[c];
        if (role == Qt::ToolTipRole)
            return set ? QVariant(headings_[c]) : QVariant();
        if (isText(role))
            return set ? QVariant(headings_[c]) : QVariant(section + 1);
        return {};
    }
    if (orientation == Qt::Vertical && section >= 0 && section < rows() && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

// Growing touches no row, because short lists already read as empty. Shrinking cuts texts, bits,
// extras, sources and headings, so that columns added later start blank. columnTypes_ is not cut:
// a column that comes back has the type it had.
void ListModel::setColumns(int columns)
{
    columns = std::max(0, columns);
    if (columns > columns_) {
        beginInsertColumns(QModelIndex(), columns_, columns - 1);
        columns_ = columns;
        endInsertColumns();
        return;
    }
    if (columns == columns_)
        return;
    beginRemoveColumns(QModelIndex(), columns, columns_ - 1);
    columns_ = columns;
    const auto kept = static_cast<std::size_t>(columns);
    // Keeping 3 columns gives (1 << 3) - 1 = 7, the bits of columns 0 to 2. From 32 columns on
    // every bit stays, and the shift, which would be undefined there, is not made.
    const uint32_t keptBits = columns >= maxBoundColumns ? ~0u : (1u << columns) - 1;
    for (Row& row : rows_) {
        if (row.texts.size() > columns)
            row.texts.resize(columns);
        row.bound &= keptBits;
        if (row.extras && row.extras->cells.size() > kept)
            row.extras->cells.resize(kept);
    }
    if (sources_.size() > kept)
        sources_.resize(kept);
    if (headings_.size() > kept) {
        headings_.resize(kept);
        headingSet_.resize(kept);
    }
    endRemoveColumns();
}

void ListModel::insertRowsAt(int row, int count, const QStringList& cells)
{
    if (count <= 0)
        return;
    // A position outside the table is pulled to its nearest end: -1 inserts before the first row,
    // a too large one appends.
    const int at = std::clamp(row, 0, rows());
    beginInsertRows(QModelIndex(), at, at + count - 1);
    std::vector<Row> fresh(static_cast<std::size_t>(count));
    // A row owns its extras through a unique_ptr and cannot be copied, hence the move iterators.
    rows_.insert(rows_.begin() + at, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    Row& first = rows_[static_cast<std::size_t>(at)];
    const int given = std::min(static_cast<int>(cells.size()), columns_);
    // Texts past the last column and empty ones at the end are not stored. With 3 columns, the
    // cells "a", "", "", "d" give 3, then shrink to 1, and only "a" is kept.
    int last = given;
    while (last > 0 && cells.at(last - 1).isEmpty())
        --last;
    first.texts = cells.mid(0, last);
    endInsertRows();
}

void ListModel::appendRows(std::vector<QStringList> rows)
{
    if (rows.empty())
        return;
    // The parameter hides the method of the same name, hence this->.
    const int at = this->rows();
    beginInsertRows(QModelIndex(), at, at + static_cast<int>(rows.size()) - 1);
    rows_.reserve(rows_.size() + rows.size());
    // Each row's list of texts is moved in whole: many rows cost no allocation and no count
    // of references each.
    for (QStringList& cells : rows) {
        Row& row = rows_.emplace_back();
        int last = std::min(static_cast<int>(cells.size()), columns_);
        while (last > 0 && cells.at(last - 1).isEmpty())
            --last;
        row.texts = std::move(cells);
        // Only ever shortens the list, as last is at most its size.
        row.texts.resize(last);
    }
    endInsertRows();
}

void ListModel::removeRowAt(int row)
{
    if (row < 0 || row >= rows())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

// New rows are blank and go at the end, and surplus rows leave from the end: going from 5 rows to
// 2 removes rows 2 to 4. A negative count empties the table.
void ListModel::setRows(int count)
{
    count = std::max(0, count);
    if (count > rows()) {
        beginInsertRows(QModelIndex(), rows(), count - 1);
        rows_.resize(static_cast<std::size_t>(count));
        endInsertRows();
    } else if (count < rows()) {
        beginRemoveRows(QModelIndex(), count, rows() - 1);
        rows_.erase(rows_.begin() + count, rows_.end());
        rows_.shrink_to_fit();
        endRemoveRows();
    }
}

QString ListModel::text(int row, int column) const
{
    if (!contains(row, column))
        return {};
    return shownText(rows_[static_cast<std::size_t>(row)], column);
}

// Leaves the bound mask alone. The caller clears the cell's bit, or the source's text would go on
// hiding this one.
void ListModel::writeText(Row& row, int column, const QString& text)
{
    if (row.texts.size() <= column)
        row.texts.resize(column + 1);
    row.texts[column] = text;
}

// Empties the cell, then trims the empty tail: dropping column 2 of "a", "", "b" leaves just "a".
void ListModel::dropText(Row& row, int column)
{
    if (column >= 0 && column < row.texts.size())
        row.texts[column] = QString();
    while (!row.texts.isEmpty() && row.texts.constLast().isEmpty())
        row.texts.removeLast();
    // Removing elements can leave the list's buffer allocated; a fresh list lets go of it.
    if (row.texts.isEmpty())
        row.texts = QStringList();
}

void ListModel::setText(int row, int column, const QString& text)
{
    if (!contains(row, column))
        return;
    Row& r = rows_[static_cast<std::size_t>(row)];
    const bool wasBound = isBound(r, column);
    // The text a cell shows already changes nothing: a bound cell stays bound.
    if (shownText(r, column) == text)
        return;
    // Only this cell's bit goes. The key stays, as other cells of the row may still be shown by
    // it.
    if (wasBound)
        r.bound &= ~(1u << column);
    if (text.isEmpty())
        dropText(r, column);
    else
        writeText(r, column, text);
    changed(row, column);
}

void ListModel::holdText(int row, int column)
{
    if (!contains(row, column))
        return;
    Row& r = rows_[static_cast<std::size_t>(row)];
    if (!isBound(r, column))
        return;
    // Read before the bit is cleared, since afterwards shownText would look in the row's own list.
    // An empty text needs no writing: bindCell dropped the cell's own text when it bound it. The
    // cell looks the same, so the view is not told.
    const QString text = shownText(r, column);
    r.bound &= ~(1u << column);
    if (!text.isEmpty()) {
        writeText(r, column, text);
    }
}

// Must run while row.key is still the old key, because the texts are fetched with it.
void ListModel::releaseBound(Row& row)
{
    const uint32_t bound = row.bound;
    row.bound = 0;
    for (int c = 0; c < std::min(columns_, maxBoundColumns); ++c) {
        if ((bound & (1u << c)) == 0)
            continue;
        const auto& source = sources_[static_cast<std::size_t>(c)];
        const QString text = source ? source->cellText(row.key) : QString();
        if (!text.isEmpty()) {
            writeText(row, c, text);
        }
    }
}

void ListModel::bindColumn(int column, const std::vector<int32_t>& keys, const std::shared_ptr<const CellSource>& source)
{
    if (column < 0 || column >= columns_ || !source)
        return;
    // Surplus keys are ignored, and rows beyond the last key are not bound here.
    const int count = std::min(rows(), static_cast<int>(keys.size()));
    if (column >= maxBoundColumns) {
        // Past the columns a row can mark: the texts are written now.
        for (int row = 0; row < count; ++row) {
            Row& r = rows_[static_cast<std::size_t>(row)];
            const QString text = source->cellText(keys[static_cast<std::size_t>(row)]);
            if (!text.isEmpty()) {
                writeText(r, column, text);
            } else {
                dropText(r, column);
            }
        }
        return;
    }
    // Only rows without a new key need their old texts held; the rows before count are about to be
    // shown from the new source anyway. With 5 rows and 3 keys, rows 3 and 4 keep what another
    // source showed, or stay bound if the source is the same one.
    useSource(column, source, count, rows());
    // Bound again after a recomputation, every cell already shows its key: one pass over
    // the rows finds that, without a call per cell.
    const uint32_t bit = 1u << column;
    for (int row = 0; row < count; ++row) {
        const Row& r = rows_[static_cast<std::size_t>(row)];
        const int32_t key = keys[static_cast<std::size_t>(row)];
        if ((r.bound & bit) == 0 || r.key != key)
            bindCell(row, column, key, source);
    }
}

// Sources are compared by pointer. The old one must stay in place until the loop has read the
// texts from it, so the assignment comes last.
void ListModel::useSource(int column, const std::shared_ptr<const CellSource>& source, int from, int to)
{
    if (sources_.size() <= static_cast<std::size_t>(column))
        sources_.resize(static_cast<std::size_t>(column) + 1);
    auto& held = sources_[static_cast<std::size_t>(column)];
    if (held == source)
        return;
    // The column's bound cells in rows from..to-1 keep what they showed.
    for (int row = from; row < to; ++row) {
        Row& r = rows_[static_cast<std::size_t>(row)];
        if (!isBound(r, column))
            continue;
        const QString text = held ? held->cellText(r.key) : QString();
        r.bound &= ~(1u << column);
        if (!text.isEmpty()) {
            writeText(r, column, text);
        }
    }
    held = source;
}

// Leaves the cell with its bit set and no text of its own, which holdText and useSource rely on
// when they skip empty texts. Returns false, with nothing changed, for a cell that cannot be
// bound.
bool ListModel::bindCell(int row, int column, int32_t key, const std::shared_ptr<const CellSource>& source)
{
    if (!contains(row, column) || column >= maxBoundColumns || !source)
        return false;
    useSource(column, source, 0, rows());
    Row& r = rows_[static_cast<std::size_t>(row)];
    const uint32_t bit = 1u << column;
    if (r.bound & bit) {
        if (r.key == key)
            return true;
        // Clearing this bit first keeps releaseBound from fetching a text that is about to be
        // replaced.
        r.bound &= ~bit;
    }
    // A row shows one key: cells bound with another keep their texts as their own.
    if (r.bound != 0 && r.key != key)
        releaseBound(r);
    r.key = key;
    r.bound |= bit;
    dropText(r, column);
    return true;
}

// On false the caller's key is left untouched.
bool ListModel::boundKey(int row, int column, int32_t& key) const
{
    if (!contains(row, column))
        return false;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (!isBound(r, column))
        return false;
    key = r.key;
    return true;
}

// The source stays the column's even after its last bound cell has taken a text of its own. Null
// means the column never had one.
std::shared_ptr<const CellSource> ListModel::source(int column) const
{
    if (column < 0 || column >= columns_ || static_cast<std::size_t>(column) >= sources_.size())
        return nullptr;
    return sources_[static_cast<std::size_t>(column)];
}

// Empty for a heading never set, where headerData would show the column's number.
QString ListModel::heading(int column) const
{
    const auto c = static_cast<std::size_t>(column);
    return column >= 0 && column < columns_ && c < headings_.size() ? headings_[c] : QString();
}

void ListModel::setHeading(int column, const QString& text)
{
    if (column < 0 || column >= columns_)
        return;
    const auto c = static_cast<std::size_t>(column);
    if (headings_.size() <= c) {
        headings_.resize(c + 1);
        headingSet_.resize(c + 1, false);
    }
    // The first heading counts as a change even if empty, since it replaces the number shown until
    // then.
    if (headingSet_[c] && headings_[c] == text)
        return;
    headings_[c] = text;
    headingSet_[c] = true;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int ListModel::columnType(int column) const
{
    const auto c = static_cast<std::size_t>(column);
    return column >= 0 && c < columnTypes_.size() ? columnTypes_[c] : normalType;
}

void ListModel::setColumnType(int column, int type)
{
    if (column < 0)
        return;
    const auto c = static_cast<std::size_t>(column);
    // A column beyond the present count is accepted, and its type waits for the column to be
    // added. Gaps below it are filled with the normal type.
    if (columnTypes_.size() <= c)
        columnTypes_.resize(c + 1, normalType);
    columnTypes_[c] = static_cast<uint8_t>(type == 0 ? normalType : type);
    // A cell that stops being a check box loses its check.
    for (int row = 0; row < rows(); ++row) {
        const CellExtras* extras = extrasOf(row, column);
        // The new column type is already stored, so effectiveType gives the new answer. A cell
        // whose own type is check box keeps its check.
        if (extras && extras->check >= 0 && effectiveType(row, column) != checkBoxType)
            extrasFor(row, column).check = -1;
    }
    if (column < columns_ && rows() > 0)
        emit dataChanged(index(0, column), index(rows() - 1, column));
}

int ListModel::cellType(int row, int column) const
{
    const CellExtras* extras = extrasOf(row, column);
    return extras ? extras->type : 0;
}

void ListModel::setCellType(int row, int column, int type)
{
    if (!contains(row, column))
        return;
    CellExtras& extras = extrasFor(row, column);
    // Stored before effectiveType is asked, which reads this same record. Type 0 hands the cell
    // back to its column's type.
    extras.type = static_cast<uint8_t>(type);
    if (effectiveType(row, column) != checkBoxType)
        extras.check = -1;
    changed(row, column);
}

int ListModel::effectiveType(int row, int column) const
{
    const int own = cellType(row, column);
    return own == 0 ? columnType(column) : own;
}

// False for a partial check as well as for a cell never checked.
bool ListModel::checked(int row, int column) const
{
    const CellExtras* extras = extrasOf(row, column);
    return extras && extras->check == Qt::Checked;
}

void ListModel::setChecked(int row, int column, bool checked)
{
    // Goes through setData, so storing the check and telling the view happen in one place.
    if (contains(row, column))
        setData(index(row, column), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool ListModel::hasFont(int row, int column) const
{
    const CellExtras* extras = extrasOf(row, column);
    return extras && extras->hasFont;
}

QFont ListModel::font(int row, int column) const
{
    const CellExtras* extras = extrasOf(row, column);
    return extras && extras->hasFont ? extras->font : QFont();
}

void ListModel::setFont(int row, int column, const QFont& font)
{
    if (!contains(row, column))
        return;
    CellExtras& extras = extrasFor(row, column);
    // Font equality compares the attributes but not which of them were set explicitly. Fonts that
    // compare equal can still combine differently with a view's font, so the masks are compared
    // too.
    if (extras.hasFont && extras.font == font && extras.font.resolveMask() == font.resolveMask())
        return;
    extras.font = font;
    extras.hasFont = true;
    changed(row, column);
}

QColor ListModel::textColor(int row, int column) const
{
    const CellExtras* extras = extrasOf(row, column);
    return extras ? extras->color : QColor();
}

void ListModel::setTextColor(int row, int column, const QColor& color)
{
    if (!contains(row, column))
        return;
    // Looked up without creating a record, so clearing the colour of a cell that has none
    // allocates nothing. An invalid colour takes the cell's own away.
    const CellExtras* held = extrasOf(row, column);
    if ((held ? held->color : QColor()) == color)
        return;
    extrasFor(row, column).color = color;
    changed(row, column);
}

QVariant ListModel::rowTag(int row) const
{
    if (!contains(row, 0))
        return {};
    const RowExtras* extras = rows_[static_cast<std::size_t>(row)].extras.get();
    return extras ? extras->tag : QVariant();
}

// The view is not told, because data answers no role with a tag.
void ListModel::setRowTag(int row, const QVariant& tag)
{
    if (!contains(row, 0))
        return;
    std::unique_ptr<RowExtras>& extras = rows_[static_cast<std::size_t>(row)].extras;
    if (!extras)
        extras = std::make_unique<RowExtras>();
    extras->tag = tag;
}

QVariant ListModel::cellTag(int row, int column) const
{
    const CellExtras* extras = extrasOf(row, column);
    return extras ? extras->tag : QVariant();
}

void ListModel::setCellTag(int row, int column, const QVariant& tag)
{
    if (contains(row, column))
        extrasFor(row, column).tag = tag;
}

// The order must name each row exactly once; only its length is checked. Order 2, 0, 1 turns rows
// A, B, C into C, A, B. Whole records move, so keys, bound bits, styles and tags travel with their
// rows, while a view's selection and persistent indexes stay at their row numbers.
void ListModel::reorder(const std::vector<int>& order)
{
    if (order.size() != rows_.size() || rows_.empty())
        return;
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    for (const int from : order)
        sorted.push_back(std::move(rows_[static_cast<std::size_t>(from)]));
    rows_.swap(sorted);
    if (columns_ > 0)
        emit dataChanged(index(0, 0), index(rows() - 1, columns_ - 1));
}

} // namespace veltrano
