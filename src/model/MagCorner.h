// A magnetic station standing on a vertex of a body's outline: whether the field has a value
// there, and the edge that stands for the two that meet there where it has.
#pragma once

#include "model/PolygonThing.h"

#include <cstdint>

namespace veltrano {

// The edges that end on the station add nothing to its sums (StationEdges). Near a vertex
// where two edges of different directions meet, the field of a magnetised body grows as the
// log of the distance, and what is left where a component's log terms cancel turns with the
// direction the station comes from: the field has no value there (Sharp). Where the two run
// on in one line (a vertex on a straight run of the outline, or an outline that turns back on
// itself), the log terms cancel and the two edges are one edge from the vertex before to the
// vertex after: its terms are those that stand for them (Straight).
struct StationCorner {
    enum class Kind { None, Straight, Sharp };
    Kind kind = Kind::None;
    double T = 0;    // added to the sum T by the edges that stand for those left out
    double S = 0;    // added to S
    double turn = 0; // added to the turn
};

// The vertices on the station of the walk stationEdges(shape, start, direction, x_obs, z_obs)
// takes: Sharp where any is a corner, else the terms of the edges that stand for theirs.
StationCorner stationCorner(const PolygonThing& shape, int32_t start, int32_t direction, double x_obs, double z_obs);

} // namespace veltrano
