// What the tests of the edge walks share: a polygon whose edges run every way, and a number's
// bits, so that sums are compared bit for bit.
#pragma once

#include "model/PolygonThing.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace veltrano::test {

inline uint64_t bits(double v)
{
    return std::bit_cast<uint64_t>(v);
}

// An uneven ring of n vertices below the surface (elevations negative), in metres.
inline PolygonThing ring(int n)
{
    PolygonThing p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double r = 300 + 90 * std::sin(3 * a) + 41 * std::cos(7 * a);
        p.appendRawPoint(1000 + r * std::cos(a), -600 + 0.7 * r * std::sin(a));
    }
    return p;
}

} // namespace veltrano::test
