#include "canvas/LineBatch.h"

#include "canvas/Stamps.h"
#include "platform/PainterGraphics.h"

#include <QPen>

#include <algorithm>
#include <cstddef>

namespace veltrano {

void PolylineReduction::start(const QLine& line)
{
    finish();
    open_ = true;
    first_ = line;
    allSame_ = true;
    last_ = end_ = line.p1();
    startRun(line.p1());
    addPoint(line.p2());
}

void PolylineReduction::endRun()
{
    // The line to the first; then, the rows of the first and the last lying between the
    // highest and the lowest, one line from the highest to the lowest in their order paints
    // what the lines first - highest - lowest - last paint; the next line starts at the last.
    to(runFirst_);
    if (top_ != bottom_) {
        keep(topAt_ <= bottomAt_ ? QLine(top_, bottom_) : QLine(bottom_, top_));
        last_ = runLast_;
    }
}

void PolylineReduction::finish()
{
    if (!open_)
        return;
    open_ = false;
    endRun();
    if (allSame_) {
        // A line of no length: drawn as the plain rule draws it. Nothing else was kept.
        keep(first_);
    }
}

namespace {

bool oneCall(Graphics& g)
{
    const int pen = std::max(g.PenWidth(), g.PenHeight());
    return pen <= 1 && dynamic_cast<PainterGraphics*>(&g) && Stamps::canStamp(g);
}

} // namespace

LineBatch::LineBatch(Graphics& g)
    : g_(g), way_(oneCall(g) ? Way::AllAtOnce : Way::OneByOne),
      reducing_(way_ == Way::AllAtOnce && g.ForeColor().alpha() == 255), reduction_(lines_, true)
{
    if (reducing_)
        pixels_ = opaquePixels(static_cast<PainterGraphics&>(g).painter());
}

void LineBatch::reserve(int n)
{
    if (n > 0 && !reducing_)
        lines_.reserve(static_cast<std::size_t>(n));
}

void LineBatch::draw()
{
    if (reducing_)
        reduction_.finish();
    std::vector<QLine> lines;
    lines.swap(lines_);
    if (way_ == Way::OneByOne) {
        for (const QLine& l : lines)
            g_.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
        return;
    }
    // The pen of DrawLine; a one-pixel pen has no offset.
    QPen qpen(g_.ForeColor());
    qpen.setWidth(std::max(g_.PenWidth(), g_.PenHeight()));
    qpen.setCapStyle(Qt::SquareCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    QPainter& p = static_cast<PainterGraphics&>(g_).painter();
    p.setPen(qpen);
    p.setBrush(Qt::NoBrush);
    if (pixels_) {
        // All of one opaque colour: the order they are drawn in changes no pixel.
        const QRgb colour = g_.ForeColor().rgba();
        const auto written = [&](const QLine& l) { return writeOpaqueLine(*pixels_, colour, l); };
        lines.erase(std::remove_if(lines.begin(), lines.end(), written), lines.end());
    }
    if (!lines.empty())
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

} // namespace veltrano
