// The plot as a picture and on a printed page.
#include "canvas/SectionCanvas.h"

#include "canvas/BodyLabel.h"

#include "model/NumberText.h"
#include "platform/PainterGraphics.h"
#include "platform/VectorShapes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace veltrano {

// Subtracts in 64 bits, so edges far apart cannot overflow, and a frame whose edges are reversed
// gets a size of zero, not a negative one.
QRect SectionCanvas::frameRect() const
{
    const PlotFrame& f = plot();
    // The frame is the pen's band just inside this rectangle.
    const int64_t width = static_cast<int64_t>(f.x_top) - f.x_bottom;
    const int64_t height = static_cast<int64_t>(f.y_bottom) - f.y_top;
    return QRect(f.x_bottom, f.y_top, toInt32(static_cast<double>(std::max<int64_t>(0, width))),
        toInt32(static_cast<double>(std::max<int64_t>(0, height))));
}

// Expects the plot to be drawn and its frame laid out for the same output, since the clip, the
// halo and the polygons' positions follow from it. Empty slots and polygons without a figure are
// passed over.
void SectionCanvas::drawPolygonsForOutput(Graphics& g, double labelSize)
{
    // A body below the section's bottom (or beyond any edge) stays inside the frame.
    const QRect frame = frameRect();
    g.ClipTo(frame);
    // The labels' halo grows with the page's resolution.
    const int32_t halo = std::max(1, toInt32(plot().dpi / 72.0));
    for (const auto& polygon : myPolygons) {
        if (!polygon || !polygon->myFigure)
            continue;
        drawPolygon(g, *polygon, false);
        g.setTextFont(sansFont());
        // Measured before the label size is set, as the plot left it.
        const QString label = QString::fromStdString(polygon->label);
        const int32_t w = g.StringWidth(label);
        g.setTextSize(labelSize);
        // The text is centred on the label's spot: half its width to the left, and the baseline
        // half an ascent below. With labelX 200 and w 60 it starts at 170.
        const double left = polygon->labelX - w / 2.0;
        const double baseline = polygon->labelY + g.TextAscent() / 2.0;
        // Only a label that can show on the page is drawn: a far body's spot lies beyond the pixels.
        const double height = g.TextHeight();
        const QRectF box(left - halo, baseline - height - halo, w + 2.0 * halo, 2 * height + 2.0 * halo);
        if (!box.intersects(QRectF(frame)))
            continue;
        drawBodyLabel(g, label, toInt32(left), toInt32(baseline), labelColors(polygon->myColor), halo);
    }
    g.ClipTo(QRect());
}

// Draws with the layout the canvas has now, so no scale changes. A null image goes back to the
// caller if the picture could not be allocated.
QImage SectionCanvas::MakePicture()
{
    const int32_t ascent = QFontMetrics(canvasFont()).ascent();
    // Three more ascents of height make room for the two lines under the plot: 400 rows and an
    // ascent of 12 give 436.
    QImage picture = allocatePicture(width(), height() + 3 * ascent);
    if (picture.isNull())
        return picture;
    picture.fill(Qt::white);
    QPainter p(&picture);
    PainterGraphics g(p, picture.width(), picture.height());
    DrawPlot(g);
    drawPolygonsForOutput(g, 9);
    const PlotFrame& f = plot();
    VectorText caption;
    caption.TextFont = g.TextFont();
    caption.TextSize = g.TextSize();
    const int32_t x = toInt32((f.x_bottom + static_cast<double>(f.x_top)) / 2);
    caption.Text = Graph_Title;
    drawObject(g, caption, x, toInt32(2.0 * ascent + f.y_bottom + 35));
    caption.Text = ViewLine;
    drawObject(g, caption, x, toInt32(3.0 * ascent + f.y_bottom + 38));
    return picture;
}

// Lays the plot out for the page in the canvas's own frame, draws, then restores the screen
// layout. Every way out after the first change to the frame must go through putBack, or the screen
// would keep the page's pixels.
bool SectionCanvas::PrintPicture(Graphics& g, int32_t left, int32_t right, int32_t top, int32_t bottom,
    int32_t resolution, bool keepAspect)
{
    PlotFrame& f = plot();
    const double w = static_cast<double>(f.x_top) - f.x_bottom;
    const double h = static_cast<double>(f.y_bottom) - f.y_top;
    // A canvas never laid out, or an area of no size, gives no page.
    if (!f.limitsValid() || !(w > 0) || !(h > 0) || right <= left || bottom <= top || resolution <= 0)
        return false;
    // A copy, not a reference: f is overwritten below.
    const PlotFrame screen = f;
    bool pageScales = false;
    // The scales are worked out again from the restored edges, but only once the page's scales may
    // have replaced them.
    auto putBack = [&] {
        f.dpi = screen.dpi;
        f.x_top = screen.x_top;
        f.x_bottom = screen.x_bottom;
        f.y_top = screen.y_top;
        f.y_bottom = screen.y_bottom;
        if (pageScales)
            set_Scales();
    };
    try {
        f.dpi = resolution;
        const double dpi = f.dpi;
        g.setTextSize(dpi * 12 / 72);
        const double asc = g.TextAscent();
        const double tw = g.StringWidth(QStringLiteral("-0.00"));
        // Page pixels per screen pixel, sv by height and sh by width, after the room for text is
        // taken off. Lengths in points become pixels through dpi / 72, so 12 points at 600 dpi are
        // 100 pixels.
        const double sv = ((bottom - top - asc) - 5 * dpi / 72) / h;
        const double J = ShowAxisLabels ? (right - 15) - 6 * dpi / 72 - tw - left - asc : right - left - 30.0;
        const double sh = J / w;
        double s = sh;
        if (keepAspect) {
            // The smaller scale fits both ways and keeps the proportions.
            s = std::min(sv, sh);
            f.y_bottom = toInt32(s * h + top);
        } else {
            f.y_bottom = toInt32((bottom - 2 * asc) - 39 * dpi / 72);
            f.y_top = top;
        }
        f.y_top = top;
        // Half the width left over when the height limits the scale, which centres the plot.
        // Without axis labels, left 0, right 1030, w 500 and s 1.5 give m = (1000 - 750) / 2 =
        // 125, so the plot runs from 140 to 890 with 140 pixels free on either side.
        double m = ShowAxisLabels ? ((((right - 15) - 6 * dpi / 72 - tw - left - w * s) - asc) / 2)
                                  : (((right - left - 30) - s * w) / 2);
        m = toInt32(std::max(0.0, static_cast<double>(toInt32(m))));
        f.x_bottom = ShowAxisLabels ? toInt32(6 * dpi / 72 + tw + left + m + asc) : toInt32(left + m + 15);
        f.x_top = toInt32(f.x_bottom + static_cast<double>(toInt32(s * w)));
        if (f.y_bottom <= f.y_top || f.x_top <= f.x_bottom) {
            putBack(); // too short (or too narrow) for the plot: nothing drawn
            return false;
        }
        // Set before the call, so that putBack also recomputes the scales if set_Scales throws.
        pageScales = true;
        set_Scales();
        DrawPlot(g);
        drawPolygonsForOutput(g, 9 * dpi / 72);
        g.setForeColor(ColorTicks);
        // Measured anew, because the drawing above may have changed the font or its size since asc
        // was taken.
        const double A = g.TextAscent();
        const int32_t titleWidth = g.StringWidth(Graph_Title);
        g.DrawString(Graph_Title, toInt32((f.x_bottom + f.x_top - static_cast<double>(titleWidth)) / 2),
            toInt32(A + f.y_bottom + 35 * dpi / 72));
        const int32_t captionWidth = g.StringWidth(ViewLine);
        g.DrawString(ViewLine, toInt32((f.x_bottom + f.x_top - static_cast<double>(captionWidth)) / 2),
            toInt32(2 * A + f.y_bottom + 35 * dpi / 72));
        g.setForeColor(ColorFill);
    } catch (...) {
        // The screen layout comes back before the exception goes on to the caller.
        putBack();
        throw;
    }
    putBack();
    return true;
}

} // namespace veltrano
