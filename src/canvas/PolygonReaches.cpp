/*
 * Decides which polygons a redraw of a rectangle has to draw, keeping the boxes it tests from one
 * redraw to the next. useFont must run first, since it sizes the table that meeting indexes by
 * polygon number. meeting then brings entries up to date in parallel wherever no text needs
 * measuring, has the remaining labels measured in one call on its own thread, and collects the
 * hits in ascending order.
 */
#include "canvas/PolygonReaches.h"

#include "model/NumberText.h"
#include "model/ThreadPool.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

QRect pixelRect(double left, double top, double width, double height)
{
    static constexpr double limit = 1 << 30;
    auto pixel = [](double v) { return toInt32(std::clamp(v, -limit, limit)); };
    const int32_t x1 = pixel(left);
    const int32_t y1 = pixel(top);
    // QRect's two-point constructor takes the far corner as included, hence the -1: left 10 and
    // width 5 give columns 10 to 14. The sum is formed in double, so it cannot wrap before it is
    // clamped.
    return QRect(QPoint(x1, y1), QPoint(pixel(x1 + width - 1), pixel(y1 + height - 1)));
}

QPoint labelPen(int32_t x, int32_t y, int32_t width, int32_t ascent)
{
    // For a spot at (100, 50), width 30 and ascent 8 the pen is (85, 54).
    return {toInt32(x - width / 2.0), toInt32(y + ascent / 2.0)};
}

QRect labelReach(int32_t x, int32_t y, const TextExtent& text, int32_t lineHeight, int32_t ascent)
{
    const int32_t w = text.width;
    // With y 50, line height 12 and a halo of 1 this covers rows 37 to 62.
    const QRect lines = pixelRect(
        x - w / 2.0 - kLabelHalo, static_cast<double>(y) - lineHeight - kLabelHalo, w + 1.0 + 2 * kLabelHalo,
        2.0 * lineHeight + 2 * kLabelHalo);
    if (text.ink.isEmpty())
        return lines;
    // The ink drawn at the label's pen, and the halo drawn around it.
    const QPoint pen = labelPen(x, y, w, ascent);
    return lines.united(pixelRect(static_cast<double>(pen.x()) + text.ink.left() - kLabelHalo,
        static_cast<double>(pen.y()) + text.ink.top() - kLabelHalo, text.ink.width() + 2.0 * kLabelHalo,
        text.ink.height() + 2.0 * kLabelHalo));
}

void PolygonReaches::useFont(const Font& font, int32_t polygons)
{
    if (!(font == font_)) {
        font_ = font;
        kept_.clear();
    }
    // Slot 0 stays unused so that polygon numbers index directly. Surviving entries keep their
    // reach; added ones start with made false and so get measured.
    kept_.resize(static_cast<std::size_t>(std::max(polygons, 0)) + 1);
}

// Runs on pool threads: it writes only entry i and otherwise just reads font_ and p, so different
// polygons need no lock.
bool PolygonReaches::refresh(int32_t i, const PolygonThing& p)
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
        // With ox 100, left -4.5 and right 6.2 the box starts at 100 - 5 - 3 = 92 and is 7 + 5 + 7
        // = 19 wide, so it ends at column 110, which is 3 past 107.
        k.reach.box = pixelRect(static_cast<double>(ox) + std::floor(figure.left) - 3,
            static_cast<double>(oy) + std::floor(figure.top) - 3,
            std::ceil(figure.right) - std::floor(figure.left) + 7, std::ceil(figure.bottom) - std::floor(figure.top) + 7);
    }
    if (!(k.made && k.label == p.label))
        return false;
    // The text is unchanged, so the kept width and ink serve at the new spot.
    if (k.labelX != p.labelX || k.labelY != p.labelY)
        placeLabel(i, p);
    return true;
}

void PolygonReaches::measureLabel(int32_t i, const PolygonThing& p, const TextExtent& extent)
{
    Kept& k = kept_[static_cast<std::size_t>(i)];
    k.label = p.label;
    k.reach.labelWidth = extent.width;
    k.labelInk = extent.ink;
    placeLabel(i, p);
    // Vouches for the box as well as the label, so refresh must have run for this polygon first;
    // meeting keeps that order.
    k.made = true;
}

void PolygonReaches::placeLabel(int32_t i, const PolygonThing& p)
{
    Kept& k = kept_[static_cast<std::size_t>(i)];
    k.labelX = p.labelX;
    k.labelY = p.labelY;
    k.reach.labelBox = labelReach(p.labelX, p.labelY, {k.reach.labelWidth, k.labelInk}, font_.lineHeight, font_.ascent);
}

std::vector<int32_t> PolygonReaches::meeting(
    const QRect& area, const OneBased<std::shared_ptr<PolygonThing>>& polygons, const Measure& measure)
{
    enum : char { Skipped, Outside, Meets, ToMeasure };
    const int32_t n = polygons.ubound();
    // One char per polygon lets threads write neighbouring elements at once, which the packed bits
    // of a vector<bool> would not allow.
    std::vector<char> found(static_cast<std::size_t>(std::max(n, 0)) + 1, Skipped);
    const auto drawable = [](const std::shared_ptr<PolygonThing>& p) {
        return p && p->myFigure && p->x.ubound() >= 1 && p->y.ubound() >= 1;
    };
    const auto meets = [&](int32_t i) {
        const Reach& r = kept_[static_cast<std::size_t>(i)].reach;
        return area.intersects(r.box.united(r.labelBox));
    };
    parallelFor(1, n + 1, [&](int32_t i) {
        const std::shared_ptr<PolygonThing>& p = polygons[i];
        if (!drawable(p))
            return;
        found[static_cast<std::size_t>(i)] = !refresh(i, *p) ? ToMeasure : meets(i) ? Meets : Outside;
    }, 2048);
    std::vector<int32_t> toMeasure;
    std::vector<const std::string*> labels;
    for (int32_t i = 1; i <= n; ++i)
        if (found[static_cast<std::size_t>(i)] == ToMeasure) {
            toMeasure.push_back(i);
            labels.push_back(&polygons[i]->label);
        }
    if (!toMeasure.empty()) {
        // Results are matched by position, so measure must return one extent for each label, in
        // order. The pointers refer to the polygons' own strings, which must stay put during the
        // call.
        const std::vector<TextExtent> extents = measure(labels);
        for (std::size_t k = 0; k < toMeasure.size(); ++k) {
            const int32_t i = toMeasure[k];
            measureLabel(i, *polygons[i], extents[k]);
            found[static_cast<std::size_t>(i)] = meets(i) ? Meets : Outside;
        }
    }
    std::vector<int32_t> meeting;
    for (int32_t i = 1; i <= n; ++i)
        if (found[static_cast<std::size_t>(i)] == Meets)
            meeting.push_back(i);
    return meeting;
}

} // namespace veltrano
