#include "model/Body.h"

#include "model/Angles.h"
#include "model/ModelContext.h"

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
// positive when the vertices run counter-clockwise.
double shoelace(const double* xr, const double* yr, int32_t n)
{
    double sum = 0;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t next = (k == n) ? 1 : k + 1;
        sum += xr[k] * yr[next] - xr[next] * yr[k];
    }
    return sum;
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

    // The vertex with the least x lies on the convex hull, so the turn there
    // gives the orientation of the whole ring; the first of equals is taken.
    int32_t h = 1;
    double m = xr[1];
    for (int32_t k = 2; k <= n; ++k) {
        if (xr[k] < m) {
            m = xr[k];
            h = k;
        }
    }
    const int32_t f = (h == 1) ? n : h - 1;
    const int32_t g = (h == n) ? 1 : h + 1;
    const double cross = (xr[f] - xr[h]) * (yr[g] - yr[h]) - (xr[g] - xr[h]) * (yr[f] - yr[h]);
    if (cross != 0) {
        clockwise = cross > 0;
        return;
    }
    // The hull vertex and its neighbours lie on one line (typically a vertical
    // side): the sign of the area decides instead.
    clockwise = shoelace(xr, yr, n) < 0;
}

double body::slope(int32_t i) const
{
    const PolygonThing& shape = shapeOf(*this);
    const int32_t n = shape.x_raw.ubound();
    if (i < 1 || i > n)
        throw OutOfBounds("slope of edge " + std::to_string(i));
    const int32_t next = (i < n) ? i + 1 : 1;
    const double dx = shape.x_raw(next) - shape.x_raw(i);
    const double dy = shape.y_raw(next) - shape.y_raw(i);
    if (dx == 0 && dy == 0)
        return 0;
    if (dx == 0)
        return -9e99 * dy / std::abs(dy);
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
    // Both in metres: the station lies within the body's x range and its
    // elevation (-z) is below the body's deepest vertex.
    const PolygonThing& shape = shapeOf(*this);
    if (shape.x_raw.ubound() < 1)
        return false;
    const double elevation = -z;
    if (!(shape.left_raw_m() < x && x < shape.right_raw_m() && elevation < shape.top_raw_m()))
        return false;
    overhead = true;
    return true;
}

} // namespace veltrano
