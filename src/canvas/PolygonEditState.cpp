/*
 * Keeps the polygon list, the selected polygon and its vertex handles in step while polygons are
 * added, removed and hit. The selection is a shared pointer into the list, and its index is a
 * cached copy that syncSelection checks and repairs. Hit tests record only the number of what they
 * found and leave the selection pointers alone. The two rectangle functions at the end turn a
 * polygon or a handle into the area to redraw.
 */
#include "canvas/PolygonEditState.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

namespace veltrano {

bool PolygonEditState::appendPolygon(const std::shared_ptr<PolygonThing>& p)
{
    if (!p)
        return false;
    try {
        myPolygons.append(p);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // p is not null here, so an empty selection can never match.
    if (p == EditPolygon)
        EditPolygonNumber = myPolygons.ubound();
    return true;
}

std::shared_ptr<PolygonThing> PolygonEditState::removePolygon(int32_t i)
{
    // Checked before anything changes, so a throw leaves list and selection as they were.
    if (i < 1 || i > myPolygons.ubound())
        throw OutOfBounds("no polygon " + std::to_string(i) + " on the canvas");
    std::shared_ptr<PolygonThing> p = myPolygons[i];
    if (p == EditPolygon) {
        emptyHandles();
        EditPolygon.reset();
        mMovingHandle.reset();
    }
    myPolygons.remove(i);
    // The selection stays on its polygon, wherever the list now holds it.
    syncSelection();
    return p;
}

std::shared_ptr<EditHandle> PolygonEditState::HandleHit(int32_t x, int32_t y)
{
    for (int32_t i = 1; i <= EditHandles.ubound(); ++i) {
        const auto& h = EditHandles[i];
        if (!h)
            continue;
        // Edges count as hits: a width of 8 accepts an offset of 4, a width of 7 only up to 3.
        if (std::abs(static_cast<double>(x) - h->x) <= h->width / 2.0
            && std::abs(static_cast<double>(y) - h->y) <= h->height / 2.0) {
            MovingHandleID = i;
            return h;
        }
    }
    return nullptr;
}

std::shared_ptr<PolygonThing> PolygonEditState::PolygonHit(int32_t x, int32_t y)
{
    for (int32_t n = myPolygons.ubound(); n >= 1; --n) {
        if (myPolygons[n] && myPolygons[n]->pointInside(x, y)) {
            // Until EditPolygon is changed too, the number may belong to another polygon;
            // syncSelection would set it back.
            EditPolygonNumber = n;
            return myPolygons[n];
        }
    }
    return nullptr;
}

void PolygonEditState::placeHandlesOnVertices()
{
    if (!EditPolygon)
        return;
    const int32_t n = std::min({EditHandles.ubound(), EditPolygon->x.ubound(), EditPolygon->y.ubound()});
    for (int32_t i = 1; i <= n; ++i) {
        if (EditHandles[i]) {
            EditHandles[i]->x = EditPolygon->x[i];
            EditHandles[i]->y = EditPolygon->y[i];
        }
    }
}

PolygonEditState::Dropped PolygonEditState::dropSelection()
{
    Dropped dropped;
    // Saved before the handles are emptied, because the returned pointer keeps the handle alive
    // for the redraw.
    if (mMovingHandle) {
        dropped.handle = mMovingHandle;
        mMovingHandle.reset();
    }
    if (EditPolygon) {
        emptyHandles();
        dropped.polygon = EditPolygon;
        EditPolygon.reset();
        mMovingHandle.reset();
    }
    return dropped;
}

bool PolygonEditState::syncSelection()
{
    if (!EditPolygon)
        return false;
    const int32_t n = myPolygons.ubound();
    // The range test comes first because the list may have shrunk below the old number.
    if (EditPolygonNumber >= 1 && EditPolygonNumber <= n && myPolygons[EditPolygonNumber] == EditPolygon)
        return true;
    for (int32_t i = 1; i <= n; ++i) {
        if (myPolygons[i] == EditPolygon) {
            EditPolygonNumber = i;
            return true;
        }
    }
    // Calling this between clearPolygons and the refill therefore loses the selection.
    emptyHandles();
    EditPolygon.reset();
    mMovingHandle.reset();
    return false;
}

void PolygonEditState::rebuildHandles()
{
    if (!EditPolygon)
        return;
    const int32_t n = std::min(EditPolygon->x.ubound(), EditPolygon->y.ubound());
    if (EditHandles.ubound() != n)
        EditHandles.resize(n);
    for (int32_t i = 1; i <= n; ++i)
        EditHandles[i] = EditPolygon->pointHandle(i);
    // The entries were just reassigned, so the selected handle is fetched again by its vertex
    // number.
    if (mMovingHandle && MovingHandleID >= 1 && MovingHandleID <= n)
        mMovingHandle = EditHandles[MovingHandleID];
}

void PolygonEditState::emptyHandles()
{
    for (auto& handle : EditHandles)
        handle.reset();
}

std::optional<PixelRect> polygonRefreshRect(const PolygonThing& p)
{
    const int32_t n = std::min(p.x.ubound(), p.y.ubound());
    if (n < 1)
        return std::nullopt;
    // 64-bit values keep the margins and spans below from overflowing at extreme coordinates.
    int64_t minX = p.x[1], maxX = p.x[1], minY = p.y[1], maxY = p.y[1];
    for (int32_t i = 2; i <= n; ++i) {
        minX = std::min<int64_t>(minX, p.x[i]);
        maxX = std::max<int64_t>(maxX, p.x[i]);
        minY = std::min<int64_t>(minY, p.y[i]);
        maxY = std::max<int64_t>(maxY, p.y[i]);
    }
    // Vertices spanning x 10 to 20 give left 7 and width 16.
    return PixelRect{toInt32(static_cast<double>(minX - 3)), toInt32(static_cast<double>(minY - 3)),
        toInt32(static_cast<double>(maxX - minX + 6)), toInt32(static_cast<double>(maxY - minY + 6))};
}

PixelRect handleRefreshRect(const EditHandle& h)
{
    // An 8 by 6 handle gives m = 5, a square 10 wide.
    const int32_t m = toInt32(std::max(h.width, h.height) / 2.0 + 1);
    return PixelRect{toInt32(static_cast<double>(h.x) - m), toInt32(static_cast<double>(h.y) - m), 2 * m, 2 * m};
}

} // namespace veltrano
