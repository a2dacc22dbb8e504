/*
 * Checks what the canvas produces besides its own screen image: the picture from MakePicture, the
 * page PrintPicture draws through a PainterGraphics, and the text of MakeDataText. A test sets the
 * limits, adds bodies, takes the output and then reads pixels by exact colour, either at known
 * spots or by scanning. Several tests copy plot() beforehand, and some a body's screen vertices
 * too, since making an output must leave the screen's layout as it was. For the outlines,
 * blackLines counts connected groups of black pixels, so a broken line shows up as extra groups.
 */
#include "CanvasTestSupport.h"

#include "platform/PainterGraphics.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltrano {
namespace {

using namespace test;

// The plot area's fill in these tests, none of which sets ColorFill. Pixels are compared with it
// exactly, so a blended edge pixel does not count as fill.
const QColor kPlotFill(0xFF, 0xFF, 0xC0);

class CanvasOutput : public CanvasFixture {
protected:
    // The corners run from the lower left through the lower right, in the plot's units and not in
    // pixels. The mapping is set before the points are appended, and the returned pointer is the
    // caller's share of the body.
    std::shared_ptr<PolygonThing> addSquare(double left, double bottom, double side, const char* label)
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        p->myColor = Color{200, 60, 60};
        p->label = label;
        for (auto [x, y] : {std::pair{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}})
            p->appendRawPoint(x, y);
        canvas->appendPolygon(p);
        return p;
    }

    // 2550 by 3300 dots are 8.5 by 11 inches at 300 dots per inch, and 300 / 0.0254 gives the
    // 11811 dots per metre. It is filled white because a new QImage holds undefined pixels.
    static QImage page300()
    {
        QImage page(2550, 3300, QImage::Format_RGB32);
        page.setDotsPerMeterX(11811);
        page.setDotsPerMeterY(11811);
        page.fill(Qt::white);
        return page;
    }

    // Looks at one pixel in three each way, which keeps a page of over eight million pixels quick
    // to check. A mark at least 3 pixels wide and high is sure to be hit.
    static bool allWhite(const QImage& image)
    {
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }
};

TEST_F(CanvasOutput, PictureIsTheCanvasWithRoomForTitleAndCaption)
{
    setLimits(0, 100, 0, 100);
    addSquare(20, 20, 40, "Body");
    // Painted before the picture is made, so that the last check can show that the next paint
    // comes out the same.
    const QImage before = render(*canvas);
    const PlotFrame frame = canvas->plot();
    const QImage picture = canvas->MakePicture();
    const int ascent = Margins(*canvas).ascent;
    EXPECT_EQ(picture.width(), 400);
    EXPECT_EQ(picture.height(), 200 + 3 * ascent);
    EXPECT_EQ(canvas->plot(), frame);
    // The plot, the polygon, and the title centred under the plot.
    EXPECT_EQ(picture.pixelColor(canvas->XS(90), canvas->YS(90)), kPlotFill);
    EXPECT_EQ(picture.pixelColor(canvas->XS(25), canvas->YS(25)), QColor(200, 60, 60));
    // The title's baseline, counted down from the picture's top. The search covers one ascent
    // above it and the 100 columns around the middle of the 400 pixel width, and stops at the
    // picture's last row.
    const int baseline = 2 * ascent + frame.y_bottom + 35;
    int dark = 0;
    for (int x = 150; x < 250; ++x)
        for (int y = baseline - ascent; y <= baseline && y < picture.height(); ++y)
            dark += picture.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(render(*canvas), before);
}

TEST_F(CanvasOutput, PrintedAt300DotsPerInch)
{
    setLimits(0, 100, 0, 100);
    addSquare(20, 20, 40, "Body");
    const PlotFrame screen = canvas->plot();
    // A copy of the screen vertices, not a reference, or the comparison at the end would compare
    // the array with itself.
    const auto screenX = canvas->myPolygons(1)->x;
    QImage page = page300();
    QPainter painter(&page);
    PainterGraphics g(painter, page.width(), page.height());
    ASSERT_TRUE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, false));
    painter.end();
    // No axis labels: 15 dots free on either side of the plot.
    EXPECT_EQ(page.pixelColor(14, 700), QColor(Qt::white));
    // The plot's edge falls on dot 15 at the left and on 2534 at the right, as 2550 - 15 = 2535.
    // Dot 40 is far enough in to be past the frame's line and show plain fill.
    EXPECT_NE(page.pixelColor(15, 700), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(40, 700), kPlotFill);
    EXPECT_NE(page.pixelColor(2534, 700), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(2536, 700), QColor(Qt::white));
    // The polygon's label at 9 points of the printer: 37.5 dots.
    EXPECT_DOUBLE_EQ(g.TextSize(), 37.5);
    EXPECT_EQ(canvas->plot(), screen);
    EXPECT_EQ(canvas->myPolygons(1)->x, screenX);
}

TEST_F(CanvasOutput, PrintRefusedLeavesTheCanvasAsItWas)
{
    struct Case {
        const char* name;
        int left, right, top, bottom;
    };
    // Each area is left, right, top, bottom in dots. The first has a width and a height, but 150
    // dots are only half an inch at 300 dots per inch; the others have a zero or negative extent.
    const Case cases[] = {
        {"too short", 0, 2550, 0, 150},
        {"no width", 100, 100, 0, 1500},
        {"no height", 0, 2550, 700, 700},
        {"upside down", 0, 2550, 1500, 0},
    };
    setLimits(0, 100, 0, 100);
    addSquare(20, 20, 40, "Body");
    const PlotFrame screen = canvas->plot();
    const auto screenX = canvas->myPolygons(1)->x;
    for (const Case& c : cases) {
        // A new page for each case, so that a mark left by one cannot be blamed on the next.
        QImage page = page300();
        QPainter painter(&page);
        PainterGraphics g(painter, page.width(), page.height());
        EXPECT_FALSE(canvas->PrintPicture(g, c.left, c.right, c.top, c.bottom, 300, false)) << c.name;
        painter.end();
        EXPECT_TRUE(allWhite(page)) << c.name;
        EXPECT_EQ(canvas->plot(), screen) << c.name;
        EXPECT_EQ(canvas->myPolygons(1)->x, screenX) << c.name;
    }
}

// There is no setLimits here, unlike in the other printing tests. The refusal must come both with
// and without keeping the aspect, and must leave plot() and the page untouched.
TEST_F(CanvasOutput, PrintOfACanvasNeverLaidOutIsRefused)
{
    const PlotFrame before = canvas->plot();
    QImage page = page300();
    QPainter painter(&page);
    PainterGraphics g(painter, page.width(), page.height());
    EXPECT_FALSE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, false));
    EXPECT_FALSE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, true));
    painter.end();
    EXPECT_EQ(canvas->plot(), before);
    EXPECT_TRUE(allWhite(page));
}

TEST_F(CanvasOutput, KeepingTheAspectCentresThePlot)
{
    setLimits(0, 100, 0, 100);
    QImage page = page300();
    QPainter painter(&page);
    PainterGraphics g(painter, page.width(), page.height());
    ASSERT_TRUE(canvas->PrintPicture(g, 0, 2550, 0, 600, 300, true));
    painter.end();
    // A wide, low area: the height limits the scale, and the plot stands in
    // the middle of the width.
    int firstFill = -1, lastFill = -1;
    // One row through the plot is enough: its first and last fill pixels give the plot's left and
    // right edges.
    for (int x = 0; x < page.width(); ++x)
        if (page.pixelColor(x, 100) == kPlotFill) {
            if (firstFill < 0)
                firstFill = x;
            lastFill = x;
        }
    // Also fails when the row held no fill at all, as firstFill is then still -1.
    ASSERT_GT(firstFill, 15);
    // The space left over beyond the 15 free dots must be equal on both sides; 3 dots are allowed
    // for rounding and the frame's line.
    EXPECT_NEAR(firstFill - 15, 2535 - lastFill, 3);
}

// The groups of black pixels inside the plot's fill (its bounding box), touching at sides or
// corners: one for each body's outline when every outline is an unbroken line.
std::vector<int> blackLines(const QImage& image)
{
    // The bounds start inside out, so the first fill pixel sets all four. With no fill at all the
    // rectangle stays inverted, the loops below do not run and the result is empty.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kPlotFill.rgb()) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    const QRect fill(QPoint(left, top), QPoint(right, bottom));
    const auto at = [&image](int x, int y) { return static_cast<std::size_t>(y) * image.width() + x; };
    std::vector<char> seen(static_cast<std::size_t>(image.width()) * image.height(), 0);
    // The box is tested before the pixel is read, which keeps neighbours beyond the image's edge
    // from being read. Black outside the fill's box, such as axis text, is not counted.
    const auto black = [&](int x, int y) { return fill.contains(x, y) && image.pixel(x, y) == qRgb(0, 0, 0); };
    std::vector<int> sizes;
    for (int y = fill.top(); y <= fill.bottom(); ++y) {
        for (int x = fill.left(); x <= fill.right(); ++x) {
            if (!black(x, y) || seen[at(x, y)])
                continue;
            int size = 0;
            // A flood fill with its own stack, as an outline of many hundred pixels would make
            // recursion deep. A pixel is marked when it is pushed, not when it is popped, so it is
            // stacked and counted once.
            std::vector<QPoint> todo{QPoint(x, y)};
            seen[at(x, y)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                ++size;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx, ny = p.y() + dy;
                        if (black(nx, ny) && !seen[at(nx, ny)]) {
                            seen[at(nx, ny)] = 1;
                            todo.emplace_back(nx, ny);
                        }
                    }
            }
            sizes.push_back(size);
        }
    }
    return sizes;
}

// A body's outline is one unbroken line along every edge, at every slope (a 36-sided body has
// them all, the basin's lower edges are shallow), on screen, in a picture and on a page; a
// border half a pixel wide left most pixels of a sloped edge out.
TEST_F(CanvasOutput, EveryOutlineIsOneUnbrokenLineAtEverySlope)
{
    setLimits(0, 390, 0, 150);
    // No label is given, because black letters inside a body would be counted as further groups.
    const auto add = [this](const std::vector<std::pair<double, double>>& vertices) {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        p->myColor = Color{230, 190, 90};
        for (auto [x, y] : vertices)
            p->appendRawPoint(x, y);
        canvas->appendPolygon(p);
        p->rebuildFromRaw();
    };
    // A vertex every 10 degrees on a circle of radius 65 about (95, 75), so it spans 30 to 160
    // across. The basin starts at 200, which keeps the two outlines from touching and merging into
    // one group.
    std::vector<std::pair<double, double>> round;
    for (int k = 0; k < 36; ++k)
        round.emplace_back(95 + 65 * std::cos(k * M_PI / 18), 75 + 65 * std::sin(k * M_PI / 18));
    add(round);
    add({{200, 140}, {380, 140}, {365, 100}, {320, 60}, {255, 75}, {210, 118}});
    QImage page(1275, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        PainterGraphics g(painter, page.width(), page.height());
        ASSERT_TRUE(canvas->PrintPicture(g, 0, page.width(), 0, page.height(), 150, false));
    }
    const std::pair<const char*, QImage> outputs[] = {
        {"screen", render(*canvas)}, {"picture", canvas->MakePicture()}, {"page", page}};
    for (const auto& [name, image] : outputs) {
        const std::vector<int> lines = blackLines(image);
        // An outline cut in two places falls into two groups and makes the count 3. The sizes
        // below rule out two short scraps passing for the two outlines.
        ASSERT_EQ(lines.size(), 2u) << name << ": every outline in one piece";
        EXPECT_GT(lines[0], 300) << name;
        EXPECT_GT(lines[1], 300) << name;
    }
}

TEST_F(CanvasOutput, DataTextOfTheVisiblePoints)
{
    // The middle point, the one whose fourth argument is 0, is left out of the text. The others
    // each give a line with a tab, x, a tab and y.
    canvas->addPoint(0, 1.5, 0, 1, 0);
    canvas->addPoint(7, 7, 0, 0, 0);
    canvas->addPoint(100, 2, 0, 2, 0);
    EXPECT_EQ(canvas->MakeDataText(), "Model Crosssection\nLevel\t\n\t0\t1.5\n\t100\t2\n");
}

} // namespace
} // namespace veltrano
