// The press and the release on the canvas: selecting a polygon or a vertex, reporting a finished move.
#include "canvas/SectionCanvas.h"

#include <QMouseEvent>

#include <cstdlib>

namespace veltrano {

void SectionCanvas::mousePressEvent(QMouseEvent* event)
{
    // A press with the zoom key never reaches Event_MouseDown: start every press afresh here.
    ownerTookPress_ = false;
    dragOutStarted_ = false;
    movedSelection = false;
    ScrollableCanvas::mousePressEvent(event);
}

void SectionCanvas::placeVertices(int32_t i, PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y)
{
    if (PlaceVertices) {
        PlaceVertices(i, p, std::move(x), std::move(y));
        return;
    }
    p.placeRaw(std::move(x), std::move(y));
}

PolygonMoves::Place SectionCanvas::placeSelected()
{
    return [this, i = EditPolygonNumber](PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y) {
        placeVertices(i, p, std::move(x), std::move(y));
    };
}

bool SectionCanvas::Event_MouseDown(int32_t x, int32_t y)
{
    if (MouseDown && MouseDown(x, y)) {
        ownerTookPress_ = true;
        return true;
    }
    dragStartX = mLastX = x;
    dragStartY = mLastY = y;
    if (AddingPoly)
        return true; // the release adds the vertex
    // The handle test comes before the inside test, and both before the search of the list.
    if (mMovingHandle) {
        if (HandleHit(x, y) == mMovingHandle)
            return true;
        const auto old = mMovingHandle;
        mMovingHandle.reset();
        RefreshHandle(old); // now an ordinary, filled handle
    }
    mMovingHandle = HandleHit(x, y);
    if (mMovingHandle) {
        RefreshHandle(mMovingHandle);
        return true;
    }
    if (EditPolygon) {
        if (EditPolygon->pointInside(x, y))
            return true; // the drag moves the whole polygon
        emptyHandles();
        RefreshPolygon(EditPolygon);
        EditPolygon.reset();
        mMovingHandle.reset();
    }
    EditPolygon = PolygonHit(x, y);
    if (EditPolygon) {
        rebuildHandles();
        RefreshPolygon(EditPolygon);
    }
    return true;
}

void SectionCanvas::Event_MouseUp(int32_t x, int32_t y)
{
    if (ownerTookPress_)
        return;
    if (AddingPoly) {
        const std::shared_ptr<PolygonThing> adding = AddingPoly;
        const int32_t n = std::min(adding->x.ubound(), adding->y.ubound());
        if (n >= 1 && std::abs(int64_t{x} - adding->x[1]) < 2 && std::abs(int64_t{y} - adding->y[1]) < 2)
            EndAddingPolygon(); // the closing release adds no vertex
        else
            adding->appendPoint(x, y);
        mLastX = x;
        mLastY = y;
        return;
    }
    if (EditPolygon && selectionListed())
        emit doneMovingPoint(EditPolygonNumber);
}

bool SectionCanvas::selectionListed()
{
    const std::shared_ptr<PolygonThing> selected = EditPolygon;
    if (syncSelection())
        return true;
    if (selected)
        RefreshPolygon(selected); // its handles go
    return false;
}

} // namespace veltrano
