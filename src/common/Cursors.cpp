#include "common/Cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace veltrano {

namespace {

// A 16 x 16 arrow pointing up-left (hot spot at its tip) with a plus at the lower right.
QPixmap plusArrowPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QPolygon arrow;
    arrow << QPoint(0, 0) << QPoint(0, 11) << QPoint(3, 8) << QPoint(5, 12) << QPoint(7, 11) << QPoint(5, 7)
          << QPoint(9, 7);
    p.setPen(Qt::white);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.fillRect(9, 11, 7, 3, Qt::white);
    p.fillRect(11, 9, 3, 7, Qt::white);
    p.fillRect(10, 12, 5, 1, Qt::black);
    p.fillRect(12, 10, 1, 5, Qt::black);
    return picture;
}

} // namespace

const QCursor& plusArrow()
{
    static const QCursor cursor(plusArrowPicture(), 0, 0);
    return cursor;
}

const QCursor& SeperatorCursor()
{
    // For dragging a horizontal separator up and down.
    static const QCursor cursor(Qt::SplitVCursor);
    return cursor;
}

} // namespace veltrano
