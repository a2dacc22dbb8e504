/*
 * Turns the widget's mouse and paint events into zoom gestures and subclass hooks. A press decides
 * whether the gesture is a zoom or the subclass's own, and the drag steps and the release follow
 * that choice through ZoomOn and pressTaken_. Zooming and unzooming both replace the drawing area,
 * then call ResetScrollBars so the subclass can adapt, then ask for a full repaint. Exceptions
 * thrown while a mouse or paint event is handled are swallowed here rather than passed into Qt's
 * event loop.
 */
#include "canvas/ScrollableCanvas.h"

#include "canvas/ZoomArea.h"
#include "common/WindowHelpers.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>
#include <exception>

namespace veltrano {

ScrollableCanvas::ScrollableCanvas(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so painting has to cover every exposed pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button reach the subclass too (the rubber line, the position readout).
    setMouseTracking(true);
}

void ScrollableCanvas::open()
{
    ZoomKey = QStringLiteral("Option");
    doubleClickTime = Utilities::GetDoubleClickTime();
    releases_.setInterval(doubleClickTime);
    scTop = scLeft = 0;
    scWidth = width();
    scHeight = height();
    unzoomed = true;
    AspectFixed = true;
    // Comes after the defaults, so the subclass can override them, and before ResetScrollBars,
    // whose Event_Resized may rely on what it sets up.
    Event_Open();
    ResetScrollBars();
}

void ScrollableCanvas::ResetScrollBars()
{
    // Nothing lies on a canvas, and every change of the area ends in a full
    // repaint, so there is no image to scroll.
    Event_Resized();
}

void ScrollableCanvas::unzoom()
{
    unzoomed = true;
    scHeight = height();
    scWidth = width();
    scLeft = scTop = 0;
    ResetScrollBars();
    repaintAll();
}

bool ScrollableCanvas::zoomKeyDown(Qt::KeyboardModifiers modifiers) const
{
    if (ZoomKey.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
        return modifiers.testFlag(Qt::ShiftModifier);
    if (ZoomKey.compare(QLatin1String("Option"), Qt::CaseInsensitive) == 0)
        return modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::ControlModifier);
    // On macOS Qt reports the Command key as ControlModifier and the Control key as MetaModifier.
    if (ZoomKey.compare(QLatin1String("Command"), Qt::CaseInsensitive) == 0)
        return modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::MetaModifier);
    return false;
}

void ScrollableCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    try {
        const QPoint p = event->position().toPoint();
        press(p.x(), p.y(), event->modifiers());
    } catch (const std::exception&) {
        // The failed press counts as not taken, so its drag and release are ignored.
        pressTaken_ = false;
    }
    event->accept();
}

void ScrollableCanvas::press(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers)
{
    pressTaken_ = false;
    dragStartX = dragEndX = x;
    dragStartY = dragEndY = y;
    ZoomOn = zoomKeyDown(modifiers);
    band_ = QRect();
    // A zoom press never reaches Event_MouseDown. Otherwise the subclass's answer decides whether
    // it gets the drag and release.
    pressTaken_ = ZoomOn ? true : Event_MouseDown(x, y);
}

void ScrollableCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    try {
        if (!event->buttons().testFlag(Qt::LeftButton))
            Event_MouseMove(p.x(), p.y());
        else if (pressTaken_)
            dragStep(p.x(), p.y());
    } catch (const std::exception&) {
    }
}

void ScrollableCanvas::dragStep(int32_t x, int32_t y)
{
    if (!ZoomOn) {
        Event_MouseDrag(x, y);
        return;
    }
    if (!zoomDragLongEnough({dragStartX, dragStartY, x, y}))
        return;
    if (x == dragEndX && y == dragEndY)
        return;
    // The band is drawn over the canvas at its next paint; only the old and
    // the new band's outlines need painting.
    const QRect old = band_;
    band_ = QRect(QPoint(dragStartX, dragStartY), QPoint(x, y)).normalized();
    dragEndX = x;
    dragEndY = y;
    // drawRect with a one-pixel pen reaches one column and row beyond the QRect, so without the
    // margin parts of the old outline would stay behind.
    update(old.united(band_).adjusted(-1, -1, 1, 1));
}

void ScrollableCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressTaken_)
        return;
    pressTaken_ = false;
    try {
        const QPoint p = event->position().toPoint();
        release(p.x(), p.y());
    } catch (const std::exception&) {
    }
}

void ScrollableCanvas::release(int32_t x, int32_t y)
{
    // ZoomOn is cleared before any hook runs, so the gesture's kind is kept in a local.
    const bool zooming = ZoomOn;
    ZoomOn = false;
    if (!band_.isNull()) {
        update(band_.adjusted(-1, -1, 1, 1));
        band_ = QRect();
    }
    switch (releases_.release(x, y)) {
    case ReleaseTracker::Kind::DoubleClick:
        // After a zoom gesture a double-click unzooms without asking; otherwise the subclass can
        // return true to keep the zoom.
        if (zooming || !Event_DoubleClickMe(x, y))
            unzoom();
        break;
    case ReleaseTracker::Kind::Stray:
        break;
    case ReleaseTracker::Kind::First:
        // A zoom drag that is too short ends as a plain Event_MouseUp, so the subclass can get one
        // with no Event_MouseDown before it.
        if (zooming && zoomDragLongEnough({dragStartX, dragStartY, x, y}))
            zoomTo(x, y);
        else
            Event_MouseUp(x, y);
        break;
    }
    setCursor(Qt::ArrowCursor);
}

void ScrollableCanvas::zoomTo(int32_t x, int32_t y)
{
    // The band is taken relative to the current drawing area, so zooming again builds on the zoom
    // already in place.
    const PixelRect area = zoomedArea(drawingArea(), width(), height(), {dragStartX, dragStartY, x, y}, AspectFixed);
    scLeft = area.left;
    scTop = area.top;
    scHeight = area.height;
    scWidth = area.width;
    // Must precede ResetScrollBars: SectionCanvas resets the area to the whole widget on a resize
    // while unzoomed is still true, which would undo the zoom.
    unzoomed = false;
    ResetScrollBars();
    repaintAll();
}

void ScrollableCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    try {
        if (!paintFromBuffer(painter, event->region())) {
            // An unzoomed area follows the widget's size, so a resize since the last paint is
            // caught up here before the subclass draws.
            if (unzoomed && (scHeight != height() || scWidth != width())) {
                scHeight = height();
                scWidth = width();
                scLeft = scTop = 0;
                ResetScrollBars();
            }
            Event_Paint(painter);
        }
    } catch (const std::exception&) {
    }
    // Drawn last and outside the try, so the band lies over the buffered and the full paint alike,
    // and still shows when painting threw.
    if (!band_.isNull()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(band_);
    }
}

} // namespace veltrano
