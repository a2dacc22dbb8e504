// The program's list box: a table of text cells with in-place editing and owner events,
// a view over its own compact table of cells (ListModel).
#pragma once

#include "platform/ListKey.h"

#include <QColor>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace veltrano {

class CellSource;

class ListDelegate;
class ListModel;

// Rows and columns count from 0. Cell writes by code (setCell, setCellCheck, AddRow,
// ...) never raise an event.
//
// Editing. A single click on an editable cell, or EditCell, opens an editor on it with
// its whole text selected and raises CellGotFocus. The edit session ends on Return or
// Enter, on Tab or Shift-Tab that CellKeyDown did not consume, when the editor loses the
// keyboard focus, when another cell is clicked or opened, and on commitPendingEdit(),
// RemoveRow, DeleteAllRows, setColumnCount and sorting, all of which commit it first.
// Escape ends it without committing. Up, Down, Page Up and Page Down that CellKeyDown
// did not consume stay with the editor: the edit never moves to another row by itself.
//
// Events run on the owner while the list's window closes (an edit is committed, the
// focus leaves): close or hide a window before deleting it, or connect the events to
// a receiver that goes before the window's widgets (a member of the window).
//
// Commit rule: CellLostFocus is raised once at the end of a session whose text the user
// typed into (keys, a paste or a cut; also when it ends as the text it started with, which
// may be a number the list rounded), after the text is in the cell; a session the user typed
// nothing into, or took all typing back from with Undo (or one ended by Escape), raises
// nothing and writes nothing.
class EditableList : public QTableView {
    Q_OBJECT

public:
    enum class Type { Default = 0, Normal = 1, CheckBox = 2, Editable = 3 };
    enum class Alignment { Default = 0, Left = 1, Center = 2, Right = 3, Decimal = 4 };
    enum class SortDirection { None = 0, Ascending = 1, Descending = -1 };

    explicit EditableList(QWidget* parent = nullptr);
    ~EditableList() override;

    // Hooks that return a value; true means handled (the list does nothing more).
    // They hold their owner: an owner that goes before the list calls clearHandlers.
    std::function<bool(int row, int column, int x, int y)> CellClick; // x, y in the cell
    std::function<bool(int row, int column, const ListKey& key)> CellKeyDown;
    // Paint a cell's background; the painter's origin is the cell's top left, clipped to
    // `size`. True: the list draws no background or selection of its own under the text.
    std::function<bool(QPainter& g, int row, int column, const QSize& size)> CellBackgroundPaint;
    // Owner's comparison for sorting; true means `result` (-1, 0, 1) holds the answer.
    std::function<bool(int row1, int row2, int column, int& result)> CompareRows;
    // The owner's numbers of a column's rows, all at once (numbers[row]), for an owner whose
    // comparison compares such numbers: true when it gave them, and the rows are then sorted
    // by them (a NaN as 0) without CompareRows being asked row by row.
    std::function<bool(int column, std::vector<double>& numbers)> sortNumbers;
    std::function<bool(const ListKey& key)> KeyDown; // list focused, no cell edited
    // Drops every hook above, and NumberDigits.
    void clearHandlers();

    // Rows and cells.
    int ListCount() const;
    // Goes up whenever rows are added, removed or reordered or a cell of the first
    // column is written, through this list or through its model's own functions
    // while the model's notices are on: what a reader took from the first column
    // holds while it stays.
    quint64 firstColumnGeneration() const { return firstColumnGeneration_; }
    int ColumnCount() const;
    void setColumnCount(int columns);
    int AddRow(const QStringList& cells = {});           // returns the new row
    void AddRows(std::vector<QStringList> rows);  // one row a list, the view told once
    void InsertRow(int row, const QStringList& cells = {});
    void RemoveRow(int row);
    void DeleteAllRows();
    // Removes the rows from `count` on, or appends empty rows up to `count`, at once.
    void setListCount(int count);
    QString Cell(int row, int column) const;             // "" outside the list
    // Writing the text a cell shows changes nothing (a bound cell stays bound).
    void setCell(int row, int column, const QString& text);
    // Binds the column's cell of every row to the source with that row's key
    // (keys[row]): each cell then shows the source's text of its key whenever it
    // is read, holding no text of its own, and the view is told once for the rows
    // it shows. A bound cell travels with its row and stays bound until a text is
    // written to it (setCell, or the user's edit); binding the same column to the
    // same source and keys again then only tells the view that the texts changed.
    // A row shows one key: its cells bound with another key keep the texts they
    // showed as their own.
    void showColumnFrom(int column, const std::vector<int32_t>& keys, const std::shared_ptr<const CellSource>& source);
    // Binds one cell to the source with that key and tells the view. A column shows
    // one source: its cells bound to another keep the texts they showed as their own.
    void showCellFrom(int row, int column, int32_t key, const std::shared_ptr<const CellSource>& source);
    // A bound cell keeps the text it shows now as its own: it follows its source no more.
    void holdCellText(int row, int column);
    // The key a bound cell shows; false for a cell with a text of its own.
    bool CellKey(int row, int column, int32_t& key) const;
    // The source the column was last bound to; null for none.
    std::shared_ptr<const CellSource> columnSource(int column) const;
    int ListIndex() const;                               // selected row, -1 for none
    void setListIndex(int row);                          // -1 clears the selection

    // Headings.
    bool HasHeading() const;
    void setHasHeading(bool shown);
    QString Heading(int column) const;
    void setHeading(int column, const QString& text);
    void setHeadings(const QStringList& headings);       // also sets the column count

    // Cell types: a cell's own type, when not Default, overrides its column's.
    Type ColumnType(int column) const;
    void setColumnType(int column, Type type);
    Type CellType(int row, int column) const;            // the cell's own setting
    void setCellType(int row, int column, Type type);
    Type effectiveCellType(int row, int column) const;   // what the cell is
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);

    // Cell styles; the row setter applies to every cell of the row.
    bool CellBold(int row, int column) const;
    void setCellBold(int row, int column, bool bold);
    bool CellItalic(int row, int column) const;
    void setCellItalic(int row, int column, bool italic);
    QColor CellTextColor(int row, int column) const;     // invalid: the default colour
    void setCellTextColor(int row, int column, const QColor& color);
    void setRowItalic(int row, bool italic);

    // Tags travel with their row (sorting, inserting and removing rows).
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);

    // Column widths: the width text (see resolveColumnWidths), re-applied whenever the
    // list is resized; "" gives every column an equal share. A width of 0 hides the column.
    QString ColumnWidths() const { return widths_; }
    void setColumnWidths(const QString& widths);
    std::vector<int> currentColumnWidths() const;         // pixels on screen now, 0 when hidden

    // Alignment. Decimal: the text's "." (or its end, when it has none) stands at the
    // cell's right edge plus the offset (negative: to the left of the right edge).
    Alignment ColumnAlignment(int column) const;
    void setColumnAlignment(int column, Alignment alignment);
    int ColumnAlignmentOffset(int column) const;
    void setColumnAlignmentOffset(int column, int offset);
    // Whether a column's cells are numbers: one too wide for its cell is cut to fewer digits of
    // the same magnitude, on screen and in print, instead of elided (decimal-aligned columns
    // always are).
    bool ColumnHoldsNumbers(int column) const;
    void setColumnHoldsNumbers(int column, bool numbers);
    // The significant digits the owner writes its numbers with (read when a cell is drawn or
    // printed): a number too wide for its cell shows no more of them in exponent form. None, or
    // 0: as many as each text shows.
    std::function<int32_t()> NumberDigits;
    int32_t numberDigits() const { return NumberDigits ? NumberDigits() : 0; }

    // Sorting. No write ever re-sorts. A click on a heading sorts only a column whose
    // direction is not None (the default): first by that direction, then alternating.
    SortDirection ColumnSortDirection(int column) const;
    void setColumnSortDirection(int column, SortDirection direction);
    int SortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int column) { sortedColumn_ = column; }
    // Marks the list sorted by a column in an order, without moving a row: for a writer
    // that has just written the rows in that order.
    void showSortedBy(int column, Qt::SortOrder order);
    void Sort(); // by SortedColumn in its direction (Ascending when None)

    // Editing.
    void EditCell(int row, int column);      // opens an editor; commits a pending edit first
    bool isEditing() const;
    int editRow() const;                     // -1 when not editing
    int editColumn() const;
    QLineEdit* activeEditor() const;         // the open editor, or nullptr
    void commitPendingEdit();                // ends an open edit as a commit (see above)

signals:
    // The events that return nothing: a connection ends with its receiver.
    void CellGotFocus(int row, int column);
    void CellLostFocus(int row, int column);  // see the commit rule
    void CellAction(int row, int column);     // check box toggled by the user
    void GotFocus();                          // focus entered the list or its editor
    void LostFocus();                         // focus left both
    void Change();                            // the selected row changed

private:
    friend class ListDelegate;

    ListModel* cells_ = nullptr;
    quint64 firstColumnGeneration_ = 0;
    std::vector<QMetaObject::Connection> counting_;

    struct ColumnInfo {
        Alignment alignment = Alignment::Default;
        int alignmentOffset = 0;
        bool numbers = false;
        SortDirection sort = SortDirection::None;
    };

    ColumnInfo& info(int column);
    ColumnInfo infoOf(int column) const;
    bool hasCell(int row, int column) const;
    void tellRowsInSight(int column);
    // Paints the rows in sight again once the digits numbers are written with have changed: a
    // number too wide for its cell is cut to fit at them, whatever its text.
    void repaintAtNewDigits();
    void applyColumnWidths();
    void sortClicked(int column);
    void showSortIndicator();

    // Editing internals (EditableListEditing.cpp).
    void finishEdit(bool commit);
    bool editorKeyPress(QKeyEvent* event);   // from the delegate; true = consumed
    void editorCheckToggled(const QModelIndex& index);
    void onFocusChanged(QWidget* old, QWidget* now);
    void onSelectionChanged();

    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void editorDestroyed(QObject* editor) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    ListDelegate* delegate_ = nullptr;
    std::vector<ColumnInfo> columns_;
    QString widths_;
    bool applyingWidths_ = false;
    bool widthsPending_ = false;
    int sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sorted_ = false;

    QPointer<QLineEdit> editor_;
    QPersistentModelIndex editIndex_;
    QString editOriginal_;
    bool finishing_ = false;
    bool hasFocus_ = false;
};

} // namespace veltrano
