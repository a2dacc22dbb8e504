// A canvas with a virtual drawing area: drag a rectangle with the zoom key to zoom, double-click to unzoom.
#pragma once

#include "canvas/PixelRect.h"
#include "canvas/ReleaseTracker.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

class QPainter;
class QRegion;

namespace veltrano {

// Takes the press, drag, release and paint events of the widget, keeps what
// belongs to the zoom and double-click gestures, and passes the rest to the
// subclass through the Event_ hooks. Qt has no open event: the owner calls
// open() once, after constructing the canvas and setting its size.
class ScrollableCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ScrollableCanvas(QWidget* parent = nullptr);

    // The drawing area, canvas pixels: the canvas itself until the user zooms.
    int32_t scHeight = 0;
    int32_t scLeft = 0;
    int32_t scTop = 0;
    int32_t scWidth = 0;
    // The current press and the far corner of the zoom band.
    int32_t dragStartX = 0;
    int32_t dragStartY = 0;
    int32_t dragEndX = 0;
    int32_t dragEndY = 0;
    // Longest interval between two releases of a double-click, ticks of 1/60 s.
    int32_t doubleClickTime = 0;
    // "Shift", "Option" or "Command" (any case); anything else disables zooming.
    // "Option" is the Alt key, and Ctrl as well, since window managers often
    // keep Alt+drag for moving windows.
    QString ZoomKey;
    bool ZoomOn = false;
    bool AspectFixed = true;
    bool unzoomed = true;

    // Opening: defaults, Event_Open, then ResetScrollBars (and so Event_Resized).
    void open();
    // Brings the view in line with the drawing area and raises Event_Resized.
    void ResetScrollBars();
    // Back to the canvas's own size, and a full repaint.
    void unzoom();
    // The clock the double-click detection reads (tests replace it).
    void setTickClock(TickClock clock) { releases_.setClock(std::move(clock)); }

    PixelRect drawingArea() const { return {scLeft, scTop, scWidth, scHeight}; }
    // The zoom band while one shows, in canvas pixels.
    QRect zoomBand() const { return band_; }

protected:
    // Hooks raised to the subclass; the defaults are the answers of an
    // unhandled event.
    virtual void Event_Open() {}
    virtual void Event_Resized() {}
    virtual bool Event_MouseDown(int32_t, int32_t) { return false; }
    virtual void Event_MouseDrag(int32_t, int32_t) {}
    virtual bool Event_DoubleClickMe(int32_t, int32_t) { return false; }
    virtual void Event_MouseUp(int32_t, int32_t) {}
    // A pointer move over the canvas with no button held.
    virtual void Event_MouseMove(int32_t, int32_t) {}
    virtual void Event_Paint(QPainter&) {}
    // A paint of just the region that the subclass has ready; true when served
    // that way (the drawing area is then not brought up to date).
    virtual bool paintFromBuffer(QPainter&, const QRegion&) { return false; }
    // Asks for a full repaint of the canvas.
    virtual void repaintAll() { update(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The zoom key is held, by the modifiers of a press.
    bool zoomKeyDown(Qt::KeyboardModifiers modifiers) const;

private:
    void press(int32_t x, int32_t y, Qt::KeyboardModifiers modifiers);
    void dragStep(int32_t x, int32_t y);
    void release(int32_t x, int32_t y);
    void zoomTo(int32_t x, int32_t y);

    ReleaseTracker releases_;
    bool pressTaken_ = false;
    QRect band_;
};

} // namespace veltrano
