// The arrow keys: the selected vertex or polygon moves one pixel per key event.
#include "canvas/SectionCanvas.h"

#include "canvas/EditRects.h"
#include "platform/KeyCodes.h"

#include <QKeyEvent>

#include <algorithm>

namespace veltrano {

void SectionCanvas::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    try {
        handled = Event_KeyDown(keyText(*event));
    } catch (const std::exception&) {
        handled = true; // the key was meant for the canvas
    }
    if (handled)
        event->accept();
    else
        ScrollableCanvas::keyPressEvent(event); // on to the window
}

bool SectionCanvas::Event_KeyDown(const QString& key)
{
    const int k = keyCode(key);
    if (k < KeyCode::Left || k > KeyCode::Down || !EditPolygon)
        return false;
    // Drops a selection that has left the list, so that the index passed to the placing and to
    // doneMovingPoint below is that of a listed polygon.
    if (!selectionListed())
        return false;
    PolygonThing& p = *EditPolygon;
    // The least of the four bounds, so that a vertex number up to n exists in both the screen and
    // the model arrays.
    const int32_t n = std::min({p.x.ubound(), p.y.ubound(), p.x_raw.ubound(), p.y_raw.ubound()});
    if (n < 1)
        return false;
    PrepareBuffer();
    // Taken before the move, because redrawEdit must also erase the label from its old spot.
    const PixelRect labelBefore = labelRect(p);
    PixelRect dirty;
    if (mMovingHandle) {
        const int32_t i = MovingHandleID;
        if (i < 1 || i > n)
            return false;
        // Neighbours wrap round the closed outline, numbered from 1: with n = 4, vertex 4 has next
        // 1, and vertex 1 has prev (1 - 2 + 4) % 4 + 1 = 4.
        const int32_t next = (i % n) + 1;
        const int32_t prev = ((i - 2 + n) % n) + 1;
        // Worked out while p still holds the old position; the key tells which way the vertex will
        // go.
        dirty = vertexNudgeRect({p.x[prev], p.y[prev]}, {p.x[i], p.y[i]}, {p.x[next], p.y[next]},
            handleMarginX(*mMovingHandle), handleMarginY(*mMovingHandle), k);
        const PixelPoint to = nudged({p.x[i], p.y[i]}, k);
        moves.moveVertex(p, i, to.x, to.y, placeSelected());
    } else {
        dirty = polygonNudgeRect({p.leftEdge(), p.rightEdge(), p.topEdge(), p.bottom()}, k);
        // Nudging the origin yields the bare step, which movePolygon takes as an offset.
        const PixelPoint by = nudged({0, 0}, k);
        moves.movePolygon(p, by.x, by.y, placeSelected());
    }
    placeHandlesOnVertices();
    redrawEdit(dirty, labelBefore);
    // Set before the signal, since the owner reads it while handling doneMovingPoint.
    movedSelection = true;
    emit doneMovingPoint(EditPolygonNumber);
    return true;
}

} // namespace veltrano
