// The drawing side of a polygon: its figure, hit tests and handles (the label spot is in PolygonLabel.cpp).
#include "model/PolygonThing.h"

#include <algorithm>

namespace veltrano {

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
    // A fill the owner has set (0 while the polygon is being drawn) stays
    // with the polygon when its figure is remade.
    figure->Fill = myFigure ? myFigure->Fill : 100;
    const int64_t ox = x[1];
    const int64_t oy = y[1];
    figure->segments.reserve(static_cast<std::size_t>(n));
    for (int32_t k = 1; k < n; ++k)
        figure->segments.push_back({static_cast<float>(x[k] - ox), static_cast<float>(y[k] - oy),
                                    static_cast<float>(x[k + 1] - ox), static_cast<float>(y[k + 1] - oy)});
    figure->segments.push_back({static_cast<float>(x[n] - ox), static_cast<float>(y[n] - oy), 0.0f, 0.0f});
    for (const FigureSegment& s : figure->segments) {
        figure->left = std::min(figure->left, s.x1);
        figure->right = std::max(figure->right, s.x1);
        figure->top = std::min(figure->top, s.y1);
        figure->bottom = std::max(figure->bottom, s.y1);
    }
    myFigure = std::move(figure);
    findLabelSpot();
    figureSource_ = FigureSource{x, y, myColor, labelX, labelY, myFigure};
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
