/*
 * Paints the cells of an EditableList and ties their editors to it. paint records a cell's text,
 * offers the background to the list's callback, then draws the cell; in a decimal column the cell
 * is drawn without its text, which follows at an x that lines up the points. Tooltips use the same
 * fitting code as painting, so one appears when the fitted text differs from the cell's own.
 * Fraction widths and painted texts are kept between calls and dropped on the model's signals. Key
 * presses in the active editor go to the list, which also does the committing.
 */
#include "platform/ListDelegate.h"

#include "platform/EditableList.h"
#include "platform/ListPlainCell.h"

#include "model/FormatSignificant.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QToolTip>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace veltrano {

int decimalTextLeft(const QString& text, const ListTextWidths& widths, int cellRight, int offset)
{
    // With `cellRight` 100, `offset` -20 and "12.5" whose "12" is 14 wide, x is 100 - 20 - 14 = 66
    // and the point stands at 80.
    const int dot = text.indexOf(QLatin1Char('.'));
    return cellRight + offset - widths.advance(dot < 0 ? text : text.left(dot));
}

QString decimalCellText(
    const QString& text, const ListTextWidths& widths, int left, int cellRight, int offset, int& x, int32_t digits)
{
    x = decimalTextLeft(text, widths, cellRight, offset);
    if (x >= left && x + widths.advance(text) <= cellRight)
        return text;
    // Margins can exceed a very narrow column, so the width is held at 0 or more.
    const int width = std::max(0, cellRight - left);
    // A number keeps its sign and exponent, losing mantissa digits, or shows a mark that is no
    // number; other text is elided visibly.
    const QString fitted = QString::fromStdString(fitNumberText(text.toStdString(),
        [&](const std::string& t) { return widths.advance(QString::fromStdString(t)) <= width; }, digits));
    // An unchanged result goes through elidedText, which leaves a text within `width` alone: a
    // number that fits the cell, though not at its decimal place, stays whole.
    const QString shown = fitted != text ? fitted : widths.metrics().elidedText(text, Qt::ElideRight, width);
    const int shownAdvance = widths.advance(shown);
    // Cutting can change what stands before the point, so x is worked out again. With `left` 0,
    // `cellRight` 60, an advance of 50 and x 20, the text would end at 70, so it moves to x 10.
    x = decimalTextLeft(shown, widths, cellRight, offset);
    if (x < left || x + shownAdvance > cellRight)
        x = cellRight - shownAdvance;
    return shown;
}

ListDelegate::ListDelegate(EditableList* list)
    : QStyledItemDelegate(list)
    , list_(list)
{
    // Any change of the cells may change the widest fraction of a column.
    QAbstractItemModel* model = list->model();
    // The painted texts stay here, so paintedText still tells what a cell showed before its data
    // changed.
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { forgetFractionWidths(); });
    // A change of the rows or columns moves the cells away from the texts painted.
    auto moved = [this] {
        forgetFractionWidths();
        painted_.clear();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, moved);
    connect(model, &QAbstractItemModel::rowsRemoved, this, moved);
    connect(model, &QAbstractItemModel::rowsMoved, this, moved);
    connect(model, &QAbstractItemModel::columnsInserted, this, moved);
    connect(model, &QAbstractItemModel::columnsRemoved, this, moved);
    connect(model, &QAbstractItemModel::columnsMoved, this, moved);
    connect(model, &QAbstractItemModel::modelReset, this, moved);
    connect(model, &QAbstractItemModel::layoutChanged, this, moved);
}

namespace {

// The row fills the upper 32 bits and the column the lower: row 2, column 3 gives 0x200000003.
// Going through quint32 keeps a negative column from spreading its sign into the row's half.
quint64 cellKey(const QModelIndex& index)
{
    return (static_cast<quint64>(static_cast<quint32>(index.row())) << 32) | static_cast<quint32>(index.column());
}

} // namespace

const QString* ListDelegate::paintedText(const QModelIndex& index) const
{
    // The string belongs to the cache: a later paint may overwrite, evict or clear it, so the
    // pointer is not for keeping.
    return painted_.object(cellKey(index));
}

bool ListDelegate::paintedAtOtherDigits() const
{
    // With nothing remembered, `paintedDigits_` describes no cell, so the answer is false.
    return !painted_.isEmpty() && list_->numberDigits() != paintedDigits_;
}

void ListDelegate::rememberPainted(const QModelIndex& index, const QString& text) const
{
    const int32_t digits = list_->numberDigits();
    // Texts painted at different digits are never mixed: the first cell painted at new digits
    // empties the cache.
    if (digits != paintedDigits_) {
        painted_.clear();
        paintedDigits_ = digits;
    }
    const quint64 key = cellKey(index);
    // A known cell is overwritten in place; a new one is handed to the cache, which owns the
    // string and evicts the least recently used beyond its limit.
    if (QString* painted = painted_.object(key))
        *painted = text;
    else
        painted_.insert(key, new QString(text));
}

int ListDelegate::textMargin() const
{
    return itemTextMargin(*list_->style(), list_);
}

const ListTextWidths& ListDelegate::widthsOf(const QFont& font) const
{
    return widths_.of(font, list_->logicalDpiY());
}

int ListDelegate::decimalOffset(int column) const
{
    const int offset = list_->ColumnAlignmentOffset(column);
    if (column < 0 || column >= list_->ColumnCount())
        return offset;
    // The kept widths hold for one list font. Cells with a font of their own are measured in that
    // font below.
    if (measuredFont_ != list_->font()) {
        fractionWidths_.clear();
        measuredFont_ = list_->font();
    }
    // Covers both a cleared vector and a changed column count; -1 marks each column as still to be
    // measured.
    if (fractionWidths_.size() != static_cast<size_t>(list_->ColumnCount()))
        fractionWidths_.assign(static_cast<size_t>(list_->ColumnCount()), -1);
    int& widest = fractionWidths_[static_cast<size_t>(column)];
    // Goes through every row, but once per column until the widths are dropped. A column without a
    // "." ends at 0, which counts as measured and is not scanned again.
    if (widest < 0) {
        widest = 0;
        for (int row = 0; row < list_->ListCount(); ++row) {
            const QModelIndex index = list_->model()->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            const int dot = text.indexOf(QLatin1Char('.'));
            if (dot < 0)
                continue;
            const QVariant font = index.data(Qt::FontRole);
            const ListTextWidths& widths = widthsOf(font.isValid() ? font.value<QFont>() : list_->font());
            widest = std::max(widest, widths.advance(text.mid(dot)));
        }
    }
    // Offsets run leftwards from the cell's right edge, so the smaller one is further in. With an
    // offset of -20, a widest fraction of 18 and a margin of 3, the result is min(-20, -21) = -21.
    return std::min(offset, -(widest + textMargin()));
}

QString ListDelegate::decimalCellShown(const QModelIndex& index, const QRect& rect, const QFont& font, int& x) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The exclusive edge, one more than QRect::right() gives.
    const int right = rect.x() + rect.width();
    // The margin is taken from the edge and given back to the offset, so the point does not move:
    // with edge 100, margin 3 and offset -21, both 97 - 18 and 100 - 21 give 79.
    const int offset = decimalOffset(index.column());
    // The text keeps clear of the cell's right edge; `offset` already leaves that room.
    return decimalCellText(
        text, widthsOf(font), rect.x(), right - textMargin(), offset + textMargin(), x, list_->numberDigits());
}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_HasFocus;
    // Taken before the text is cut to fit or cleared below, so the cell's full text is what is
    // remembered.
    rememberPainted(index, opt.text);
    if (list_->CellBackgroundPaint) {
        painter->save();
        // The callback draws with the cell's top left corner as its origin. Translating comes
        // before clipping because the clip is given in those coordinates, and restore undoes
        // whatever the callback set on the painter.
        painter->translate(opt.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), opt.rect.size()), Qt::IntersectClip);
        const bool handled = list_->CellBackgroundPaint(*painter, index.row(), index.column(), opt.rect.size());
        painter->restore();
        if (handled) {
            // Otherwise the style would paint the selection or the item's brush over what the
            // callback drew.
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = QBrush();
        }
    }

    const EditableList::Alignment alignment = list_->ColumnAlignment(index.column());
    switch (alignment) {
    case EditableList::Alignment::Center: opt.displayAlignment = Qt::AlignHCenter | Qt::AlignVCenter; break;
    case EditableList::Alignment::Right: opt.displayAlignment = Qt::AlignRight | Qt::AlignVCenter; break;
    default: opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter; break;
    }
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    // A cell of text alone is drawn with one layout of its text, to the style's pixels.
    const bool plain = isPlainCell(opt, *style);
    if (alignment != EditableList::Alignment::Decimal || opt.text.isEmpty()) {
        opt.text = cellShown(opt, index.column());
        // drawPlainCell can decline as well; the style then draws the cell.
        if (!plain || !drawPlainCell(*painter, opt, *style, &layouts_))
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        return;
    }

    const QString text = opt.text;
    // With no text left in the option, this pass draws the rest of the cell and the number is not
    // drawn twice.
    opt.text.clear();
    if (!plain || !drawPlainCell(*painter, opt, *style, &layouts_))
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    // A copy: the widths of other fonts may be asked for before it is used.
    const QFontMetrics metrics = widthsOf(opt.font).metrics();
    int x = 0;
    const QString shown = decimalCellShown(index, opt.rect, opt.font, x);
    // y is the baseline of vertically centred text: in a cell at y 10 of height 20, with a font
    // height of 14 and an ascent of 11, it is 10 + 3 + 11 = 24.
    const int y = opt.rect.y() + (opt.rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter->save();
    // Keeps a text wider than its cell out of the neighbouring cells.
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->setFont(opt.font);
    painter->setPen(cellTextColour(opt));
    if (plainCellsMatch(*style, opt.widget))
        drawTextLine(*painter, x, y, shown, opt.font, layouts_);
    else
        painter->drawText(x, y, shown);
    painter->restore();
}

QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(option.font);
    return editor;
}

QString ListDelegate::cellShown(const QStyleOptionViewItem& option, int column) const
{
    if (!list_->ColumnHoldsNumbers(column))
        return option.text;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // A plain cell's text has the whole cell, as the style would say after laying the text out.
    const QRect textRect = isPlainCell(option, *style)
        ? option.rect
        : style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
    // The style keeps a margin on both sides of the text.
    const int room = textRect.width() - 2 * textMargin();
    // The reference outlives the fitting below because the lambda measures in this one font and
    // does not call widthsOf again.
    const ListTextWidths& widths = widthsOf(option.font);
    // The whole text, when it fits, as fitNumberText would give it.
    if (widths.advance(option.text) <= room)
        return option.text;
    return QString::fromStdString(fitNumberText(option.text.toStdString(),
        [&](const std::string& t) { return widths.advance(QString::fromStdString(t)) <= room; },
        list_->numberDigits()));
}

bool ListDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip) {
        const QString text = index.data(Qt::DisplayRole).toString();
        int x = 0;
        QString shown = text;
        if (list_->ColumnAlignment(index.column()) == EditableList::Alignment::Decimal) {
            shown = decimalCellShown(index, option.rect, option.font, x);
        } else {
            // The option as passed in lacks the item's text and font; initStyleOption fills them
            // in, as in paint.
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            shown = cellShown(opt, index.column());
        }
        // A value cut to fit shows whole in a tooltip.
        if (!text.isEmpty() && shown != text) {
            QToolTip::showText(event->globalPos(), text, view);
            // Handled here, so the base class does not put the item's own tooltip in its place.
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Once a session runs, a write by code to its cell leaves the editor alone: the
    // user's typing stays, and an untouched editor commits nothing over the new text.
    if (editor == list_->activeEditor())
        return;
    // The first fill has to come before the list reports this editor as active, or the test above
    // would leave it empty.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

// Overridden because the base class would write the editor's text into the model on each commit.
void ListDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // The list writes a committed text itself, and only when it changed.
}

bool ListDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (object == list_->activeEditor()) {
        // The list's answer is final: on true the line edit does not see the key, and the base
        // class's own handling of Tab, Enter and Escape is passed over either way.
        if (event->type() == QEvent::KeyPress)
            return list_->editorKeyPress(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep the keys the editor acts on away from window shortcuts.
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
            case Qt::Key_Escape: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // An accepted override makes Qt deliver the key as an ordinary KeyPress, which
                // then reaches the branch above.
                event->accept();
                return true;
            default:
                break;
            }
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool ListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    // Read before the base class handles the event, which may toggle the box. A cell without a
    // check box gives an invalid value and is not reported, nor is an event that leaves the state
    // as it was.
    const QVariant before = index.data(Qt::CheckStateRole);
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (handled && before.isValid() && index.data(Qt::CheckStateRole) != before)
        list_->editorCheckToggled(index);
    return handled;
}

} // namespace veltrano
