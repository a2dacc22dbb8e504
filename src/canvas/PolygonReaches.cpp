#include "canvas/PolygonReaches.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

QRect pixelRect(double left, double top, double width, double height)
{
    static constexpr double limit = 1 << 30;
    auto pixel = [](double v) { return toInt32(std::clamp(v, -limit, limit)); };
    const int32_t x1 = pixel(left);
    const int32_t y1 = pixel(top);
    return QRect(QPoint(x1, y1), QPoint(pixel(x1 + width - 1), pixel(y1 + height - 1)));
}

void PolygonReaches::useFont(const Font& font, int32_t polygons)
{
    if (!(font == font_)) {
        font_ = font;
        kept_.clear();
    }
    kept_.resize(static_cast<std::size_t>(std::max(polygons, 0)) + 1);
}

const PolygonReaches::Reach& PolygonReaches::of(
    int32_t i, const PolygonThing& p, const std::function<int32_t(const std::string&)>& measure)
{
    Kept& k = kept_[static_cast<std::size_t>(i)];
    const FigureShape& figure = *p.myFigure;
    const int32_t ox = p.x[1];
    const int32_t oy = p.y[1];
    const bool boxKept = k.made && k.left == figure.left && k.right == figure.right && k.top == figure.top
        && k.bottom == figure.bottom && k.ox == ox && k.oy == oy;
    if (!boxKept) {
        k.left = figure.left;
        k.right = figure.right;
        k.top = figure.top;
        k.bottom = figure.bottom;
        k.ox = ox;
        k.oy = oy;
        k.reach.box = pixelRect(static_cast<double>(ox) + std::floor(figure.left) - 3,
            static_cast<double>(oy) + std::floor(figure.top) - 3,
            std::ceil(figure.right) - std::floor(figure.left) + 7, std::ceil(figure.bottom) - std::floor(figure.top) + 7);
    }
    const bool widthKept = k.made && k.label == p.label;
    if (!widthKept) {
        k.label = p.label;
        k.reach.labelWidth = measure(p.label);
    }
    if (!widthKept || k.labelX != p.labelX || k.labelY != p.labelY) {
        k.labelX = p.labelX;
        k.labelY = p.labelY;
        const int32_t w = k.reach.labelWidth;
        const int32_t lineHeight = font_.lineHeight;
        k.reach.labelBox = pixelRect(p.labelX - w / 2.0 - kLabelHalo,
            static_cast<double>(p.labelY) - lineHeight - kLabelHalo, w + 1.0 + 2 * kLabelHalo,
            2.0 * lineHeight + 2 * kLabelHalo);
    }
    k.made = true;
    return k.reach;
}

} // namespace veltrano
