// A run of moves: the vertices placed from where the run began.
#include "canvas/PolygonMoves.h"

#include "model/NumberText.h"

#include <algorithm>
#include <bit>

namespace veltrano {

namespace {

bool sameBits(const OneBased<double>& a, const OneBased<double>& b)
{
    return a.ubound() == b.ubound()
        && std::equal(a.begin(), a.end(), b.begin(), [](double u, double v) {
               return std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(v);
           });
}

// A run's offset in pixels as a pixel offset the mapping takes.
int32_t pixels(int64_t offset)
{
    return toInt32(static_cast<double>(offset));
}

} // namespace

std::array<double, 4> PolygonMoves::mappingOf(const PolygonThing& p)
{
    return {p.toModelX(0), p.toModelX(1), p.toModelY(0), p.toModelY(1)};
}

bool PolygonMoves::continues(const PolygonThing& p, int32_t vertex) const
{
    if (polygon_ != &p || vertex_ != vertex)
        return false;
    const std::array<double, 4> now = mappingOf(p);
    for (std::size_t k = 0; k < now.size(); ++k)
        if (std::bit_cast<uint64_t>(now[k]) != std::bit_cast<uint64_t>(mapping_[k]))
            return false;
    return sameBits(p.x_raw, leftX_) && sameBits(p.y_raw, leftY_);
}

void PolygonMoves::begin(const PolygonThing& p, int32_t vertex)
{
    polygon_ = &p;
    vertex_ = vertex;
    mapping_ = mappingOf(p);
    fromX_ = p.x_raw;
    fromY_ = p.y_raw;
    dx_ = 0;
    dy_ = 0;
    fromPx_ = vertex >= 1 ? p.x[vertex] : 0;
    fromPy_ = vertex >= 1 ? p.y[vertex] : 0;
}

void PolygonMoves::movePolygon(PolygonThing& p, int32_t dx, int32_t dy, const Place& place)
{
    const int32_t n = std::min(p.x_raw.ubound(), p.y_raw.ubound());
    if (n < 1)
        return;
    if (!continues(p, 0))
        begin(p, 0);
    dx_ += dx;
    dy_ += dy;
    // The offset in model units, converted once; no offset moves nothing, so a run of
    // horizontal moves keeps every elevation and one of vertical moves every x exactly.
    const double deltaX = dx_ == 0 ? 0.0 : p.toModelX(pixels(dx_)) - p.toModelX(0);
    const double deltaY = dy_ == 0 ? 0.0 : p.toModelY(pixels(dy_)) - p.toModelY(0);
    OneBased<double> x = p.x_raw;
    OneBased<double> y = p.y_raw;
    for (int32_t i = 1; i <= n; ++i) {
        x[i] = deltaX == 0 ? fromX_[i] : fromX_[i] + deltaX;
        y[i] = deltaY == 0 ? fromY_[i] : fromY_[i] + deltaY;
    }
    place(p, std::move(x), std::move(y));
    leftX_ = p.x_raw;
    leftY_ = p.y_raw;
}

void PolygonMoves::moveVertex(PolygonThing& p, int32_t i, int32_t px, int32_t py, const Place& place)
{
    if (i < 1 || i > std::min({p.x.ubound(), p.y.ubound(), p.x_raw.ubound(), p.y_raw.ubound()}))
        return;
    if (!continues(p, i))
        begin(p, i);
    OneBased<double> x = p.x_raw;
    OneBased<double> y = p.y_raw;
    x[i] = px == fromPx_ ? fromX_[i] : p.toModelX(px);
    y[i] = py == fromPy_ ? fromY_[i] : p.toModelY(py);
    place(p, std::move(x), std::move(y));
    leftX_ = p.x_raw;
    leftY_ = p.y_raw;
}

} // namespace veltrano
