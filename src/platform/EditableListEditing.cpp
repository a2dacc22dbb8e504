// The editable list's edit sessions, keys, clicks and focus events.
#include "platform/EditableList.h"

#include "platform/ListDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace veltrano {

void EditableList::EditCell(int row, int column)
{
    commitPendingEdit();
    if (!hasCell(row, column) || effectiveCellType(row, column) != Type::Editable || isColumnHidden(column))
        return;
    const QModelIndex index = model()->index(row, column);
    selectionModel()->setCurrentIndex(index, selectionCommand(index));
    scrollTo(index);
    edit(index);
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
    if (!editor)
        return;
    editor_ = editor;
    editIndex_ = QPersistentModelIndex(index);
    editOriginal_ = Cell(row, column);
    editor->setText(editOriginal_);
    editor->selectAll();
    emit CellGotFocus(row, column);
}

bool EditableList::isEditing() const
{
    return editor_ && editIndex_.isValid();
}

int EditableList::editRow() const
{
    return isEditing() ? editIndex_.row() : -1;
}

int EditableList::editColumn() const
{
    return isEditing() ? editIndex_.column() : -1;
}

QLineEdit* EditableList::activeEditor() const
{
    return editor_.data();
}

void EditableList::commitPendingEdit()
{
    finishEdit(true);
}

void EditableList::finishEdit(bool commit)
{
    if (finishing_ || !editor_)
        return;
    finishing_ = true;
    QLineEdit* editor = editor_.data();
    const QPersistentModelIndex index = editIndex_;
    const QString text = editor->text();
    // Typed: the user changed the text (a key, a paste, a cut), even back to what the cell
    // showed, which may be a number rounded for the list; undone, it is as it was opened.
    const bool typed = editor->isModified() || text != editOriginal_;
    editor_.clear();
    editIndex_ = QPersistentModelIndex();
    editOriginal_.clear();

    const bool changed = commit && index.isValid() && typed;
    if (changed)
        model()->setData(index, text, Qt::EditRole);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    finishing_ = false;
    // Raised last, once the editor is gone, so that the handler may open another cell.
    if (changed && index.isValid())
        emit CellLostFocus(index.row(), index.column());
}

void EditableList::commitData(QWidget* editor)
{
    // Qt asks for a commit when the editor loses the focus or the current cell moves.
    if (editor && editor == editor_)
        finishEdit(true);
}

void EditableList::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == editor_)
        finishEdit(hint != QAbstractItemDelegate::RevertModelCache);
    // Any other editor was closed already by finishEdit.
}

void EditableList::editorDestroyed(QObject* editor)
{
    if (editor == editor_) {
        editor_.clear();
        editIndex_ = QPersistentModelIndex();
    }
    QTableView::editorDestroyed(editor);
}

bool EditableList::editorKeyPress(QKeyEvent* event)
{
    const int row = editRow();
    const int column = editColumn();
    ListKey key;
    if (listKeyFromEvent(*event, &key) && CellKeyDown && CellKeyDown(row, column, key))
        return true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        finishEdit(true);
        return true;
    case Qt::Key_Escape:
        finishEdit(false);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true; // the edit stays in its cell
    default:
        return false; // typed into the editor
    }
}

void EditableList::editorCheckToggled(const QModelIndex& index)
{
    emit CellAction(index.row(), index.column());
}

void EditableList::mousePressEvent(QMouseEvent* event)
{
    commitPendingEdit();
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const int row = index.row();
    const int column = index.column();
    const QRect cell = visualRect(index);
    const QPoint at = event->position().toPoint() - cell.topLeft();
    if (CellClick && CellClick(row, column, at.x(), at.y())) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // The handler or the selection change may have changed the rows.
    if (row < ListCount() && column < ColumnCount() && effectiveCellType(row, column) == Type::Editable)
        EditCell(row, column);
}

void EditableList::keyPressEvent(QKeyEvent* event)
{
    ListKey key;
    if (listKeyFromEvent(*event, &key) && KeyDown && KeyDown(key)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void EditableList::onFocusChanged(QWidget*, QWidget* now)
{
    const bool inside = now && (now == this || isAncestorOf(now));
    if (inside == hasFocus_)
        return;
    hasFocus_ = inside;
    if (inside)
        emit GotFocus();
    else
        emit LostFocus();
}

void EditableList::onSelectionChanged()
{
    emit Change();
}

} // namespace veltrano
