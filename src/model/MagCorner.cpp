#include "model/MagCorner.h"

#include "model/StationEdges.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace veltrano {

namespace {

// Two directions from the station, to the vertex before and to the vertex after, that lie
// on one line: the sine of the angle between them within a few roundings of 0.
bool oneLine(double px, double pz, double qx, double qz)
{
    const double cross = pz * qx - px * qz;
    return std::fabs(cross) <= 8 * DBL_EPSILON * std::hypot(px, pz) * std::hypot(qx, qz);
}

} // namespace

StationCorner stationCorner(const PolygonThing& shape, int32_t start, int32_t direction, double x_obs, double z_obs)
{
    StationCorner corner;
    const int32_t n = shape.x_raw.ubound();
    if (n < 1 || shape.y_raw.ubound() < n)
        return corner;
    // The walk's vertices (the first again at the end), and which stand on the station, as
    // stationEdges finds them.
    std::vector<double> X(static_cast<std::size_t>(n) + 1);
    std::vector<double> Z(static_cast<std::size_t>(n) + 1);
    walkVertices(shape, start, direction, X.data(), Z.data());
    const auto at = [n](int32_t i) { return static_cast<std::size_t>(i % n); };
    std::vector<char> on(static_cast<std::size_t>(n));
    int32_t count = 0;
    for (std::size_t i = 0; i < on.size(); ++i) {
        const double x = X[i] - x_obs;
        const double z = Z[i] - z_obs;
        on[i] = x * x + z * z == 0 ? 1 : 0;
        count += on[i];
    }
    // Every vertex on the station: an outline of no extent, which adds nothing.
    if (count == 0 || count == n)
        return corner;
    int32_t first = 0;
    while (on[at(first)])
        ++first;
    // Each run of vertices on the station, between the vertex p before it and q after it.
    for (int32_t k = 1; k < n;) {
        if (!on[at(first + k)]) {
            ++k;
            continue;
        }
        const std::size_t p = at(first + k - 1);
        while (k < n && on[at(first + k)])
            ++k;
        const std::size_t q = at(first + k);
        if (!oneLine(X[p] - x_obs, Z[p] - z_obs, X[q] - x_obs, Z[q] - z_obs)) {
            corner.kind = StationCorner::Kind::Sharp;
            return corner;
        }
        const double ends[2][2] = {{X[p], X[q]}, {Z[p], Z[q]}};
        double T = 0;
        double S = 0;
        double turn = 0;
        walkEdgeTerms(ends[0], ends[1], 0, 1, x_obs, z_obs, EdgeTerms{nullptr, &T, &S, &turn});
        corner.kind = StationCorner::Kind::Straight;
        corner.T += T;
        corner.S -= S; // S subtracts its term
        corner.turn += turn;
    }
    return corner;
}

} // namespace veltrano
