// Dragging with the button held: a vertex, the whole polygon, or the plot out of the canvas.
#include "canvas/SectionCanvas.h"

#include "canvas/EditRects.h"
#include "model/NumberText.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

namespace veltrano {

namespace {

int32_t moved(int32_t from, int32_t to, int32_t base)
{
    return toInt32(static_cast<double>(base) + (static_cast<double>(to) - from));
}

} // namespace

void SectionCanvas::Event_MouseDrag(int32_t x, int32_t y)
{
    if (ownerTookPress_)
        return;
    if (!mMovingHandle && !EditPolygon) {
        if (std::abs(int64_t{dragStartX} - x) + std::abs(int64_t{dragStartY} - y) > 3 && !dragOutStarted_) {
            dragOutStarted_ = true;
            startDragOut();
        }
        return;
    }
    if (x == mLastX && y == mLastY)
        return;
    PrepareBuffer();
    const PixelRect labelBefore = EditPolygon ? labelRect(*EditPolygon) : PixelRect{};
    const PixelRect dirty = mMovingHandle ? dragVertex(x, y) : dragPolygon(moved(mLastX, x, 0), moved(mLastY, y, 0));
    redrawEdit(dirty, labelBefore);
    if (EditPolygon) {
        changedMousePosition = true;
        movedSelection = true;
    }
    mLastX = x;
    mLastY = y;
}

PixelRect SectionCanvas::dragVertex(int32_t x, int32_t y)
{
    EditHandle& h = *mMovingHandle;
    const PixelPoint old{h.x, h.y};
    // The handle keeps its offset from the pointer (the press may hit up to 2 pixels beside the vertex).
    const PixelPoint target{moved(mLastX, x, h.x), moved(mLastY, y, h.y)};
    if (!EditPolygon)
        return {}; // a handle left over from before drawing began moves nothing
    PolygonThing& p = *EditPolygon;
    const int32_t n = std::min(p.x.ubound(), p.y.ubound());
    const int32_t i = MovingHandleID;
    if (i < 1 || i > n)
        return {};
    const int32_t next = (i % n) + 1;
    const int32_t prev = ((i - 2 + n) % n) + 1;
    moves.moveVertex(p, i, target.x, target.y, placeSelected());
    h.x = target.x;
    h.y = target.y;
    return vertexDragRect({p.x[prev], p.y[prev]}, {p.x[next], p.y[next]}, target, old, handleMarginX(h),
        handleMarginY(h));
}

PixelRect SectionCanvas::dragPolygon(int32_t dx, int32_t dy)
{
    PolygonThing& p = *EditPolygon;
    if (std::min(p.x.ubound(), p.y.ubound()) < 1)
        return {};
    const PixelRect dirty = polygonDragRect({p.leftEdge(), p.rightEdge(), p.topEdge(), p.bottom()}, dx, dy);
    moves.movePolygon(p, dx, dy, placeSelected());
    placeHandlesOnVertices();
    return dirty;
}

void SectionCanvas::startDragOut()
{
    const QImage picture = MakePicture();
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    mime->setText(MakeDataText());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // The item is the canvas's own rectangle, held where it was pressed.
    drag->setPixmap(QPixmap::fromImage(picture));
    drag->setHotSpot(QPoint(dragStartX, dragStartY));
    execDragOut(*drag);
}

void SectionCanvas::execDragOut(QDrag& drag)
{
    drag.exec(Qt::CopyAction);
}

} // namespace veltrano
