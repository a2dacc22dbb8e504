// The three-component anomaly vector (nT), shared by reference like every object of the model.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

namespace veltrano {

// x: horizontal along the profile; y: total-field anomaly (projection on the
// ambient field); z: vertical, positive downward.
class myVector3d {
public:
    double x = 0;
    double y = 0;
    double z = 0;

    void load(double newX, double newY, double newZ) { x = newX; y = newY; z = newZ; }
    std::shared_ptr<myVector3d> copy() const { return std::make_shared<myVector3d>(*this); }
    void add(const myVector3d& v) { x += v.x; y += v.y; z += v.z; }
};

using Vector3dRef = std::shared_ptr<myVector3d>;

// Whether no component is a NaN or an infinity.
inline bool isFinite(const myVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The sum of the n vectors from v, each component added in order from +0 (as add does).
inline myVector3d sumInOrder(const myVector3d* v, int32_t n)
{
    double sx = 0;
    double sy = 0;
    double sz = 0;
    for (int32_t j = 0; j < n; ++j) {
        sx += v[j].x;
        sy += v[j].y;
        sz += v[j].z;
    }
    myVector3d sum;
    sum.load(sx, sy, sz);
    return sum;
}

} // namespace veltrano
