#include "canvas/LineBatch.h"

#include "canvas/Stamps.h"
#include "platform/PainterGraphics.h"

#include <QPen>

#include <algorithm>

namespace veltrano {

void LineBatch::add(int x1, int y1, int x2, int y2)
{
    lines_.emplace_back(x1, y1, x2, y2);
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
    if (g.ForeColor().alpha() == 255)
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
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
