// Painting and cell editors of the editable list (owner backgrounds, decimal alignment, keys).
#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

namespace veltrano {

class EditableList;

// Left x of `text` so that its "." (or its end, when it has none) stands at
// `cellRight` + `offset`; `cellRight` is the cell's exclusive right edge.
int decimalTextLeft(const QString& text, const QFontMetrics& metrics, int cellRight, int offset);

class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(EditableList* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    EditableList* list_;
};

} // namespace veltrano
