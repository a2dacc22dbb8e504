// Painting and cell editors of the editable list (owner backgrounds, decimal alignment, keys).
#pragma once

#include "platform/ListPlainCell.h"
#include "platform/ListTextWidths.h"

#include <QCache>
#include <QFont>
#include <QStyledItemDelegate>

#include <vector>

namespace veltrano {

class EditableList;

// Left x of `text` so that its "." (or its end, when it has none) stands at
// `cellRight` + `offset`; `cellRight` is the cell's exclusive right edge.
// The advances are those of `widths` (QFontMetrics::horizontalAdvance's, kept).
int decimalTextLeft(const QString& text, const ListTextWidths& widths, int cellRight, int offset);

// What a decimal-aligned cell from `left` to `cellRight` (exclusive) shows of `text`: the whole text
// when it fits at its decimal place, else a number cut to fit keeping its sign and exponent, or a
// mark that is no number (fitNumberText), at its decimal place when it fits there, else at the
// cell's right edge; text that is no number is elided visibly ("..."). `x` receives where it is
// drawn from.
// `digits`: the significant digits the number was written with (0: as many as the text shows).
QString decimalCellText(
    const QString& text, const ListTextWidths& widths, int left, int cellRight, int offset, int& x, int32_t digits = 0);

class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(EditableList* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Where a decimal-aligned column puts its "." (see decimalCellText): its offset from the cell's
    // right edge, or further in when the widest fraction of its cells (from the "." on) needs more
    // room, so that every fraction shows whole and clear of the next column, all on one line.
    int decimalOffset(int column) const;
    // What a decimal-aligned cell drawn in `rect` with `font` shows, and from which x (`x`).
    QString decimalCellShown(const QModelIndex& index, const QRect& rect, const QFont& font, int& x) const;

    // What a cell that is not decimal-aligned shows of its text (`option` initialised for it): in
    // a column of numbers, a number too wide for the room the style leaves it cut to fit
    // (fitNumberText); other text as it is, for the style to elide.
    QString cellShown(const QStyleOptionViewItem& option, int column) const;

    // The text the cell was last painted with (since the rows and columns last changed, or the
    // digits did: see paintedAtOtherDigits); null when it has not been painted since.
    const QString* paintedText(const QModelIndex& index) const;
    // Whether cells in sight were painted at other digits than the list writes numbers with now.
    bool paintedAtOtherDigits() const;
    // The advances of the cells' texts as measured and kept, per font.
    const ListFontWidths& textWidths() const { return widths_; }

    // A value cut to fit its cell shows whole in a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    // Room between a cell's text and the cell's right edge.
    int textMargin() const;
    // The widths of the texts of cells drawn in `font` on this list (valid until the next call).
    const ListTextWidths& widthsOf(const QFont& font) const;
    void forgetFractionWidths() { fractionWidths_.clear(); }

    EditableList* list_;
    // Per column, the advance of the widest fraction (-1: not measured since the cells changed).
    mutable std::vector<int> fractionWidths_;
    mutable QFont measuredFont_;
    ListFontWidths widths_;
    // The plain cells' texts as laid out for drawing lately.
    mutable PlainCellLayouts layouts_;
    // The text each cell was last painted with, by row and column, for the last kPainted cells
    // painted (a list scrolled through from end to end is not remembered whole).
    static constexpr int kPainted = 4096;
    mutable QCache<quint64, QString> painted_{kPainted};
    // The digits the remembered cells were painted at.
    mutable int32_t paintedDigits_ = 0;
    void rememberPainted(const QModelIndex& index, const QString& text) const;
};

} // namespace veltrano
