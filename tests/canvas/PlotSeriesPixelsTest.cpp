// The series drawn by the canvas, pixel for pixel against a plain drawing of the same
// points: every segment a line of its own, every symbol stamped on its own.
#include "CanvasTestSupport.h"

#include "canvas/LineBatch.h"
#include "canvas/Stamps.h"
#include "common/Symbols.h"
#include "model/MissingValue.h"
#include "model/NumberText.h"
#include "platform/PainterGraphics.h"

#include <QPainter>
#include <QRegion>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace veltrano {
namespace {

using namespace test;

// The lines that paint the same pixels as `lines` in one opaque colour with a one-pixel pen:
// the reduction a batch makes, repeats kept.
std::vector<QLine> fewestLines(const std::vector<QLine>& lines)
{
    std::vector<QLine> out;
    PolylineReduction reduction(out, false);
    for (const QLine& l : lines)
        reduction.add(l);
    reduction.finish();
    return out;
}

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

// A long profile as a survey gives it: 10,000 stations, the calculated curve and the
// observations, with stretches of stations without a position (hidden), observations
// missing (hidden), values missing (far below the plot) and a jump.
void survey(SectionCanvas& c, Lcg& r)
{
    const int32_t n = 10000;
    auto x = [&](int32_t k) { return 100.0 * k / n; };
    auto noPosition = [&](int32_t k) { return k % 2500 >= 1200 && k % 2500 < 1260; };
    for (int32_t k = 0; k < n; ++k) {
        const double y = k > 7000 && k < 7100 ? kMissingValue : -500 + 400 * std::sin(k / 700.0) + (k > 5000 ? 150 : 0);
        c.addPoint(x(k), y, -1, noPosition(k) ? PointVisibility::Hidden : PointVisibility::Selected, 3);
    }
    for (int32_t k = 0; k < n; ++k) {
        const bool missing = (k / 400) % 5 == 3;
        const double y = -520 + 380 * std::sin(k / 650.0) + r.below(60);
        c.addPoint(x(k), missing ? kMissingValue : y, -1,
            noPosition(k) || missing ? PointVisibility::Hidden : PointVisibility::Visible, 5);
    }
}

// Counts the pictures drawn (the stamps) on its way to the painter.
class CountingGraphics : public PainterGraphics {
public:
    using PainterGraphics::PainterGraphics;
    void DrawPicture(const QImage& picture, int x, int y) override
    {
        ++pictures;
        PainterGraphics::DrawPicture(picture, x, y);
    }
    int pictures = 0;
};

// The spots a series shows a symbol on: symbol, visibility, column and row of each shown point inside.
std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> symbolSpots(const SectionCanvas& c)
{
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t>> spots;
    const PlotFrame& f = c.plot();
    for (int32_t i = 1; i <= c.drawableCount(); ++i) {
        const int32_t x = c.XS(c.xd_Data[i]), y = c.YS(c.yd_Data[i]);
        if (c.pt_vis[i] != PointVisibility::Hidden && x >= f.x_bottom && x <= f.x_top && y >= f.y_top
            && y <= f.y_bottom)
            spots.emplace(c.shape[i], c.pt_vis[i], x, y);
    }
    return spots;
}

TEST_F(SeriesPixels, LongProfilesDrawnAsThePlainRuleDrawsThem)
{
    struct LongCase {
        int width;
        double xMin, xMax;
        QColor line;
    };
    const LongCase cases[] = {
        {250, 0, 100, Qt::black},
        {700, 0, 100, QColor(20, 90, 30)},
        {1200, 0, 100, Qt::black},
        {700, 20, 45, QColor(20, 90, 30)},  // zoomed in: a few stations to a column, the rest off the plot
        {400, -50, 150, Qt::black},          // zoomed out
        {700, 0, 100, QColor(20, 90, 30, 120)}, // translucent: every line drawn
    };
    for (const LongCase& c : cases) {
        canvas = makeCanvas(c.width, 300);
        setLimits(c.xMin, c.xMax, -1000, 0);
        Lcg random;
        survey(*canvas, random);
        canvas->ColorLine = c.line;
        canvas->ColorSel = QColor(0, 0, 255);
        canvas->symbolSize = 3;
        const std::string name = std::to_string(c.width) + " px, x " + Str(c.xMin) + ".." + Str(c.xMax);
        Stamps stamps;
        QImage drawn = background(canvas->width(), canvas->height());
        QImage plain = drawn;
        int stamped = 0;
        {
            QPainter p(&drawn);
            CountingGraphics g(p, drawn.width(), drawn.height());
            canvas->Plot_Data(g);
            stamped = g.pictures;
        }
        {
            QPainter p(&plain);
            PainterGraphics g(p, plain.width(), plain.height());
            plainSeries(g, *canvas, stamps);
        }
        EXPECT_EQ(drawn, plain) << name;
        // Each spot is stamped once: all stamps of a half are of one symbol in one colour.
        EXPECT_EQ(stamped, static_cast<int>(symbolSpots(*canvas).size())) << name;
    }
}

// Points on the plot's edges, just outside them and in the corners, of every visibility,
// some with error bars and some on top of one another.
void edges(SectionCanvas& c, Lcg& r)
{
    const double xs[] = {0, 0.01, 50, 99.99, 100, -0.3, 100.3};
    const double ys[] = {-1000, -999, -500, -1, 0, -1004, 4};
    for (int32_t k = 0; k < 700; ++k) {
        const double x = xs[r.below(7)], y = ys[r.below(7)];
        const int32_t vis = std::array<int32_t, 5>{0, 1, 2, 1, 3}[static_cast<std::size_t>(r.below(5))];
        const int32_t symbol = std::array<int32_t, 6>{3, 5, 0, 8, 1, 2}[static_cast<std::size_t>(r.below(6))];
        c.addPoint(x, y, r.below(6) == 0 ? r.below(300) : -1, vis, symbol);
    }
}

// The series under a clip (the plot's, one across its edges, one pixel, none at all),
// as the screen's and a picture's painters may hold one.
TEST_F(SeriesPixels, ClippedDrawnAsThePlainRuleDrawsThem)
{
    struct ClipCase {
        const char* name;
        std::function<void(QPainter&, const PlotFrame&)> clip;
    };
    const ClipCase clips[] = {
        {"none", [](QPainter&, const PlotFrame&) {}},
        {"the plot", [](QPainter& p, const PlotFrame& f) {
             p.setClipRect(QRect(QPoint(f.x_bottom, f.y_top), QPoint(f.x_top, f.y_bottom)));
         }},
        {"across the plot's corner", [](QPainter& p, const PlotFrame& f) {
             p.setClipRect(QRect(f.x_bottom - 3, f.y_top - 2, 90, 70));
         }},
        {"one pixel", [](QPainter& p, const PlotFrame& f) { p.setClipRect(QRect(f.x_top, f.y_bottom, 1, 1)); }},
        {"two rectangles", [](QPainter& p, const PlotFrame& f) {
             QRegion region(f.x_bottom, f.y_top, 40, 40);
             region += QRect(f.x_top - 50, f.y_bottom - 30, 60, 40);
             p.setClipRegion(region);
         }},
    };
    struct ColourCase {
        QColor visible, selected;
    };
    const ColourCase colours[] = {
        {QColor(0x7F, 0x7F, 0xFF), QColor(0, 0, 255)},
        {QColor(200, 30, 30, 140), QColor(0, 0, 255)},
    };
    setLimits(0, 100, -1000, 0);
    for (const auto& points : {std::function<void(SectionCanvas&, Lcg&)>(edges), std::function<void(SectionCanvas&, Lcg&)>(mixed)})
        for (const ClipCase& clip : clips)
            for (const ColourCase& colour : colours)
                for (int32_t size : {0, 3, 7}) {
                    canvas->clearPoints();
                    Lcg random;
                    points(*canvas, random);
                    canvas->ColorVis = colour.visible;
                    canvas->ColorSel = colour.selected;
                    canvas->symbolSize = size;
                    const std::string name = std::string(clip.name) + ", " + colour.visible.name(QColor::HexArgb).toStdString()
                        + ", size " + std::to_string(size);
                    Stamps stamps;
                    QImage drawn = background(canvas->width(), canvas->height());
                    QImage plain = drawn.copy();
                    QColor drawnFore, plainFore;
                    for (auto [image, fore, canvasDraws] :
                        {std::tuple(&drawn, &drawnFore, true), std::tuple(&plain, &plainFore, false)}) {
                        QPainter p(image);
                        clip.clip(p, canvas->plot());
                        PainterGraphics g(p, image->width(), image->height());
                        if (canvasDraws)
                            canvas->Plot_Data(g);
                        else
                            plainSeries(g, *canvas, stamps);
                        *fore = g.ForeColor();
                    }
                    EXPECT_EQ(drawn, plain) << name;
                    EXPECT_EQ(drawnFore, plainFore) << name;
                }
}

// Lines drawn as the batch draws them: one call, a one-pixel pen of one opaque colour.
QImage drawnLines(const std::vector<QLine>& lines)
{
    QImage image = background(420, 320);
    QPainter p(&image);
    QPen pen(QColor(20, 90, 30));
    pen.setWidth(1);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    if (!lines.empty())
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    return image;
}

// A polyline through the points, as the canvas hands it over: each line from the last one's end.
std::vector<QLine> polyline(const std::vector<QPoint>& points)
{
    std::vector<QLine> lines;
    for (std::size_t i = 1; i < points.size(); ++i)
        lines.emplace_back(points[i - 1], points[i]);
    return lines;
}

TEST(FewestLines, PaintTheSamePixelsWithAtMostFourPointsAColumn)
{
    Lcg r;
    std::vector<QPoint> dense, repeated, zigzag, steep;
    for (int32_t k = 0; k < 10000; ++k) // 25 points to a column, rows wandering
        dense.emplace_back(10 + k / 25, 160 + static_cast<int>(120 * std::sin(k / 900.0)) + r.below(9) - 4);
    for (int32_t k = 0; k < 3000; ++k) // points on top of each other, columns skipped
        repeated.emplace_back(10 + (k / 7) * 3 / 4, 100 + (k / 3) % 40);
    for (int32_t k = 0; k < 2000; ++k) // up and down the whole height in each column
        zigzag.emplace_back(10 + k / 10, k % 2 == 0 ? 5 + k % 17 : 300 - k % 13);
    for (int32_t k = 0; k < 400; ++k) // more rows than columns between neighbours
        steep.emplace_back(10 + k, 10 + (k * k) % 300);
    std::vector<QLine> gaps = polyline(dense); // broken polylines: some lines left out
    for (std::size_t i = 0; i < gaps.size(); i += 97)
        gaps.erase(gaps.begin() + static_cast<std::ptrdiff_t>(i));
    const std::vector<QLine> onePoint = polyline({QPoint(50, 50), QPoint(50, 50), QPoint(50, 50)});

    struct LinesCase {
        const char* name;
        std::vector<QLine> lines;
    };
    const LinesCase cases[] = {
        {"dense", polyline(dense)},
        {"repeated", polyline(repeated)},
        {"zigzag", polyline(zigzag)},
        {"steep", polyline(steep)},
        {"gaps", gaps},
        {"one point", onePoint},
    };
    for (const LinesCase& c : cases) {
        const std::vector<QLine> fewest = fewestLines(c.lines);
        EXPECT_EQ(drawnLines(fewest), drawnLines(c.lines)) << c.name;
        std::set<int> columns;
        std::size_t polylines = 1;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            columns.insert(c.lines[i].x1());
            columns.insert(c.lines[i].x2());
            polylines += i > 0 && c.lines[i].p1() != c.lines[i - 1].p2();
        }
        EXPECT_LE(fewest.size(), 4 * columns.size() + 4 * polylines) << c.name;
    }
}

// A run of points in one column becomes the line to its first point and one line across the
// run's rows, whichever of its points are the first, the last, the highest and the lowest.
TEST(FewestLines, AColumnRunIsOneLineAcrossItsRows)
{
    struct RunCase {
        const char* name;
        std::vector<QPoint> points;
        std::size_t lines; // kept
    };
    const RunCase cases[] = {
        {"first and last inside", {{20, 40}, {30, 50}, {30, 10}, {30, 90}, {30, 40}, {40, 45}}, 3},
        {"lowest first", {{20, 40}, {30, 90}, {30, 10}, {30, 60}, {40, 45}}, 3},
        {"highest last", {{20, 40}, {30, 50}, {30, 70}, {30, 10}, {40, 45}}, 3},
        {"one row", {{20, 40}, {30, 50}, {30, 50}, {30, 50}, {40, 45}}, 2},
        {"runs one after another", {{10, 5}, {10, 80}, {10, 30}, {11, 70}, {11, 2}, {11, 60}, {12, 60}, {12, 61}}, 5},
        {"back to the column", {{30, 20}, {30, 60}, {31, 40}, {30, 50}, {30, 10}, {30, 30}}, 4},
    };
    for (const RunCase& c : cases) {
        const std::vector<QLine> lines = polyline(c.points);
        const std::vector<QLine> fewest = fewestLines(lines);
        EXPECT_EQ(drawnLines(fewest), drawnLines(lines)) << c.name;
        EXPECT_EQ(fewest.size(), c.lines) << c.name;
    }
}

} // namespace
} // namespace veltrano
