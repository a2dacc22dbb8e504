#include "CanvasTestSupport.h"

#include "model/NumberText.h"
#include "platform/PainterGraphics.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace veltrano {
namespace {

using namespace test;

const QColor kTicks(0xBB, 0xBB, 0xBB);
const QColor kPlotBackground(0xFF, 0xFF, 0xC0);
const QColor kWhite(Qt::white);

using CanvasOpening = CanvasFixture;

TEST_F(CanvasOpening, DefaultsAndNothingDrawnWithoutLimits)
{
    EXPECT_EQ(canvas->Graph_Title, "Model Crosssection");
    EXPECT_EQ(canvas->X_Label, "Distance");
    EXPECT_EQ(canvas->Y_Label, "Depth");
    EXPECT_EQ(canvas->ColorTicks, kTicks);
    EXPECT_EQ(canvas->ColorVis, QColor(0x7F, 0x7F, 0xFF));
    EXPECT_EQ(canvas->ColorSel, QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(canvas->plot().dpi, 72);
    EXPECT_FALSE(canvas->ShowAxisLabels);
    EXPECT_TRUE(canvas->Lines && canvas->Box && canvas->Point && canvas->Fill && canvas->Axis_Visible);
    // Never laid out, never drawn.
    EXPECT_EQ(canvas->plot().x_top, 0);
    EXPECT_FALSE(canvas->plot().boundsSet);
    const QImage image = render(*canvas);
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), [] {
        QImage white(400, 200, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }());
    EXPECT_FALSE(canvas->offscreenPicture);
}

TEST_F(CanvasOpening, OwnerOpenRunsAfterTheDefaults)
{
    SectionCanvas pane;
    QObject::connect(&pane, &SectionCanvas::Open, [&pane] {
        pane.ShowAxisLabels = true;
        pane.Graph_Title = "Gravity Profile";
    });
    pane.resize(200, 100);
    pane.open();
    EXPECT_TRUE(pane.ShowAxisLabels);
    EXPECT_EQ(pane.Graph_Title, "Gravity Profile");
}

TEST_F(CanvasOpening, LayoutMeasuresItsMarginsInTheCanvasFont)
{
    setLimits(0, 100, -1000, 0);
    const Margins m(*canvas);
    EXPECT_EQ(canvas->plot().x_bottom, 0);
    EXPECT_EQ(canvas->plot().x_top, 390);
    EXPECT_EQ(canvas->plot().y_bottom, 165);
    EXPECT_EQ(canvas->plot().y_top, m.ascent + 5);
    canvas->ShowAxisLabels = true;
    canvas->Resize_Canvas();
    EXPECT_EQ(canvas->plot().x_bottom, 6 + m.labelWidth + m.labelHeight);
}

TEST_F(CanvasOpening, DataChangedFitsFreeLimitsResizeAloneDoesNot)
{
    canvas->addPoint(3, 5, 0, 1, 0);
    canvas->addPoint(100, 5, 0, 0, 0);
    canvas->addPoint(-2, 5, 0, 2, 0);
    canvas->DataChanged();
    EXPECT_DOUBLE_EQ(canvas->plot().x_Min, -2);
    EXPECT_DOUBLE_EQ(canvas->plot().x_Max, 3);
    // The vertical range is fitted to the points, and shown with room above and below them.
    EXPECT_DOUBLE_EQ(canvas->plot().yFitMin, 4.5);
    EXPECT_DOUBLE_EQ(canvas->plot().yFitMax, 5.5);
    EXPECT_LT(canvas->plot().y_Min, 4.5);
    EXPECT_GT(canvas->plot().y_Max, 5.5);
    canvas->xd_Data(1) = 50;
    canvas->Resize_Canvas();
    EXPECT_DOUBLE_EQ(canvas->plot().x_Max, 3);
}

using PlotDrawing = CanvasFixture;

TEST_F(PlotDrawing, AreaFrameAxesAndTicks)
{
    setLimits(-20, 100, -1000, 0); // x = 0 inside; y = 0 on the top edge
    const PlotFrame& f = canvas->plot();
    const QImage image = render(*canvas);
    EXPECT_EQ(pixel(image, f.x_bottom + 5, f.y_bottom - 5), kPlotBackground);
    EXPECT_EQ(pixel(image, f.x_bottom, (f.y_top + f.y_bottom) / 2), kTicks); // frame
    const int axis = canvas->XS(0);
    EXPECT_EQ(pixel(image, axis, (f.y_top + f.y_bottom) / 2), kTicks);
    EXPECT_EQ(pixel(image, axis + 1, (f.y_top + f.y_bottom) / 2), kPlotBackground);
    // y ticks every 10^Power units, 6 pixels long, outside the left edge... which is the canvas's edge here.
    // x ticks below the bottom edge, the right column's too: the axis ends on a tick.
    ASSERT_EQ(f.PowerX, 1);
    for (double x = -20; x <= 100; x += 10) {
        const int column = canvas->XS(x);
        EXPECT_EQ(pixel(image, column, f.y_bottom + 6), kTicks) << x;
        EXPECT_EQ(pixel(image, column, f.y_bottom + 7), kWhite) << x;
    }
    EXPECT_EQ(canvas->XS(100), f.x_top);
}

TEST_F(PlotDrawing, YTicksStandLeftOfThePlotAndNoneOnTheTopRow)
{
    canvas->ShowAxisLabels = true;
    setLimits(0, 100, -1000, 0);
    canvas->ShowAxisLabels = false; // labels off, the margin kept
    const PlotFrame& f = canvas->plot();
    const QImage image = render(*canvas);
    ASSERT_EQ(f.Power, 2);
    for (double y = -1000; y < 0; y += 100) {
        const int row = canvas->YS(y);
        EXPECT_EQ(pixel(image, f.x_bottom - 6, row), kTicks) << y;
        EXPECT_EQ(pixel(image, f.x_bottom - 7, row), kWhite) << y;
    }
    EXPECT_EQ(pixel(image, f.x_bottom - 3, f.y_top), kWhite);
}

TEST_F(PlotDrawing, PointsLinesAndErrorBars)
{
    setLimits(0, 100, 0, 100);
    canvas->Lines = true;
    canvas->addPoint(20, 50, 0, 1, 0);
    canvas->addPoint(30, 50, 0, 0, 0);  // hidden: does not break the line
    canvas->addPoint(40, 50, 10, 1, 0);  // error bar of 10 units
    canvas->addPoint(60, 50, 0, 2, 8);  // another shape: no line to it
    canvas->addPoint(80, 50, 0, 3, 8);  // colour of the previous symbol
    const QImage image = render(*canvas);
    const int row = canvas->YS(50);
    EXPECT_EQ(pixel(image, canvas->XS(20), row), canvas->ColorVis);
    EXPECT_EQ(pixel(image, canvas->XS(30), row), QColor(Qt::black)); // the joining line
    EXPECT_EQ(pixel(image, canvas->XS(50), row), kPlotBackground);   // shapes differ: a gap
    EXPECT_EQ(pixel(image, canvas->XS(70), row), QColor(Qt::black)); // same shape 8
    const int bar = toInt32(10 * canvas->plot().scale_y);
    EXPECT_EQ(pixel(image, canvas->XS(40), row - bar), canvas->ColorVis);
    EXPECT_EQ(pixel(image, canvas->XS(40) + 2, row - bar), canvas->ColorVis); // the cap
    EXPECT_EQ(pixel(image, canvas->XS(40), row - bar - 1), kPlotBackground);
    EXPECT_EQ(pixel(image, canvas->XS(60) + 3, row - 3), canvas->ColorSel);  // the cross's arm
    EXPECT_EQ(pixel(image, canvas->XS(80) + 3, row - 3), canvas->ColorSel);
}

TEST_F(PlotDrawing, PointsOnTheEdgeAreInsideOnePixelOutIsNot)
{
    setLimits(0, 100, 0, 100);
    canvas->Lines = false;
    const PlotFrame& f = canvas->plot();
    canvas->addPoint(canvas->XData(f.x_bottom), 50, 0, 1, 0);
    canvas->addPoint(50, canvas->YData(f.y_top - 1), 0, 1, 0);
    const QImage image = render(*canvas);
    EXPECT_EQ(pixel(image, f.x_bottom + 1, canvas->YS(50)), canvas->ColorVis);
    EXPECT_NE(pixel(image, canvas->XS(50), f.y_top + 1), canvas->ColorVis);
}

TEST_F(PlotDrawing, UnequalSeriesArraysDrawOnlyWhatAllOfThemHold)
{
    setLimits(0, 100, 0, 100);
    canvas->addPoint(50, 50, 0, 1, 0);
    canvas->xd_Data.append(60);
    canvas->pt_vis.append(1);
    canvas->KeyLabel.append("orphan");
    const QImage image = render(*canvas);
    EXPECT_EQ(pixel(image, canvas->XS(50), canvas->YS(50)), canvas->ColorVis);
    EXPECT_EQ(pixel(image, canvas->XS(60), canvas->YS(50)), kPlotBackground);
}

TEST_F(PlotDrawing, LegendStandsAboveThePlot)
{
    setLimits(0, 100, 0, 100);
    canvas->addKey(0, "Observed", Color{255, 0, 0});
    const QImage image = render(*canvas);
    const PlotFrame& f = canvas->plot();
    // A filled square of half-size 3 centred on the left edge, its box standing on y_top - 5.
    EXPECT_EQ(pixel(image, f.x_bottom + 2, f.y_top - 5 - 3), QColor(255, 0, 0));
    EXPECT_EQ(pixel(image, f.x_bottom + 2, f.y_top - 4), kWhite);
}

TEST_F(PlotDrawing, SizesFollowTheResolution)
{
    setLimits(0, 100, 0, 100);
    canvas->plot().dpi = 144;
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PainterGraphics g(p, 400, 200);
    canvas->DrawPlot(g);
    EXPECT_EQ(canvas->symbolSize, 6);
    EXPECT_EQ(g.PenHeight(), 2);
    EXPECT_EQ(g.PenWidth(), 1);
    EXPECT_DOUBLE_EQ(g.TextSize(), 24);
    const PlotFrame& f = canvas->plot();
    EXPECT_NE(pixel(image, canvas->XS(50), f.y_bottom + 12), kWhite); // 12-pixel x ticks
    EXPECT_EQ(pixel(image, canvas->XS(50), f.y_bottom + 14), kWhite);
}

TEST_F(PlotDrawing, InvisibleCanvasBeepsAndEqualLimitsDrawNothing)
{
    setLimits(0, 100, 0, 100);
    canvas->hide();
    const QImage hidden = render(*canvas);
    EXPECT_EQ(dialogs.count("beep"), 1);
    EXPECT_EQ(pixel(hidden, 200, 100), kWhite);
    canvas->show();
    canvas->plot().x_Max = canvas->plot().x_Min;
    const QImage shown = render(*canvas);
    EXPECT_EQ(pixel(shown, 200, 100), kWhite);
    EXPECT_EQ(pixel(shown, 0, 100), kWhite);
    EXPECT_FALSE(canvas->offscreenPicture);
}

// The label takes black or white, whichever stands out more against the fill: the greys meet
// at 117 (white) and 118 (black), a new body's bright green takes black, pure blue white.
TEST_F(PlotDrawing, LabelColourByContrast)
{
    setLimits(0, 100, 0, 100);
    auto polygon = std::make_shared<PolygonThing>();
    polygon->mySectionCanvas = canvas->mapping();
    for (auto [x, y] : {std::pair{10.0, 10.0}, {90.0, 10.0}, {90.0, 90.0}, {10.0, 90.0}})
        polygon->appendRawPoint(x, y);
    polygon->label = "MMMMMM";
    canvas->appendPolygon(polygon);
    struct Case {
        Color fill;
        QColor label;
    };
    for (const Case& c : {Case{Color{117, 117, 117}, Qt::white}, Case{Color{118, 118, 118}, Qt::black},
             Case{Color{52, 230, 23}, Qt::black}, Case{Color{0, 0, 255}, Qt::white}}) {
        polygon->myColor = c.fill;
        canvas->set_Scales();
        const QImage image = render(*canvas);
        int labelPixels = 0;
        // Text may be smoothed: count the pixels near the label's end of the grey scale.
        const bool white = c.label == QColor(Qt::white);
        for (int x = polygon->labelX - 30; x <= polygon->labelX + 30; ++x)
            for (int y = polygon->labelY - 8; y <= polygon->labelY + 8; ++y) {
                const QColor seen = pixel(image, x, y);
                if (white ? seen.lightness() > 200 : seen.lightness() < 50)
                    ++labelPixels;
            }
        EXPECT_GT(labelPixels, 10) << c.fill.red << "," << c.fill.green << "," << c.fill.blue;
    }
}

} // namespace
} // namespace veltrano

namespace veltrano {
namespace {

using namespace test;

// Whether every pixel of these colours lies inside the plot's fill (its bounding box): inside
// the frame, whose lines stand around it. Some pixel must be of the first colour.
bool insideTheFill(const QImage& picture, const std::vector<QColor>& colours)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb fillColour = qRgb(0xFF, 0xFF, 0xC0);
    std::vector<QRgb> wanted;
    for (const QColor& c : colours)
        wanted.push_back(c.rgb());
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == fillColour) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    const QRect fill(QPoint(left, top), QPoint(right, bottom));
    bool first = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == fillColour || line[x] == qRgb(255, 255, 255))
                continue;
            const QRgb* found = std::find(wanted.data(), wanted.data() + wanted.size(), line[x]);
            if (found == wanted.data() + wanted.size())
                continue;
            first = first || found == wanted.data();
            if (!fill.contains(x, y))
                return false;
        }
    }
    return first;
}

// Free vertical limits leave room above and below the points: every symbol (of every code) and
// the line through them stand whole inside the frame, at every height, in a picture and on a
// page; the highest and lowest symbol used to stand on the frame, cut by it.
TEST_F(PlotDrawing, EverySymbolAndTheLineStayWholeInsideTheFrame)
{
    for (int height : {90, 130, 220}) {
        SCOPED_TRACE(height);
        canvas = makeCanvas(400, height);
        canvas->ColorFill = QColor(0xFF, 0xFF, 0xC0);
        canvas->ColorLine = QColor(0, 128, 0);
        canvas->ColorVis = QColor(255, 0, 0);
        canvas->ColorSel = QColor(0, 0, 255);
        canvas->Lines = true;
        canvas->plot().fixXlimits = true;
        canvas->plot().x_Min = 0;
        canvas->plot().x_Max = 100;
        // A calculated profile of stars and an observed one of triangles, each joined by its
        // line, reaching the extremes; and a symbol of every other code at either extreme.
        for (int series : {3, 5})
            for (int i = 0; i < 10; ++i)
                canvas->addPoint(5 + 9.0 * i + series, i % 3 == 0 ? 12.5 : i % 3 == 1 ? -7.25 : 3, 0,
                    series == 3 ? 2 : 1, series);
        for (int code : {0, 1, 2, 6, 7, 8, 9}) {
            canvas->addPoint(3 + 10.0 * code, 12.5, 0, 1, code);
            canvas->addPoint(8 + 10.0 * code, -7.25, 0, 2, code);
        }
        canvas->DataChanged();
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
            EXPECT_TRUE(insideTheFill(image, {canvas->ColorVis, canvas->ColorSel})) << name << ": the symbols";
            EXPECT_TRUE(insideTheFill(image, {canvas->ColorLine})) << name << ": the line";
        }
    }
}

} // namespace
} // namespace veltrano
