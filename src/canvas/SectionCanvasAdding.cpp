// Drawing a new polygon point by point: the rubber line, closing it, dropping it.
#include "canvas/SectionCanvas.h"

#include "canvas/EditRects.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace veltrano {

void SectionCanvas::Event_MouseMove(int32_t x, int32_t y)
{
    changedMousePosition = true;
    if (!AddingPoly)
        return;
    const int32_t n = std::min(AddingPoly->x.ubound(), AddingPoly->y.ubound());
    if (n < 1)
        return;
    if (AddingPoly->myFigure)
        AddingPoly->myFigure->Fill = 0; // the owner fills it when it makes the body
    const PixelPoint last{AddingPoly->x[n], AddingPoly->y[n]};
    drawRubberLine(rubberLineRect(last, {mLastX, mLastY}, {x, y}), last.x, last.y, x, y);
    mLastX = x;
    mLastY = y;
}

bool SectionCanvas::Event_DoubleClickMe(int32_t, int32_t)
{
    if (ownerTookPress_)
        return true;
    return AddingPoly ? EndAddingPolygon() : false;
}

bool SectionCanvas::EndAddingPolygon()
{
    if (!AddingPoly)
        return false;
    const std::shared_ptr<PolygonThing> adding = AddingPoly;
    const int32_t n = adding->x.ubound();
    if (n >= 3) {
        if (!PolygonEditState::appendPolygon(adding))
            return false;
        emit doneAddingPolygon();
        if (AddingPoly) {
            finishAddingPolygon();
        } else {
            // The owner refused it: take it off the list again.
            for (int32_t i = myPolygons.ubound(); i >= 1; --i) {
                if (myPolygons[i] == adding) {
                    removePolygon(i);
                    break;
                }
            }
            repaintAll();
        }
        return true;
    }
    if (n >= 1) {
        dialogs().message(window(), QStringLiteral("Ended Polygon as a line; not saved"));
        dropAddingPolygon();
        return false;
    }
    // Nothing to make a body of: drawing goes on.
    dialogs().message(window(), QStringLiteral("Closed polygon which isn't yet started!"));
    return false;
}

void SectionCanvas::finishAddingPolygon()
{
    const std::shared_ptr<PolygonThing> done = AddingPoly;
    if (!done)
        return;
    done->rebuildFigure();
    AddingPoly.reset();
    // Finished with Done, the pointer may be anywhere: its line goes with the buffer redrawn.
    const int32_t n = std::min(done->x.ubound(), done->y.ubound());
    if (n >= 1) {
        const PixelPoint last{done->x[n], done->y[n]};
        redrawBufferRect(rubberLineRect(last, {mLastX, mLastY}, last));
    }
    RefreshPolygon(myPolygons[myPolygons.ubound()]);
}

void SectionCanvas::dropAddingPolygon()
{
    const std::shared_ptr<PolygonThing> dropped = AddingPoly;
    AddingPoly.reset();
    // Erase the outline and the rubber line drawn so far.
    int32_t left = mLastX, right = mLastX, top = mLastY, bottom = mLastY;
    const int32_t n = std::min(dropped->x.ubound(), dropped->y.ubound());
    for (int32_t i = 1; i <= n; ++i) {
        left = std::min(left, dropped->x[i]);
        right = std::max(right, dropped->x[i]);
        top = std::min(top, dropped->y[i]);
        bottom = std::max(bottom, dropped->y[i]);
    }
    redrawBufferRect(widened(PixelExtent{left, right, top, bottom}, 3));
    emit droppedAddingPolygon();
}

} // namespace veltrano
