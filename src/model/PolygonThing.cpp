/*
 * Keeps a polygon's vertices in two parallel forms, pixels and model units, and converts between
 * them through the canvas or, without one, through the conversion events. Adding, moving,
 * inserting or deleting a vertex updates both forms and ends in rebuildFigure, so the figure
 * follows the pixels. rebuildFromScreen and rescale_raw change model values only and leave the
 * figure alone. The metre readers multiply a model value by its axis scale, which is why
 * rescale_raw changes values and scale together.
 */
#include "model/PolygonThing.h"

#include "model/NumberText.h"

#include <algorithm>
#include <numeric>

namespace veltrano {

// A pixel mapped back through an extreme zoom may lie beyond the range of a double: it is kept
// as the largest of its sign, so that no vertex is infinite (and no later edit, such as the
// midpoint of two vertices, makes one NaN).
double PolygonThing::toModelX(int32_t px) const
{
    if (mySectionCanvas)
        return saturated(mySectionCanvas->XData(px));
    return xdata ? saturated(xdata(px)) : 0.0;
}

double PolygonThing::toModelY(int32_t py) const
{
    if (mySectionCanvas)
        return saturated(mySectionCanvas->YData(py));
    return ydata ? saturated(ydata(py)) : 0.0;
}

int32_t PolygonThing::toScreenX(double xr) const
{
    if (mySectionCanvas)
        return mySectionCanvas->XS(xr);
    return xs ? xs(xr) : 0;
}

int32_t PolygonThing::toScreenY(double yr) const
{
    if (mySectionCanvas)
        return mySectionCanvas->YS(yr);
    return ys ? ys(yr) : 0;
}

// The pixel is kept exactly as given and the model vertex derived from it; appendRawPoint goes the
// other way, keeping the model value exact.
void PolygonThing::appendPoint(int32_t px, int32_t py)
{
    x.append(px);
    y.append(py);
    const double xr = toModelX(px);
    const double yr = toModelY(py);
    x_raw.append(xr);
    y_raw.append(yr);
    rebuildFigure();
}

void PolygonThing::appendRawPoint(double xr, double yr)
{
    x_raw.append(xr);
    y_raw.append(yr);
    const int32_t px = toScreenX(xr);
    const int32_t py = toScreenY(yr);
    x.append(px);
    y.append(py);
    rebuildFigure();
}

// Takes over both arrays and derives every pixel vertex from them. The two must be equally long,
// since rebuildFromRaw counts vertices by x_raw alone.
void PolygonThing::placeRaw(OneBased<double>&& xr, OneBased<double>&& yr)
{
    x_raw = std::move(xr);
    y_raw = std::move(yr);
    rebuildFromRaw();
}

void PolygonThing::rebuildFromRaw()
{
    const int32_t n = x_raw.ubound();
    if (x.ubound() != n || y.ubound() != n) {
        x.resize(n);
        y.resize(n);
    }
    for (int32_t k = 1; k <= n; ++k) {
        x[k] = toScreenX(x_raw[k]);
        y[k] = toScreenY(y_raw[k]);
    }
    rebuildFigure();
}

bool PolygonThing::refitFromRaw()
{
    const int32_t n = x_raw.ubound();
    if (x.ubound() != n || y.ubound() != n) {
        x.resize(n);
        y.resize(n);
    }
    for (int32_t k = 1; k <= n; ++k) {
        x[k] = toScreenX(x_raw[k]);
        y[k] = toScreenY(y_raw[k]);
    }
    // The weak pointer tells whether myFigure is still the very object recorded, so a figure
    // replaced elsewhere forces a rebuild. A label spot moved since then does so too. The ubound
    // tests must precede std::equal, which reads as many elements from x and y as the recorded
    // arrays hold.
    const FigureSource& made = figureSource_;
    const bool same = myFigure && !made.figure.expired() && made.figure.lock() == myFigure && made.color == myColor
        && made.labelX == labelX && made.labelY == labelY && made.x.ubound() == n && made.y.ubound() == n
        && std::equal(made.x.begin(), made.x.end(), x.begin()) && std::equal(made.y.begin(), made.y.end(), y.begin());
    if (same)
        return false;
    rebuildFigure();
    return true;
}

bool PolygonThing::rebuildFromScreen()
{
    // An exception from a conversion is turned into false; vertices converted before it keep their
    // new model values.
    try {
        const int32_t n = x.ubound();
        if (x_raw.ubound() != n) {
            x_raw.resize(n);
            y_raw.resize(n);
        }
        for (int32_t k = 1; k <= n; ++k) {
            x_raw(k) = toModelX(x(k));
            y_raw(k) = toModelY(y(k));
        }
        return true;
    } catch (...) {
        return false;
    }
}

// The pixel goes into the model first and all screen vertices are then derived again, so the
// stored pixel is the one the model value maps to, which need not be exactly px, py. An index
// outside either array is ignored.
void PolygonThing::changePoint(int32_t i, int32_t px, int32_t py)
{
    if (i < 1 || i > x.ubound() || i > x_raw.ubound())
        return;
    x_raw[i] = toModelX(px);
    y_raw[i] = toModelY(py);
    rebuildFromRaw();
}

bool PolygonThing::insertPoint(int32_t i)
{
    const int32_t n = x_raw.ubound();
    if (i < 1 || i > n)
        return false;
    // The edge after the last vertex closes the polygon: with n = 4, i = 4 pairs vertex 4 with
    // vertex 1, and the midpoint is appended as vertex 5. With i = 2 it lies between 2 and 3 and
    // becomes the new vertex 3.
    const int32_t next = (i == n) ? 1 : i + 1;
    // std::midpoint is (a + b) / 2 wherever that sum does not overflow.
    const double mx = std::midpoint(x_raw[i], x_raw[next]);
    const double my = std::midpoint(y_raw[i], y_raw[next]);
    if (i == n) {
        x_raw.append(mx);
        y_raw.append(my);
        const int32_t px = toScreenX(mx);
        const int32_t py = toScreenY(my);
        x.append(px);
        y.append(py);
    } else {
        x_raw.insert(i + 1, mx);
        y_raw.insert(i + 1, my);
        const int32_t px = toScreenX(mx);
        const int32_t py = toScreenY(my);
        // Without a canvas the screen arrays may not mirror the model yet:
        // append, and let the next rebuildFromRaw put them in order.
        if (mySectionCanvas && i <= x.ubound() && i <= y.ubound()) {
            x.insert(i + 1, px);
            y.insert(i + 1, py);
        } else {
            x.append(px);
            y.append(py);
        }
    }
    rebuildFigure();
    return true;
}

bool PolygonThing::deletePoint(int32_t i)
{
    const int32_t n = x_raw.ubound();
    if (i < 1 || i > n)
        return false;
    // At least three vertices must remain, so a triangle refuses to lose one.
    if (n < 4)
        return false;
    x_raw.remove(i);
    y_raw.remove(i);
    // A polygon never shown has fewer screen vertices: remove only what exists.
    if (i <= x.ubound())
        x.remove(i);
    if (i <= y.ubound())
        y.remove(i);
    rebuildFigure();
    return true;
}

void PolygonThing::rescale_raw(double unit)
{
    // An unset scale of 0 means 1. It is written out before the multiplications below, which would
    // otherwise turn every coordinate into 0.
    if (rawXscale == 0)
        rawXscale = 1;
    if (rawYscale == 0)
        rawYscale = 1;
    const int32_t n = x_raw.ubound();
    // Stays 0 only until the unit is recognised; any other unit returns before a coordinate
    // changes.
    double target = 0;
    if (unit == 1)
        target = 1;
    else if (unit == 1000)
        target = 1000;
    else
        return;
    // A coordinate too large for the smaller unit becomes the largest there is, not infinity.
    if (rawXscale != target) {
        // Multiplying by the old scale gives metres, and dividing by 1000 then gives kilometres:
        // 2500 at scale 1 becomes 2.5 at scale 1000, and 2.5 at scale 1000 goes back to 2500.
        for (int32_t k = 1; k <= n; ++k)
            x_raw[k] = saturated(target == 1 ? x_raw[k] * rawXscale : x_raw[k] * rawXscale / 1000);
        rawXscale = target;
    }
    // Each axis has its own scale and is converted only if that differs from the target, so
    // repeating a call changes nothing.
    if (rawYscale != target) {
        for (int32_t k = 1; k <= n; ++k)
            y_raw[k] = saturated(target == 1 ? y_raw[k] * rawYscale : y_raw[k] * rawYscale / 1000);
        rawYscale = target;
    }
}

namespace {
// Vertex i of a model array; an index outside 1..n fails as out of range.
double vertex(const OneBased<double>& values, int32_t i)
{
    if (i < 1 || i > values.ubound())
        throw OutOfBounds("vertex " + std::to_string(i) + " outside 1.." + std::to_string(values.ubound()));
    return values[i];
}
} // namespace

double PolygonThing::xMeters(int32_t i) const
{
    return vertex(x_raw, i) * xScale();
}

double PolygonThing::yMeters(int32_t i) const
{
    return vertex(y_raw, i) * yScale();
}

namespace {
template <class T, class Pick>
T extent(const OneBased<T>& values, Pick pick)
{
    // Starting from the first vertex rather than from 0 keeps the result right when all values lie
    // on one side of zero: -5 and -3 have the greatest value -3.
    if (values.ubound() < 1)
        return T{};
    T result = values[1];
    for (int32_t k = 2; k <= values.ubound(); ++k)
        result = pick(result, values[k]);
    return result;
}
template <class T> T least(T a, T b) { return b < a ? b : a; }
template <class T> T greatest(T a, T b) { return a < b ? b : a; }
} // namespace

double PolygonThing::left_raw() const { return extent(x_raw, least<double>); }
double PolygonThing::right_raw() const { return extent(x_raw, greatest<double>); }
// Top is the smallest y and bottom the largest, in model units as in pixels. As model y is
// elevation, top_raw is the polygon's lowest elevation.
double PolygonThing::top_raw() const { return extent(y_raw, least<double>); }
double PolygonThing::bottom_raw() const { return extent(y_raw, greatest<double>); }
int32_t PolygonThing::leftEdge() const { return extent(x, least<int32_t>); }
int32_t PolygonThing::rightEdge() const { return extent(x, greatest<int32_t>); }
int32_t PolygonThing::topEdge() const { return extent(y, least<int32_t>); }
int32_t PolygonThing::bottom() const { return extent(y, greatest<int32_t>); }
double PolygonThing::left_raw_m() const { return left_raw() * xScale(); }
double PolygonThing::right_raw_m() const { return right_raw() * xScale(); }
double PolygonThing::top_raw_m() const { return top_raw() * yScale(); }
double PolygonThing::bottom_raw_m() const { return bottom_raw() * yScale(); }

} // namespace veltrano
