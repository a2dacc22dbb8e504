// Exact geometry of the plot through the recording graphics.
#include "CanvasTestSupport.h"
#include "ProfileFrame.h"

#include "model/NumberText.h"
#include "platform/DrawnText.h"
#include "platform/PainterGraphics.h"
#include "platform/RecordingGraphics.h"

#include <algorithm>
#include <set>

namespace veltrano {
namespace {

using namespace test;

class RecordedPlot : public CanvasFixture {
protected:
    // The profile of the mapping examples: x 0..100 on columns 50..450, y -1000..0 on rows 300..20.
    void profileFrame(int32_t dpi = 72)
    {
        canvas->plot() = test::profileFrame(dpi);
        canvas->plot().boundsSet = true;
        canvas->set_Scales();
    }

    static std::vector<const GraphicsCall*> calls(const RecordingGraphics& g, const QString& op)
    {
        std::vector<const GraphicsCall*> found;
        for (const GraphicsCall& c : g.calls())
            if (c.op == op)
                found.push_back(&c);
        return found;
    }
};

TEST_F(RecordedPlot, FullTickExample)
{
    profileFrame();
    canvas->ShowAxisLabels = true;
    canvas->Axis_Visible = false;
    canvas->Box = false;
    RecordingGraphics g(500, 400);
    canvas->DrawPlot(g);
    const QStringList log = g.drawLog();
    for (int row = 300; row >= 48; row -= 28)
        EXPECT_TRUE(log.contains(QString("DrawLine 44,%1 50,%1").arg(row))) << row;
    EXPECT_FALSE(log.contains("DrawLine 44,20 50,20")); // no tick on the top row
    // The right end, x_Max on column 450, falls on a tick: it has one.
    for (int column = 50; column <= 450; column += 40)
        EXPECT_TRUE(log.contains(QString("DrawLine %1,306 %1,300").arg(column))) << column;
    // Labels: y_Max gets its label, half an ascent below the top row, without a tick.
    g.setTextSize(9); // measure as the labels were drawn
    const int halfAscent = g.TextAscent() / 2; // 9-point labels: ascent 9
    std::vector<QString> yLabels;
    for (const GraphicsCall* c : calls(g, "DrawString"))
        if (c->x + g.StringWidth(c->text) / 2 <= 44)
            yLabels.push_back(c->text + "@" + QString::number(c->y));
    ASSERT_EQ(yLabels.size(), 11u);
    EXPECT_EQ(yLabels.front(), QString("-1000@%1").arg(300 + halfAscent));
    EXPECT_EQ(yLabels.back(), QString("0@%1").arg(20 + halfAscent));
    // The x title centred under the plot, on its own line below the labels' line: a pixel
    // below the labels' descent (1.5 lines and a tick below the plot would cross them).
    const auto strings = calls(g, "DrawString");
    const auto title = std::find_if(strings.begin(), strings.end(), [](const GraphicsCall* c) { return c->text == "Distance"; });
    ASSERT_NE(title, strings.end());
    EXPECT_EQ((*title)->x, 250 - g.StringWidth("Distance") / 2);
    const int labelBaseline = 300 + 6 + g.TextAscent();
    EXPECT_EQ((*title)->y, labelBaseline + (g.TextHeight() - g.TextAscent()) + 1 + g.TextAscent());
    // The y title, turned upward, is centred left of the widest label.
    const auto paths = calls(g, "FillPath");
    ASSERT_FALSE(paths.empty());
    EXPECT_GT(paths.back()->height, paths.back()->width);
}

TEST_F(RecordedPlot, PowerSuffixOnTheAxisTitles)
{
    profileFrame();
    canvas->ShowAxisLabels = true;
    canvas->plot().x_Max = 1e6; // 0.0004 px a unit: ticks every 10^5
    canvas->set_Scales();
    ASSERT_EQ(canvas->plot().PowerX, 5);
    RecordingGraphics g(500, 400);
    canvas->DrawPlot(g);
    QStringList texts;
    for (const GraphicsCall* c : calls(g, "DrawString"))
        texts << c->text;
    EXPECT_TRUE(texts.contains("Distance \u00D7 10^5"));
    EXPECT_TRUE(texts.contains("1"));
    EXPECT_TRUE(texts.contains("9"));
    EXPECT_FALSE(texts.contains("100000"));
}

// An axis whose right end falls on a tick labels it, the label whole on the canvas (left of its
// tick as far as it must be) and clear of its neighbour: the profiles of 0 to 10000 m showed no
// 10000 at their end.
TEST_F(RecordedPlot, AnAxisEndingOnATickLabelsItWhole)
{
    struct Case {
        double xMax;
        int32_t width;
        QString end;
    };
    const Case cases[] = {{10000, 400, "10000"}, {10000, 508, "10000"}, {10, 400, "10"}, {2500, 300, "2500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end.toStdString() + " on a canvas " + std::to_string(c.width) + " wide");
        canvas->resize(c.width, 200);
        canvas->unzoom(); // the drawing area follows the new size
        canvas->ShowAxisLabels = true;
        PlotFrame& f = canvas->plot();
        f.x_Min = 0;
        f.x_Max = c.xMax;
        f.y_Min = 0;
        f.y_Max = 1;
        f.fixXlimits = f.fixYlimits = true;
        canvas->Resize_Canvas();
        ASSERT_EQ(canvas->XS(c.xMax), f.x_top);
        RecordingGraphics g(c.width, 200);
        canvas->DrawPlot(g);
        g.setTextSize(9); // measure as the labels were drawn
        const int32_t baseline = toInt32(f.y_bottom + 6.0 + g.TextAscent());
        std::vector<std::pair<int, int>> labels; // left and right pixel of each x label
        const GraphicsCall* end = nullptr;
        for (const GraphicsCall* call : calls(g, "DrawString")) {
            if (call->y != baseline)
                continue;
            labels.emplace_back(call->x, call->x + g.StringWidth(call->text) - 1);
            if (call->text == c.end)
                end = call;
        }
        ASSERT_NE(end, nullptr) << "the end of the axis is labelled";
        EXPECT_LE(end->x + g.StringWidth(c.end) - 1, c.width - 1) << "whole on the canvas";
        EXPECT_LE(end->x + g.StringWidth(c.end) / 2, f.x_top) << "its middle at its tick or left of it";
        EXPECT_TRUE(g.drawLog().contains(QString("DrawLine %1,%2 %1,%3").arg(f.x_top).arg(f.y_bottom + 6).arg(f.y_bottom)))
            << "with its tick";
        std::sort(labels.begin(), labels.end());
        for (std::size_t i = 1; i < labels.size(); ++i)
            EXPECT_LT(labels[i - 1].second, labels[i].first) << "labels " << i - 1 << " and " << i << " apart";
    }
}

// The same for the vertical axis: its top on a tick is labelled though the labels' stride passes
// it by, and the label below it that would run into it gives way.
TEST_F(RecordedPlot, AVerticalAxisEndingOnATickLabelsIt)
{
    profileFrame();
    PlotFrame& f = canvas->plot();
    f.y_Min = 0;
    f.y_Max = 900;
    f.y_top = f.y_bottom - 117; // 13 px a hundred: every other tick labelled
    canvas->ShowAxisLabels = true;
    canvas->set_Scales();
    ASSERT_EQ(f.Power, 2);
    RecordingGraphics g(500, 400);
    canvas->DrawPlot(g);
    g.setTextSize(9); // measure as the labels were drawn
    std::vector<std::pair<int, QString>> y;
    for (const GraphicsCall* call : calls(g, "DrawString"))
        if (call->x + g.StringWidth(call->text) / 2 <= f.x_bottom - 6)
            y.emplace_back(-call->y, call->text);
    std::sort(y.begin(), y.end());
    std::vector<QString> labels;
    for (const auto& [row, text] : y)
        labels.push_back(text);
    EXPECT_EQ(labels, (std::vector<QString>{"0", "200", "400", "600", "900"}));
}

// A low pane whose decade labels one tick at most takes 5, 2 or 1 times the decade below
// (the first that labels two), with the labels and the title's power of that step; one whose
// decade labels two keeps it.
TEST_F(RecordedPlot, AnAxisWithOneLabelTakesAFinerStep)
{
    struct Case {
        double yMin, yMax;
        int32_t plotHeight;
        std::vector<QString> labels; // bottom to top
        QString title;
    };
    const Case cases[] = {
        {-9.7, 6.1, 60, {"-5", "0", "5"}, "Anomaly"},        // tens: 0 alone
        {0, 81, 33, {"0", "50"}, "Anomaly"},                   // hundreds: 0 alone
        {0, 8100, 33, {"0", "5"}, "Anomaly \u00D7 10^3"},     // 10^4: 0 alone; 5000 is 5 x 10^3
        {-10.3, 6, 50, {"-10", "0"}, "Anomaly"},               // tens label two: kept
    };
    for (const Case& c : cases) {
        profileFrame();
        PlotFrame& f = canvas->plot();
        f.y_Min = c.yMin;
        f.y_Max = c.yMax;
        f.y_top = f.y_bottom - c.plotHeight;
        canvas->ShowAxisLabels = true;
        canvas->Y_Label = QStringLiteral("Anomaly");
        canvas->set_Scales();
        RecordingGraphics g(500, 400);
        canvas->DrawPlot(g);
        std::vector<std::pair<int, QString>> y;
        for (const GraphicsCall* call : calls(g, "DrawString"))
            if (call->x + g.StringWidth(call->text) / 2 <= f.x_bottom - 6)
                y.emplace_back(-call->y, call->text);
        std::sort(y.begin(), y.end());
        std::vector<QString> labels;
        for (const auto& [row, text] : y)
            labels.push_back(text);
        EXPECT_EQ(labels, c.labels) << c.yMin << " to " << c.yMax;
        // The turned title, as text.
        testing::DrawnTextDevice device(QSize(500, 400));
        {
            QPainter p(&device);
            PainterGraphics painted(p, 500, 400);
            canvas->DrawPlot(painted);
        }
        const auto& runs = device.runs();
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&](const testing::DrawnRun& r) { return r.text == c.title; }))
            << c.title.toStdString();
    }
}

TEST_F(RecordedPlot, SizesAt144DotsPerInch)
{
    profileFrame(144);
    canvas->addKey(0, "Observed", Color{255, 0, 0});
    RecordingGraphics g(500, 400, 144);
    canvas->DrawPlot(g);
    EXPECT_EQ(canvas->symbolSize, 6);
    const auto lines = calls(g, "DrawLine");
    // y ticks 12 long drawn with the 2 x 2 pen, x ticks with a pen 1 wide.
    const auto yTick = std::find_if(lines.begin(), lines.end(), [](const GraphicsCall* c) { return c->x == 38 && c->x2 == 50; });
    ASSERT_NE(yTick, lines.end());
    EXPECT_EQ((*yTick)->penWidth, 2);
    EXPECT_EQ((*yTick)->penHeight, 2);
    const auto xTick = std::find_if(lines.begin(), lines.end(), [](const GraphicsCall* c) { return c->y == 312 && c->y2 == 300; });
    ASSERT_NE(xTick, lines.end());
    EXPECT_EQ((*xTick)->penWidth, 1);
    EXPECT_EQ((*xTick)->penHeight, 2);
    // Tick labels at 18, the legend spaced at 24; the legend stays 5 pixels above the plot.
    EXPECT_DOUBLE_EQ(g.TextSize(), 24);
    const auto rects = calls(g, "FillRect");
    const auto key = std::find_if(rects.begin(), rects.end(), [](const GraphicsCall* c) { return c->color == QColor(255, 0, 0); });
    ASSERT_NE(key, rects.end());
    EXPECT_EQ((*key)->y + (*key)->height - 1, 20 - 5);
    EXPECT_EQ((*key)->width, 13);
}

// The label in black or white by contrast with the fill (the greys meet between 117 and 118),
// drawn over its halo: the same text in the other colour one pixel away in eight directions.
TEST_F(RecordedPlot, LabelColourAtTheContrastThresholdOverItsHalo)
{
    setLimits(0, 100, 0, 100);
    auto p = std::make_shared<PolygonThing>();
    p->mySectionCanvas = canvas->mapping();
    for (auto [x, y] : {std::pair{10.0, 10.0}, {90.0, 10.0}, {90.0, 90.0}, {10.0, 90.0}})
        p->appendRawPoint(x, y);
    p->label = "Body";
    canvas->appendPolygon(p);
    for (auto [fill, label] : {std::pair{Color{117, 117, 117}, QColor(Qt::white)}, {Color{118, 118, 118}, QColor(Qt::black)}}) {
        p->myColor = fill;
        p->rebuildFigure();
        RecordingGraphics g(400, 200);
        canvas->Redraw(g, 0, 0, 400, 200);
        const auto strings = calls(g, "DrawString");
        ASSERT_EQ(strings.size(), 9u);
        const GraphicsCall& text = *strings.back();
        EXPECT_EQ(text.color, label) << fill.red;
        EXPECT_EQ(text.size, 9);
        std::set<std::pair<int, int>> offsets;
        for (std::size_t i = 0; i + 1 < strings.size(); ++i) {
            EXPECT_EQ(strings[i]->text, "Body");
            EXPECT_NE(strings[i]->color, label);
            offsets.emplace(strings[i]->x - text.x, strings[i]->y - text.y);
        }
        EXPECT_EQ(offsets, (std::set<std::pair<int, int>>{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}));
    }
}

TEST_F(RecordedPlot, PrintedPageAt300DotsPerInch)
{
    setLimits(0, 100, 0, 100);
    auto p = std::make_shared<PolygonThing>();
    p->mySectionCanvas = canvas->mapping();
    for (auto [x, y] : {std::pair{10.0, 10.0}, {90.0, 10.0}, {90.0, 90.0}})
        p->appendRawPoint(x, y);
    p->label = "Body";
    canvas->appendPolygon(p);
    RecordingGraphics g(2550, 3300, 300);
    ASSERT_TRUE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, false));
    const auto strings = calls(g, "DrawString");
    // The label on the body's black fill: white, over a black halo 300 / 72 = 4 dots wide.
    const auto label = std::find_if(strings.rbegin(), strings.rend(), [](const GraphicsCall* c) { return c->text == "Body"; });
    ASSERT_NE(label, strings.rend());
    EXPECT_DOUBLE_EQ((*label)->size, 37.5);
    EXPECT_EQ((*label)->color, QColor(Qt::white));
    const auto halo = std::find_if(strings.begin(), strings.end(), [](const GraphicsCall* c) { return c->text == "Body"; });
    EXPECT_EQ((*halo)->color, QColor(Qt::black));
    EXPECT_EQ((*label)->x - (*halo)->x, 4);
    // The plot area: 15 dots in from the left, 15 short of the right, from the area's top.
    const auto fills = calls(g, "FillRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front()->x, 15);
    EXPECT_EQ(fills.front()->width, 2520);
    EXPECT_EQ(fills.front()->y, 0);
}

TEST_F(RecordedPlot, RefusedPrintDrawsNothing)
{
    setLimits(0, 100, 0, 100);
    RecordingGraphics g(2550, 3300, 300);
    EXPECT_FALSE(canvas->PrintPicture(g, 0, 2550, 0, 150, 300, false));
    EXPECT_TRUE(g.drawLog().isEmpty());
}

// Records the rectangles the canvas recomposes.
class RedrawRecorder : public SectionCanvas {
public:
    std::vector<PixelRect> redrawn;
    void Redraw(Graphics& g, int32_t left, int32_t top, int32_t width, int32_t height) override
    {
        redrawn.push_back({left, top, width, height});
        SectionCanvas::Redraw(g, left, top, width, height);
    }
};

TEST_F(RecordedPlot, RefreshRectangles)
{
    auto recorder = makeCanvas<RedrawRecorder>(400, 200);
    recorder->plot().x_Max = 10;
    recorder->plot().y_Max = 10;
    recorder->Resize_Canvas();
    render(*recorder);
    recorder->redrawn.clear();
    auto p = std::make_shared<PolygonThing>();
    for (auto [x, y] : {std::pair{10, 20}, {30, 25}, {20, 40}}) {
        p->x.append(x);
        p->y.append(y);
    }
    recorder->RefreshPolygon(p);
    recorder->RefreshHandle(std::make_shared<EditHandle>(EditHandle{100, 50, 5, 5}));
    ASSERT_EQ(recorder->redrawn.size(), 2u);
    EXPECT_EQ(recorder->redrawn[0], (PixelRect{7, 17, 26, 26}));
    EXPECT_EQ(recorder->redrawn[1], (PixelRect{97, 47, 6, 6}));
}

} // namespace
} // namespace veltrano
