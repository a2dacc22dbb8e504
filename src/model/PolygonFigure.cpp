// The drawing side of a polygon: its figure, the label spot, hit tests and handles.
#include "model/PolygonThing.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {
constexpr int32_t kMaxLabelProbes = 100000;
} // namespace

void PolygonThing::rebuildFigure()
{
    const int32_t n = x.ubound();
    if (n < 3 || y.ubound() < n) {
        myFigure.reset();
        return;
    }
    auto figure = std::make_shared<FigureShape>();
    figure->FillColor = myColor;
    figure->BorderColor = Color{0, 0, 0};
    figure->BorderWidth = 0.5;
    figure->Border = 100;
    const int64_t ox = x[1];
    const int64_t oy = y[1];
    figure->segments.reserve(static_cast<std::size_t>(n));
    for (int32_t k = 1; k < n; ++k)
        figure->segments.push_back({static_cast<float>(x[k] - ox), static_cast<float>(y[k] - oy),
                                    static_cast<float>(x[k + 1] - ox), static_cast<float>(y[k + 1] - oy)});
    figure->segments.push_back({static_cast<float>(x[n] - ox), static_cast<float>(y[n] - oy), 0.0f, 0.0f});
    myFigure = std::move(figure);
    findLabelSpot();
}

void PolygonThing::findLabelSpot()
{
    const int32_t n = std::min(x.ubound(), y.ubound());
    if (n < 1)
        return;
    int32_t minX = x[1], maxX = x[1], minY = y[1], maxY = y[1];
    int64_t sx = 0, sy = 0;
    for (int32_t k = 1; k <= n; ++k) {
        minX = std::min(minX, x[k]);
        maxX = std::max(maxX, x[k]);
        minY = std::min(minY, y[k]);
        maxY = std::max(maxY, y[k]);
        sx += x[k];
        sy += y[k];
    }
    const int32_t cx = toInt32(static_cast<double>(sx) / n);
    const int32_t cy = toInt32(static_cast<double>(sy) / n);
    if (pointInside(cx, cy)) {
        labelX = cx;
        labelY = cy;
        return;
    }
    const int32_t bx = toInt32((static_cast<double>(minX) + maxX) / 2);
    const int32_t by = toInt32((static_cast<double>(minY) + maxY) / 2);
    if (pointInside(bx, by)) {
        labelX = bx;
        labelY = by;
        return;
    }
    if (maxY == minY || maxX == minX) {
        labelX = cx;
        labelY = cy;
        return;
    }
    const double w = static_cast<double>(maxX) - minX;
    const double h = static_cast<double>(maxY) - minY;
    const double s = std::max(0.05 * std::min(h, w), 1.0);
    int32_t r = toInt32(s);
    double a = 0;
    int32_t px = cx, py = cy;
    // The radius grows by at least one pixel a round, but a long thin polygon
    // far out on an extreme zoom could still take billions of rounds: the
    // search gives up after kMaxLabelProbes moves and falls back to vertex 1.
    const double limit = std::max(h, w);
    for (int32_t probes = 0; !pointInside(px, py) && r < limit && probes < kMaxLabelProbes; ++probes) {
        px = toInt32(px + std::cos(a) * r);
        py = toInt32(py + std::sin(a) * r);
        a = a + 1.5707963269999996;
        if (a > 6.27) {
            r = toInt32(r + s);
            a = 0;
        }
    }
    if (pointInside(px, py)) {
        labelX = px;
        labelY = py;
    } else {
        labelX = x[1];
        labelY = y[1];
    }
}

namespace {
// Crossing test with a ray toward greater y. For pixel arrays every
// coordinate and every difference of two (|d| < 2^33) is exact in a double,
// so the product of two differences is rounded once, exactly as if it were
// formed in wide integers and then converted: no integer product can overflow.
template <class T>
bool crossingInside(const OneBased<T>& xs, const OneBased<T>& ys, double px, double py)
{
    const int32_t n = std::min(xs.ubound(), ys.ubound());
    bool inside = false;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t j = (i < n) ? i + 1 : 1;
        const double xi = xs[i], xj = xs[j], yi = ys[i], yj = ys[j];
        const bool spans = (xi <= px && px < xj) || (xj <= px && px < xi);
        if (!spans)
            continue;
        const double yc = yi + (yj - yi) * (px - xi) / (xj - xi);
        if (py < yc)
            inside = !inside;
    }
    return inside;
}
} // namespace

bool PolygonThing::pointInside(int32_t px, int32_t py) const
{
    return crossingInside(x, y, px, py);
}

bool PolygonThing::pointInsideRaw(int32_t px, int32_t py) const
{
    return crossingInside(x_raw, y_raw, px, py);
}

std::shared_ptr<EditHandle> PolygonThing::pointHandle(int32_t i) const
{
    if (i < 1 || i > x.ubound() || i > y.ubound())
        throw OutOfBounds("pointHandle vertex " + std::to_string(i));
    auto handle = std::make_shared<EditHandle>();
    handle->x = x[i];
    handle->y = y[i];
    handle->width = 5;
    handle->height = 5;
    return handle;
}

bool PolygonThing::copy(const PolygonThing& other)
{
    try {
        label = other.label;
        labelX = other.labelX;
        labelY = other.labelY;
        myColor = other.myColor;
        myFigure = other.myFigure;
        mySectionCanvas = other.mySectionCanvas;
        x = other.x;
        y = other.y;
        x_raw = other.x_raw;
        y_raw = other.y_raw;
        if (x_raw.ubound() == 0 && x.ubound() > 0) {
            if (!rebuildFromScreen())
                return false;
        } else if (x.ubound() != x_raw.ubound()) {
            rebuildFromRaw();
        }
        rebuildFigure();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace veltrano
