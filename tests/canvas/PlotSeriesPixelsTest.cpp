// The series drawn by the canvas, pixel for pixel against a plain drawing of the same
// points: every segment a line of its own, every symbol stamped on its own.
#include "CanvasTestSupport.h"

#include "canvas/Stamps.h"
#include "common/Symbols.h"
#include "model/NumberText.h"
#include "platform/PainterGraphics.h"

#include <QPainter>

#include <array>
#include <cmath>
#include <functional>

namespace veltrano {
namespace {

using namespace test;

// A background that shows any pixel painted or left out.
QImage background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    return image;
}

// The series as the plain rule draws it: lines between neighbouring shown points of one
// symbol, both inside the plot, then each shown point inside: its colour, error bar, symbol.
// (StampsTest checks the stamps against the symbols drawn as shapes; with translucent
// colours they differ, and stay as they were.)
void plainSeries(Graphics& g, const SectionCanvas& c, Stamps& stamps)
{
    const int32_t n = c.drawableCount();
    const PlotFrame& f = c.plot();
    auto inside = [&](int32_t i) {
        const int32_t x = c.XS(c.xd_Data[i]), y = c.YS(c.yd_Data[i]);
        return x >= f.x_bottom && x <= f.x_top && y >= f.y_top && y <= f.y_bottom;
    };
    int32_t previous = 0;
    g.setForeColor(c.ColorLine);
    for (int32_t i = 1; c.Lines && i <= n; ++i) {
        if (c.pt_vis[i] == PointVisibility::Hidden)
            continue;
        if (previous > 0 && c.shape[i] == c.shape[previous] && inside(i) && inside(previous))
            g.DrawLine(c.XS(c.xd_Data[previous]), c.YS(c.yd_Data[previous]), c.XS(c.xd_Data[i]), c.YS(c.yd_Data[i]));
        previous = i;
    }
    g.setForeColor(Qt::black);
    for (int32_t i = 1; i <= n; ++i) {
        if (c.pt_vis[i] == PointVisibility::Hidden || !inside(i))
            continue;
        if (c.pt_vis[i] == PointVisibility::Visible)
            g.setForeColor(c.ColorVis);
        else if (c.pt_vis[i] == PointVisibility::Selected)
            g.setForeColor(c.ColorSel);
        const int32_t x = c.XS(c.xd_Data[i]), y = c.YS(c.yd_Data[i]);
        if (c.yd_err[i] > 0)
            Utilities::drawErrorBar(g, x, y, toInt32(c.yd_err[i] * f.scale_y));
        stamps.drawSymbol(g, c.shape[i], c.symbolSize, x, y, g.ForeColor());
    }
}

// A small deterministic generator, so that every run draws the same points.
struct Lcg {
    uint32_t state = 12345;
    int32_t below(int32_t n) { return static_cast<int32_t>((state = state * 1664525u + 1013904223u) >> 8) % n; }
};

// A profile as the panes get it: a calculated curve (symbol 3, selected) and its observations
// (symbol 5, visible), many stations to a pixel column, stations on top of each other.
void profile(SectionCanvas& c, Lcg&)
{
    const int32_t n = 3000;
    for (int32_t k = 0; k < n; ++k)
        c.addPoint(100.0 * k / n, -500 + 400 * std::sin(k / 300.0), -1, PointVisibility::Selected, 3);
    for (int32_t k = 0; k < n; ++k)
        c.addPoint(100.0 * (k - k % 3) / n, -520 + 380 * std::sin(k / 290.0), -1, PointVisibility::Visible, 5);
}

// Everything mixed: hidden points, points off the plot, other codes of visibility, symbols
// changing, error bars, jumps, and points repeated on the same spot in another colour,
// symbol or with an error bar.
void mixed(SectionCanvas& c, Lcg& r)
{
    double y = -500;
    int32_t symbol = 3;
    for (int32_t k = 0; k < 1500; ++k) {
        const double x = -5 + r.below(1100) / 10.0;
        if (r.below(4) != 0)
            y = -1050 + r.below(1110);
        const int32_t times = r.below(3) == 0 ? 3 : 1;
        for (int32_t t = 0; t < times; ++t) {
            const int32_t vis = std::array<int32_t, 6>{0, 1, 2, 1, 2, 3}[static_cast<std::size_t>(r.below(6))];
            const double err = r.below(5) == 0 ? r.below(200) : -1;
            if (r.below(3) == 0)
                symbol = std::array<int32_t, 5>{3, 5, 8, 0, 1}[static_cast<std::size_t>(r.below(5))];
            c.addPoint(x, y, err, vis, symbol);
        }
    }
}

struct SeriesCase {
    const char* name;
    std::function<void(SectionCanvas&, Lcg&)> points;
    int pen;
    QColor line;
    QColor selected;
};

class SeriesPixels : public CanvasFixture {};

TEST_F(SeriesPixels, DrawnAsThePlainRuleDrawsThem)
{
    const SeriesCase cases[] = {
        {"profile", profile, 1, Qt::black, QColor(0, 0, 255)},
        {"mixed", mixed, 1, QColor(20, 90, 30), QColor(0, 0, 255)},
        {"wide pen", mixed, 2, QColor(20, 90, 30), QColor(0, 0, 255)},
        {"translucent", profile, 1, QColor(20, 90, 30, 120), QColor(0, 0, 255, 90)},
        {"translucent mixed", mixed, 1, QColor(20, 90, 30, 120), QColor(0, 0, 255, 90)},
    };
    setLimits(0, 100, -1000, 0);
    for (const SeriesCase& c : cases) {
        canvas->clearPoints();
        Lcg random;
        c.points(*canvas, random);
        canvas->ColorLine = c.line;
        canvas->ColorSel = c.selected;
        canvas->symbolSize = 3;
        QImage drawn = background(canvas->width(), canvas->height());
        QImage plain = drawn;
        QColor drawnFore, plainFore;
        Stamps stamps;
        for (int pass = 0; pass < 2; ++pass) { // the stamps made, then the stamps kept
            drawn = plain = background(canvas->width(), canvas->height());
            for (auto [image, fore, canvasDraws] :
                {std::tuple(&drawn, &drawnFore, true), std::tuple(&plain, &plainFore, false)}) {
                QPainter p(image);
                PainterGraphics g(p, image->width(), image->height());
                g.setPenWidth(c.pen);
                g.setPenHeight(c.pen);
                if (canvasDraws)
                    canvas->Plot_Data(g);
                else
                    plainSeries(g, *canvas, stamps);
                *fore = g.ForeColor();
            }
            EXPECT_EQ(drawn, plain) << c.name << ", pass " << pass;
            EXPECT_EQ(drawnFore, plainFore) << c.name;
        }
    }
}

} // namespace
} // namespace veltrano
