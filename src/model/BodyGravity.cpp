// The vertical gravity anomaly of a 2-D polygonal body, summed edge by edge.
#include "model/Body.h"
#include "model/VertexFrame.h"

#include <cmath>

namespace veltrano {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// 2 G (G = 6.6735e-11) times 1000 (g/cc to kg/m^3) times 100000 (m/s^2 to mGal).
constexpr double kTwoG = 0.013347;

// An edge with an end on the station, or of no length, adds nothing.
inline bool skipped(const StationVertex& a, const StationVertex& b)
{
    return (a.x == 0 && a.z == 0) || (b.x == 0 && b.z == 0) || (a.x == b.x && a.z == b.z);
}

// The line integral along one edge, from vertex a to vertex b, both relative
// to the station.
inline double edgeTerm(const StationVertex& a, const StationVertex& b)
{
    const double x1 = a.x, z1 = a.z, x2 = b.x, z2 = b.z;
    double K = a.th - b.th;
    while (K > kPi)
        K -= kTwoPi;
    while (K < -kPi)
        K += kTwoPi;
    if (x2 == x1) // vertical edge: x1^2 + z2^2 is the end's squared distance
        return (x1 / 2) * std::log(b.r / a.r);
    if (z2 == z1) // horizontal edge
        return -(z1 * K);
    const double Q = (z2 - z1) / (x2 - x1);
    const double A = (x1 * z2 - x2 * z1) / (z2 - z1);
    const double R = b.r / a.r;
    return (Q * A) / (1 + Q * Q) * (K + (Q / 2) * std::log(R));
}

} // namespace

double body::gravity(double x_obs, double z_obs)
{
    drawPolarity();
    const PolygonThing& shape = requireShape(myShape);
    const int32_t n = shape.x_raw.ubound();
    if (n < 1)
        return 0;
    const StationVertex* v = stationVertices<false>(shape, x_obs, z_obs);

    // Walk the ring clockwise as drawn with elevation upward: forward from
    // vertex 1 when the vertices run clockwise, backward from vertex n if not.
    const int32_t direction = clockwise ? 1 : -1;
    int32_t a = clockwise ? 1 : n;
    const double factor = kTwoG * density;
    double sum = 0;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t b = ringStep(a, direction, n);
        if (!skipped(v[a], v[b]))
            sum = sum + factor * edgeTerm(v[a], v[b]);
        a = b;
    }
    return sum;
}

} // namespace veltrano
