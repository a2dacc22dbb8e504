// A polygon's vertices seen from one station: offsets, squared distance and angle, once per vertex.
#pragma once

#include "model/ModelContext.h"
#include "model/OneBased.h"
#include "model/PolygonThing.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace veltrano {

// One vertex relative to the station: x along the profile, z positive
// downward, r = x^2 + z^2 and th = atan2(z, x).
struct StationVertex {
    double x;
    double z;
    double r;
    double th;
};

// Fills vertices 1..n of the polygon relative to the station (x_obs, z_obs in
// metres, z a depth). Each vertex's angle is shared by its two edges, so the
// edge sums need one atan2 per vertex instead of two per edge. With
// Kilometres the offsets are divided by 1000, as the magnetic sums take them.
// Element 0 of the result is unused. The buffer is reused between calls.
template <bool Kilometres>
const StationVertex* stationVertices(const PolygonThing& shape, double x_obs, double z_obs)
{
    thread_local std::vector<StationVertex> buffer;
    const int32_t n = shape.x_raw.ubound();
    if (shape.y_raw.ubound() < n)
        throw OutOfBounds("polygon has fewer elevations than distances");
    if (buffer.size() < static_cast<std::size_t>(n) + 1)
        buffer.resize(static_cast<std::size_t>(n) + 1);
    const double* xr = shape.x_raw.storage().data();
    const double* yr = shape.y_raw.storage().data();
    const double sx = shape.xScale();
    const double sy = shape.yScale();
    StationVertex* v = buffer.data();
    for (int32_t k = 1; k <= n; ++k) {
        // The vertex in metres (elevation upward), then relative to the station.
        double x = xr[k] * sx - x_obs;
        double z = -(yr[k] * sy) - z_obs;
        if constexpr (Kilometres) {
            x = x / 1000;
            z = z / 1000;
        }
        v[k] = StationVertex{x, z, x * x + z * z, std::atan2(z, x)};
    }
    return v;
}

// The next vertex of a walk in direction +1 or -1 around a ring of n vertices.
inline int32_t ringStep(int32_t k, int32_t direction, int32_t n)
{
    k += direction;
    if (k > n)
        return 1;
    if (k < 1)
        return n;
    return k;
}

inline const PolygonThing& requireShape(const std::shared_ptr<PolygonThing>& shape)
{
    if (!shape)
        throw NilObject("body has no polygon");
    return *shape;
}

} // namespace veltrano
