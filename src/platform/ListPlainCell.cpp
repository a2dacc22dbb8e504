#include "platform/ListPlainCell.h"

#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>

#include <cstring>
#include <optional>

namespace veltrano {

bool isPlainCell(const QStyleOptionViewItem& option, const QStyle& style)
{
    // Only styles that leave the item's drawing to Qt's common style: the list's tests draw
    // cells both ways in each of them and compare the pixels.
    const char* name = style.metaObject()->className();
    if (std::strcmp(name, "QFusionStyle") != 0 && std::strcmp(name, "QWindowsStyle") != 0)
        return false;
    constexpr auto drawnBeside = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
        | QStyleOptionViewItem::WrapText;
    if ((option.features & drawnBeside) || !option.icon.isNull())
        return false;
    if (option.state & (QStyle::State_Editing | QStyle::State_HasFocus))
        return false;
    // Otherwise the text's rectangle is the text's own size, not the cell.
    return option.showDecorationSelected;
}

bool drawPlainCell(QPainter& painter, const QStyleOptionViewItem& option, const QStyle& style)
{
    const QWidget* widget = option.widget;
    // The text is laid out as the style lays it out: one line as wide as the cell less a
    // margin on each side, placed by the alignment, the line's box centred as a whole rectangle.
    std::optional<QTextLayout> layout;
    QPointF at;
    if (!option.text.isEmpty()) {
        const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(option.direction);
        textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
        layout.emplace(option.text, option.font);
        layout->setTextOption(textOption);
        // The glyphs shaped for the line are kept for drawing it, not shaped again.
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        bool oneLine = line.isValid();
        if (oneLine) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
            oneLine = !layout->createLine().isValid();
        }
        layout->endLayout();
        // A text the style would elide or break is left to the style.
        if (!oneLine || line.naturalTextWidth() > textRect.width())
            return false;
        const QRect box = QStyle::alignedRect(
            Qt::LayoutDirectionAuto, option.displayAlignment, layout->boundingRect().size().toSize(), textRect);
        at = QPointF(textRect.x(), box.top());
    }

    // The style's background of an item is its selection or its own brush: a cell with
    // neither has none.
    const bool background = (option.state & QStyle::State_Selected) || option.backgroundBrush.style() != Qt::NoBrush;
    if (!background && !layout)
        return true;
    painter.save();
    painter.setClipRect(option.rect, Qt::IntersectClip);
    if (background)
        style.drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, widget);
    if (layout) {
        painter.setPen(cellTextColour(option));
        layout->draw(&painter, at);
    }
    painter.restore();
    return true;
}

QColor cellTextColour(const QStyleOptionViewItem& option)
{
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                              ? QPalette::Normal
                                                                             : QPalette::Inactive;
    return option.palette.color(
        group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
}

} // namespace veltrano
