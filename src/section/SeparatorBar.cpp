/*
 * Turns mouse input on a thin bar into calls on the window's callbacks, where the answer to a
 * press decides whether later moves are passed on until a release, and paints the bar's raised
 * look.
 */
#include "section/SeparatorBar.h"

#include "common/Cursors.h"

#include <QMouseEvent>
#include <QPainter>

namespace veltrano {

SeparatorBar::SeparatorBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // The split cursor whenever the pointer is over the bar.
    setCursor(SeperatorCursor());
}

void SeparatorBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // With no handler set the answer is false, so the moves that follow are dropped.
    dragging_ = MouseDown && MouseDown(p.x(), p.y());
    event->accept();
}

void SeparatorBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    if (MouseDrag)
        MouseDrag(p.x(), p.y());
}

void SeparatorBar::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = false;
}

void SeparatorBar::enterEvent(QEnterEvent*)
{
    if (MouseEnter)
        MouseEnter();
}

void SeparatorBar::leaveEvent(QEvent*)
{
    if (MouseExit)
        MouseExit();
}

// Fill #B6B6B6 with a light top-left and a dark bottom-right edge, no border.
void SeparatorBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), QColor(0xB6, 0xB6, 0xB6));
    p.setPen(QColor(0xC6, 0xC6, 0xC6));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(0x6D, 0x6D, 0x6D));
    // Drawn after the light edges, so the two shared corners end dark; at 5 by 100 these are
    // pixels (0, 99) and (4, 0).
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
}

} // namespace veltrano
