#include "platform/ListHeader.h"

#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

namespace veltrano {

ListHeader::ListHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setTextElideMode(Qt::ElideRight);
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (option->text.isEmpty() || textElideMode() == Qt::ElideNone)
        return;
    // The section's rectangle as paintSection gives it, then the label's room in it
    // (the style leaves out the margins and the sort arrow).
    QStyleOptionHeader placed = *option;
    placed.rect = orientation() == Qt::Horizontal
        ? QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height())
        : QRect(0, sectionViewportPosition(logicalIndex), width(), sectionSize(logicalIndex));
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &placed, this);
    const int room = orientation() == Qt::Horizontal ? label.width() : placed.rect.width();
    option->text = option->fontMetrics.elidedText(option->text, textElideMode(), std::max(0, room));
}

} // namespace veltrano
