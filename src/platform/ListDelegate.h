// Painting and cell editors of the editable list (owner backgrounds, decimal alignment, keys).
#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

namespace veltrano {

class EditableList;

// Left x of `text` so that its "." (or its end, when it has none) stands at
// `cellRight` + `offset`; `cellRight` is the cell's exclusive right edge.
int decimalTextLeft(const QString& text, const QFontMetrics& metrics, int cellRight, int offset);

// What a decimal-aligned cell from `left` to `cellRight` (exclusive) shows of `text`: the whole text
// when it fits at its decimal place, else the text elided visibly ("...") at the cell's right
// edge, so that a number is never cut without a sign. `x` receives where it is drawn from.
QString decimalCellText(const QString& text, const QFontMetrics& metrics, int left, int cellRight, int offset, int& x);

class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(EditableList* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A decimal-aligned value too wide for its cell shows whole in a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    EditableList* list_;
};

} // namespace veltrano
