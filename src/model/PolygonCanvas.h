// The section canvas's mapping between model coordinates and pixels, as a polygon uses it.
#pragma once

#include <cstdint>

namespace veltrano {

// Implemented by the section canvas; the object outlives the widget so that a
// polygon may keep referring to the last canvas it was attached to.
// XS and YS must work in 64-bit (or double) arithmetic and clamp their result
// into the Int32 range (toInt32), so that an extreme zoom cannot overflow; the
// polygon's hit test and label search rely on screen coordinates being sane.
class PolygonCanvas {
public:
    virtual ~PolygonCanvas() = default;
    virtual int32_t XS(double x) const = 0;      // model x to pixel column
    virtual int32_t YS(double y) const = 0;      // model elevation to pixel row
    virtual double XData(int32_t px) const = 0;  // pixel column to model x
    virtual double YData(int32_t py) const = 0;  // pixel row to model elevation
};

} // namespace veltrano
