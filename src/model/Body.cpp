#include "model/Body.h"

#include "model/Angles.h"
#include "model/NilObject.h"

#include <cmath>

namespace veltrano {

namespace {

const PolygonThing& shapeOf(const body& b)
{
    if (!b.myShape)
        throw NilObject("body has no polygon");
    return *b.myShape;
}

// Twice the signed area of the polygon (x to the right, elevation upward):
// positive when the vertices run counter-clockwise. Taken about vertex 1, so
// a small polygon far from the origin keeps its digits; four partial sums
// keep the additions from waiting on each other.
double shoelace(const double* xr, const double* yr, int32_t n)
{
    const double x0 = xr[1];
    const double y0 = yr[1];
    auto term = [=](int32_t k) { return (xr[k] - x0) * (yr[k + 1] - y0) - (xr[k + 1] - x0) * (yr[k] - y0); };
    double sum[4] = {0, 0, 0, 0};
    int32_t k = 2;
    for (; k + 3 < n; k += 4)
        for (int32_t i = 0; i < 4; ++i)
            sum[i] += term(k + i);
    for (; k < n; ++k)
        sum[0] += term(k);
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

} // namespace

void body::drawPolarity()
{
    const PolygonThing& shape = shapeOf(*this);
    const int32_t n = shape.x_raw.ubound();
    if (n < 3)
        return;
    if (shape.y_raw.ubound() < n)
        throw OutOfBounds("polygon has fewer elevations than distances");
    // Called before every anomaly evaluation: read the arrays directly.
    const double* xr = shape.x_raw.storage().data();
    const double* yr = shape.y_raw.storage().data();

    // The sign of the area: for a ring whose edges do not cross it is the
    // turn at any hull vertex; for one whose edges cross (a vertex dragged
    // over its neighbours) it follows the larger part of the body, where the
    // turn at the leftmost vertex could lie on a small twisted loop. No area
    // at all counts as counter-clockwise.
    // Written only when it changes, so that stations reading an unchanged body
    // on several threads at once never write to it.
    const bool cw = shoelace(xr, yr, n) < 0;
    if (clockwise != cw)
        clockwise = cw;
}

double body::slope(int32_t i) const
{
    const PolygonThing& shape = shapeOf(*this);
    const int32_t n = shape.x_raw.ubound();
    if (i < 1 || i > n)
        throw OutOfBounds("slope of edge " + std::to_string(i));
    const int32_t next = (i < n) ? i + 1 : 1;
    const double x1 = shape.x_raw(i);
    const double x2 = shape.x_raw(next);
    const double y1 = shape.y_raw(i);
    const double y2 = shape.y_raw(next);
    if (x1 == x2 && y1 == y2)
        return 0;
    if (x1 == x2)
        return y2 > y1 ? -9e99 : 9e99;
    double dx = x2 - x1;
    double dy = y2 - y1;
    // Vertices more than the largest double apart: the halves' differences have the same ratio
    // and cannot overflow, so the slope never comes out as infinity over infinity.
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        dx = x2 / 2 - x1 / 2;
        dy = y2 / 2 - y1 / 2;
    }
    return dy / dx;
}

double body::dip(int32_t i) const
{
    return std::atan(slope(i)) / degToRad;
}

bool body::insertPoint(int32_t i)
{
    if (!myShape)
        throw NilObject("body has no polygon");
    return myShape->insertPoint(i);
}

double body::real_bottom() const
{
    return shapeOf(*this).bottom_raw();
}

bool body::checkIfAbove(double x, double z)
{
    if (!overheadTest().over(x, z))
        return false;
    overhead = true;
    return true;
}

body::OverheadTest body::overheadTest() const
{
    // Both in metres: the station lies within the body's x range and its
    // elevation (-z) is below the body's deepest vertex.
    const PolygonThing& shape = shapeOf(*this);
    if (shape.x_raw.ubound() < 1)
        return {};
    return OverheadTest{shape.left_raw_m(), shape.right_raw_m(), shape.top_raw_m(), true};
}

} // namespace veltrano
