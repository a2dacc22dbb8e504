// The vertical gravity anomaly of a 2-D polygonal body, summed edge by edge.
#include "model/Body.h"
#include "model/StationEdges.h"

namespace veltrano {

namespace {

// 2 G (G = 6.6735e-11) times 1000 (g/cc to kg/m^3) times 100000 (m/s^2 to mGal).
constexpr double kTwoG = 0.013347;

} // namespace

double body::gravity(double x_obs, double z_obs)
{
    drawPolarity();
    return settledGravity(x_obs, z_obs);
}

body::Walk body::gravityWalk() const
{
    // Forward from vertex 1 when the vertices run clockwise as drawn with elevation
    // upward, backward from vertex n if not.
    return clockwise ? Walk{1, 1} : Walk{requireShape(myShape).x_raw.ubound(), -1};
}

double body::settledGravity(double x_obs, double z_obs) const
{
    const PolygonThing& shape = requireShape(myShape);
    if (shape.x_raw.ubound() < 1)
        return 0;
    const Walk w = gravityWalk();
    return gravityFrom(stationEdges(shape, w.start, w.direction, x_obs, z_obs));
}

double body::gravityFrom(const StationEdges& e) const
{
    if (e.count < 1)
        return 0;
    // The line integral along an edge is A sin(phi) cos(phi) (K + tan(phi) ln(r2 / r1)),
    // phi the edge's slope and A where its line crosses the station's depth.
    // In the edge's offsets that is (x1 z2 - x2 z1) (dx K + dz ln(r2 / r1) / 2) / (dx^2 + dz^2),
    // which holds for vertical and horizontal edges alike: their sum is e.pull.
    return (kTwoG * density) * e.pull;
}

} // namespace veltrano
