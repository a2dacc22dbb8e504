// The canvas's polygons and its selection: the list, the selected polygon, its vertex handles.
#pragma once

#include "canvas/PixelRect.h"
#include "canvas/PolygonMoves.h"
#include "model/EditHandle.h"
#include "model/OneBased.h"
#include "model/PolygonThing.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace veltrano {

// The polygons are the bodies' own objects, shared, never copied: on the
// cross-section entry i of myPolygons is the polygon of body i. Nothing here
// draws; the operations say which areas must be redrawn.
struct PolygonEditState {
    OneBased<std::shared_ptr<PolygonThing>> myPolygons; // drawing order, later on top
    std::shared_ptr<PolygonThing> AddingPoly;           // the polygon being drawn
    std::shared_ptr<PolygonThing> EditPolygon;          // the selected polygon
    // While a polygon is selected, entry i is the handle of its vertex i;
    // otherwise the entries are empty. Walkers skip empty entries.
    OneBased<std::shared_ptr<EditHandle>> EditHandles{2};
    std::shared_ptr<EditHandle> mMovingHandle;          // the selected vertex's handle
    int32_t MovingHandleID = 0;                         // its vertex number
    int32_t EditPolygonNumber = 0;                      // index of EditPolygon in myPolygons
    // The run of moves of the selected polygon or vertex: every move goes through it.
    PolygonMoves moves;

    // Appends p (its index becomes the new upper bound). False, with the list
    // unchanged, for no polygon or when the list cannot grow. Re-appending the
    // selected polygon (a refill of the list) gives the selection its new index.
    bool appendPolygon(const std::shared_ptr<PolygonThing>& p);
    // Removes entry i, clearing the selection first when it is the selected
    // polygon; otherwise EditPolygonNumber follows the selected polygon (as
    // syncSelection). Returns the removed polygon; throws OutOfBounds for i
    // outside 1..n.
    std::shared_ptr<PolygonThing> removePolygon(int32_t i);
    // Empties the list for a refill; the selection waits for syncSelection.
    void clearPolygons() { myPolygons.clear(); }

    // The handle of EditHandles under the point (within half its size, taken
    // as a real number, on both axes); the lowest vertex number wins. Sets
    // MovingHandleID on a hit.
    std::shared_ptr<EditHandle> HandleHit(int32_t x, int32_t y);
    // The topmost listed polygon containing the point (the last in the list
    // wins). Sets EditPolygonNumber on a hit.
    std::shared_ptr<PolygonThing> PolygonHit(int32_t x, int32_t y);
    // Puts every handle back on its vertex of the selected polygon.
    void placeHandlesOnVertices();

    // What clearSelection took away, for redrawing.
    struct Dropped {
        std::shared_ptr<EditHandle> handle;
        std::shared_ptr<PolygonThing> polygon;
    };
    Dropped dropSelection();

    // Brings EditPolygonNumber back onto the selected polygon after the list
    // changed, and drops the selection when the polygon is no longer listed.
    // True when the selection is (still) valid.
    bool syncSelection();

    // Puts a handle on every vertex of the selected polygon at its current
    // screen position; the selected vertex's handle follows its vertex.
    void rebuildHandles();
    // Empties every handle entry.
    void emptyHandles();
};

// The area RefreshPolygon redraws: the screen bounding box of p's vertices
// widened by 3 pixels on every side; none for a polygon without vertices.
std::optional<PixelRect> polygonRefreshRect(const PolygonThing& p);
// The area RefreshHandle redraws: the square of half-side max(w, h)/2 + 1 around the handle.
PixelRect handleRefreshRect(const EditHandle& h);

} // namespace veltrano
