// A polygon's edges seen from one station, in walk order: offsets, subtended angle and log of the distance ratio.
#pragma once

#include "model/NilObject.h"
#include "model/PolygonThing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace veltrano {

// Edge j runs from the j-th vertex of the walk (x1, z1) to the next one
// (x2, z2), the last edge back to the first vertex; both relative to the
// station, z downward, r1 and r2 their squared distances from it.
//
// An edge with an end on the station (its logarithm is undefined) or with
// both ends at one point has angle, halfLog and inverseLength2 all 0, so
// every term (a K + b h) / L that it could add is 0.
//
// The arrays belong to the calling thread and hold until its next call.
//
// With L = dx^2 + dz^2 and h = halfLog, the edges' sums come along: each
// taken in four partial sums (edges 0, 4, 8, ...; 1, 5, 9, ...; and so on),
// added as (first + second) + (third + fourth).
struct StationEdges {
    int32_t count = 0;
    double pull = 0; // sum of moment (dx K + dz h) / L
    double T = 0;    // sum of dz (dz K - dx h) / L
    double S = 0;    // sum of -dz (dx K + dz h) / L
    double turn = 0; // sum of K
    const double* dx = nullptr;             // x2 - x1
    const double* dz = nullptr;             // z2 - z1
    const double* moment = nullptr;         // x1 z2 - x2 z1
    const double* angle = nullptr;          // K = th1 - th2 brought into [-pi, pi], th = atan2(z, x)
    const double* halfLog = nullptr;        // ln(r2 / r1) / 2
    const double* inverseLength2 = nullptr; // 1 / (dx^2 + dz^2)
};

// The sums are taken in this many partial sums; the arrays hold whole blocks
// of this many edges, those past the last adding 0.
constexpr int32_t kEdgeLanes = 4;
constexpr int32_t edgeBlocks(int32_t n)
{
    return (n + kEdgeLanes - 1) / kEdgeLanes * kEdgeLanes;
}

// A sum's four partial sums (one per place in a block) added into one.
constexpr double laneTotal(double p0, double p1, double p2, double p3)
{
    return (p0 + p1) + (p2 + p3);
}

// Walks vertices start, start + direction, ... (direction +1 or -1, wrapping
// around 1..n) of the polygon, in metres, seen from the station at x_obs
// (metres along the profile) and z_obs (depth in metres).
StationEdges stationEdges(const PolygonThing& shape, int32_t start, int32_t direction, double x_obs, double z_obs);

// What each edge adds to the sums, edge j at [j]: pull, T and turn add their
// terms, S subtracts its own. Either the pull or T, S and turn may be left
// out (null): those terms are not written.
struct EdgeTerms {
    double* pull = nullptr;
    double* T = nullptr;
    double* S = nullptr;
    double* turn = nullptr;
};

// The terms of e's edges first .. first + count - 1, edge first at out's [0];
// e being what this thread's last stationEdges returned.
void edgeTerms(const StationEdges& e, int32_t first, int32_t count, const EdgeTerms& out);

// The n + 1 vertices stationEdges walks (the first again at the end), in
// metres, depth downward, before they are taken relative to a station.
void walkVertices(const PolygonThing& shape, int32_t start, int32_t direction, double* X, double* Z);

// The terms of edges first .. first + count - 1 of such a walk seen from a
// station, bit for bit those stationEdges finds for them: an edge's terms
// depend on its own ends and the station alone. first + count is at most n.
void walkEdgeTerms(const double* X, const double* Z, int32_t first, int32_t count, double x_obs, double z_obs,
    const EdgeTerms& out);

// How many of the polygon's vertices stand on the station (x_obs, z_obs as for
// stationEdges): those whose squared distance from it, as stationEdges takes it, is 0,
// the ends of the edges that add nothing.
int32_t verticesOnStation(const PolygonThing& shape, double x_obs, double z_obs);

// The sums of another walk of e's edges (e being what this thread's last stationEdges
// returned), bit for bit as stationEdges takes that walk: its edge j is e's edge order[j], for
// j up to edgeBlocks(e.count) (turnedWalkOrder).
StationEdges turnedWalkSums(const StationEdges& e, const int32_t* order);
// The order of the walk of n edges that starts at edge `offset` of another and goes the same
// way round: edge j is the other's edge (j + offset) mod n, and the blocks' places past the last
// edge are the other's own (its blank edges).
std::vector<int32_t> turnedWalkOrder(int32_t n, int32_t offset);

// Where a loop over a set's stations finds a body's edge sums: at station k (its place among
// the set's stations) standing at (x_obs, z_obs), as stationEdges finds them along the walk the
// source was prepared for, each station on one thread.
class StationEdgeSums {
public:
    virtual StationEdges sums(int32_t k, double x_obs, double z_obs) = 0;

protected:
    ~StationEdgeSums() = default;
};

// Whether the common edges' asin and log1p come from glibc's vector math:
// chosen when the program starts, where the processor has AVX2 and FMA.
// allow = false goes back to the scalar functions (for tests: call it while
// no anomaly is being computed). Returns whether the vector math runs now.
bool useVectorMath(bool allow);

inline const PolygonThing& requireShape(const std::shared_ptr<PolygonThing>& shape)
{
    if (!shape)
        throw NilObject("body has no polygon");
    return *shape;
}

} // namespace veltrano
