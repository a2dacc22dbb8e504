// The selected polygon's run of moves: each move places the vertices from where the run began.
#pragma once

#include "model/OneBased.h"
#include "model/PolygonThing.h"

#include <array>
#include <cstdint>
#include <functional>

namespace veltrano {

// A run of moves of one polygon, or of one vertex of it, by the mouse or the arrow keys:
// the vertices as they were when it began and how far it has gone in whole pixels. Each
// move places the vertices from where the run began, not from where the last move left
// them, so moves that add up to nothing (a nudge and its opposite, a drag there and back)
// leave every vertex as it was, bit for bit, and the model, its file and the anomalies
// with it. A run goes on while the same polygon, or the same vertex of it, is moved
// through the same mapping and its vertices are those the last move left; any other move
// begins a new run from the vertices as they are (an edit in the model window, a zoom,
// another selection).
class PolygonMoves {
public:
    // What places the polygon's model vertices a move found, and rebuilds its screen
    // vertices: the canvas's owner, for a polygon that is part of a model.
    using Place = std::function<void(PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y)>;

    // Moves every vertex by (dx, dy) pixels more. The run's whole offset is converted to
    // model units once, so the shape stays exactly as it was in model units, and a
    // coordinate the run has not moved keeps every vertex's value.
    void movePolygon(PolygonThing& p, int32_t dx, int32_t dy, const Place& place);
    // Moves vertex i (1 <= i <= the screen vertex count; any other i does nothing) to the
    // model point of the pixel (px, py); a coordinate whose pixel is the one the run began
    // at keeps the value it had then.
    void moveVertex(PolygonThing& p, int32_t i, int32_t px, int32_t py, const Place& place);

private:
    // Whether the move of `vertex` (0: the whole polygon) continues the run.
    bool continues(const PolygonThing& p, int32_t vertex) const;
    void begin(const PolygonThing& p, int32_t vertex);
    static std::array<double, 4> mappingOf(const PolygonThing& p);

    const PolygonThing* polygon_ = nullptr;
    int32_t vertex_ = 0;                   // the vertex moved; 0: the whole polygon
    std::array<double, 4> mapping_{};      // the model x of columns 0 and 1, the elevation of rows 0 and 1
    OneBased<double> fromX_, fromY_;       // the vertices when the run began
    OneBased<double> leftX_, leftY_;       // the vertices as the last move left them
    int64_t dx_ = 0;                       // the whole polygon's offset since then, in pixels
    int64_t dy_ = 0;
    int32_t fromPx_ = 0;                   // the vertex's pixel when the run began
    int32_t fromPy_ = 0;
};

} // namespace veltrano
