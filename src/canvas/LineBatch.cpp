#include "canvas/LineBatch.h"

#include "canvas/Stamps.h"
#include "platform/PainterGraphics.h"

#include <QPen>

#include <algorithm>
#include <cstddef>

namespace veltrano {

namespace {

// Adds the lines of one polyline, its points points[0..n), to `out`, keeping per run of
// points in one column the first, the highest, the lowest and the last.
void addPolyline(const std::vector<QPoint>& points, const QLine& first, std::vector<QLine>& out)
{
    const std::size_t n = points.size();
    const bool onePoint = std::all_of(points.begin(), points.end(), [&](const QPoint& p) { return p == points[0]; });
    if (onePoint) {
        out.push_back(first); // a line of no length: drawn as the plain rule draws it
        return;
    }
    QPoint last = points[0];
    auto to = [&](const QPoint& p) {
        if (p != last)
            out.emplace_back(last, p);
        last = p;
    };
    std::size_t a = 0;
    while (a < n) {
        std::size_t b = a;
        std::size_t top = a, bottom = a;
        while (b + 1 < n && points[b + 1].x() == points[a].x()) {
            ++b;
            if (points[b].y() < points[top].y())
                top = b;
            if (points[b].y() > points[bottom].y())
                bottom = b;
        }
        // a, then top and bottom in their order, then b.
        to(points[a]);
        to(points[std::min(top, bottom)]);
        to(points[std::max(top, bottom)]);
        to(points[b]);
        a = b + 1;
    }
}

} // namespace

std::vector<QLine> fewestLines(const std::vector<QLine>& lines)
{
    std::vector<QLine> out;
    std::vector<QPoint> points;
    std::size_t i = 0;
    while (i < lines.size()) {
        points.clear();
        points.push_back(lines[i].p1());
        std::size_t j = i;
        do {
            points.push_back(lines[j].p2());
            ++j;
        } while (j < lines.size() && lines[j].p1() == lines[j - 1].p2());
        addPolyline(points, lines[i], out);
        i = j;
    }
    return out;
}

void LineBatch::add(int x1, int y1, int x2, int y2)
{
    lines_.emplace_back(x1, y1, x2, y2);
}

void LineBatch::reserve(int n)
{
    if (n > 0)
        lines_.reserve(static_cast<std::size_t>(n));
}

void LineBatch::draw(Graphics& g)
{
    std::vector<QLine> lines;
    lines.swap(lines_);
    const int pen = std::max(g.PenWidth(), g.PenHeight());
    auto* painted = dynamic_cast<PainterGraphics*>(&g);
    if (!painted || pen > 1 || !Stamps::canStamp(g)) {
        for (const QLine& l : lines)
            g.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
        return;
    }
    if (g.ForeColor().alpha() == 255) {
        lines = fewestLines(lines);
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    }
    // The pen of DrawLine; a one-pixel pen has no offset.
    QPen qpen(g.ForeColor());
    qpen.setWidth(pen);
    qpen.setCapStyle(Qt::SquareCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    QPainter& p = painted->painter();
    p.setPen(qpen);
    p.setBrush(Qt::NoBrush);
    if (!lines.empty())
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

} // namespace veltrano
