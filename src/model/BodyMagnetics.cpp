// The magnetic anomaly vector of a 2-D polygonal body: two edge sums, then the field directions.
#include "model/Body.h"
#include "model/ModelContext.h"
#include "model/Sorting.h"
#include "model/VertexFrame.h"

#include <cmath>

namespace veltrano {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// The geometric sums T and S of the ring walked clockwise (elevation upward).
struct EdgeSums {
    double T = 0;
    double S = 0;
};

EdgeSums edgeSums(const PolygonThing& shape, bool clockwise, double x_obs, double z_obs)
{
    EdgeSums sums;
    const int32_t n = shape.x_raw.ubound();
    if (n < 1)
        return sums;
    const StationVertex* v = stationVertices<true>(shape, x_obs, z_obs);

    // Clockwise rings start at vertex n and go forward (n to 1, 1 to 2, ...);
    // the others start at vertex 1 and go backward (1 to n, n to n-1, ...).
    const int32_t direction = clockwise ? 1 : -1;
    int32_t a = clockwise ? n : 1;
    for (int32_t j = 0; j < n; ++j) {
        const int32_t b = ringStep(a, direction, n);
        const StationVertex& p1 = v[a];
        const StationVertex& p2 = v[b];
        a = b;
        // A horizontal edge (or one of no length) adds nothing, and neither
        // does an edge with an end on the station, whose logarithm is undefined.
        if (p2.z == p1.z)
            continue;
        if ((p1.x == 0 && p1.z == 0) || (p2.x == 0 && p2.z == 0))
            continue;
        double K = p1.th - p2.th;
        if (K > kPi)
            K -= kTwoPi;
        else if (K < -kPi)
            K += kTwoPi;
        const double dA = p1.x - p2.x;
        const double dZ = p2.z - p1.z;
        const double L = Utilities::sqr(dA) + Utilities::sqr(dZ);
        const double lnr = 0.5 * std::log(p2.r / p1.r);
        const double zz = Utilities::sqr(dZ) / L;
        const double az = dA * dZ / L;
        sums.T += zz * K + az * lnr;
        sums.S += K * az - lnr * zz;
    }
    return sums;
}

} // namespace

Vector3dRef body::mag(double x_obs, double z_obs)
{
    auto v = std::make_shared<myVector3d>();
    drawPolarity();
    const PolygonThing& shape = requireShape(myShape);
    if (shape.x_raw.ubound() < 1)
        return v;
    const EdgeSums sums = edgeSums(shape, clockwise, x_obs, z_obs);
    const double T = sums.T;
    const double S = sums.S;

    const ModelContext& context = modelContext();
    const double inclination = context.magInclination();
    const double azimuth = context.profileAzimuth();
    const double cI = std::cos(inclination);
    const double sI = std::sin(inclination);
    const double cAD = std::cos(azimuth - context.magDeclination());

    v->x = 0;
    v->z = 0;
    if (susceptibility != 0 && context.inducedChecked()) {
        const double f = susceptibility * context.magIntensity();
        v->x = 2 * f * (cI * cAD * T + sI * S);
        v->z = 2 * f * (cI * cAD * S - sI * T);
    }
    if (remanence != 0 && context.remanentChecked()) {
        const double ci = std::cos(remInc);
        const double si = std::sin(remInc);
        const double cd = std::cos(azimuth - remDec);
        const double r = remanence * 100000; // emu/cc to the nT scale
        v->x = v->x + 2 * r * (ci * cd * T + si * S);
        v->z = v->z + 2 * r * (ci * cd * S - si * T);
    }
    // The total-field anomaly is the projection on the ambient field's direction.
    v->y = v->x * cI * cAD + v->z * sI;
    return v;
}

} // namespace veltrano
