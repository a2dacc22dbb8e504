// Tick labels that never run together, and axis titles that never cover a tick label:
// on screen (the plot layer) and on a printed page, through the recorded geometry.
#include "CanvasTestSupport.h"
#include "ProfileFrame.h"

#include "common/Settings.h"
#include "platform/RecordingGraphics.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <map>

namespace veltrano {
namespace {

using namespace test;

// A text drawn unturned, as a box: left, right, and top and bottom of its line.
struct TextBox {
    QString text;
    double left, right, top, bottom;
    bool meets(const QRectF& r) const { return left < r.right() && r.left() < right && top < r.bottom() && r.top() < bottom; }
    bool meets(const TextBox& o) const { return meets(QRectF(o.left, o.top, o.right - o.left, o.bottom - o.top)); }
};

class AxisLabels : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        // The turned title is an outline of real glyphs: a font the test brings.
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        ASSERT_FALSE(families.isEmpty()) << "fonts-dejavu-core";
        settings.fontmono = families.front();
    }

    // Every string drawn, as its box in the recording's metrics at the size it was drawn.
    static std::vector<TextBox> strings(RecordingGraphics& g)
    {
        std::vector<TextBox> boxes;
        for (const GraphicsCall& c : g.calls()) {
            if (c.op != QLatin1String("DrawString"))
                continue;
            g.setTextSize(c.size);
            boxes.push_back({c.text, double(c.x), double(c.x + g.StringWidth(c.text)), double(c.y - g.TextAscent()),
                double(c.y - g.TextAscent() + g.TextHeight())});
        }
        return boxes;
    }
    static double charWidth(RecordingGraphics& g, double size)
    {
        g.setTextSize(size);
        return g.StringWidth(QStringLiteral("0"));
    }

    // The frame of the issue: 3.3 km across (a tick every 100 m, 12 px apart), and a
    // y axis 100 px high over 1000 m (a tick every 100 m, 10 px apart).
    void denseFrame()
    {
        PlotFrame& f = canvas->plot();
        f = profileFrame();
        f.x_Min = -1650;
        f.x_Max = 1650;
        f.y_top = 200;
        f.boundsSet = true;
        canvas->ShowAxisLabels = true;
        canvas->set_Scales();
        ASSERT_EQ(f.PowerX, 2);
        ASSERT_EQ(f.Power, 2);
    }

    // The x labels (on the labels' line below the plot) and the y labels (right of the ticks).
    struct Labels {
        std::vector<TextBox> x, y, others;
    };
    static Labels split(const std::vector<TextBox>& boxes, const PlotFrame& f, double tick)
    {
        Labels l;
        for (const TextBox& b : boxes) {
            if (b.top >= f.y_bottom + tick - 1 && b.top <= f.y_bottom + tick + 1)
                l.x.push_back(b);
            else if (std::abs(b.right - (f.x_bottom - tick)) <= 1)
                l.y.push_back(b);
            else
                l.others.push_back(b);
        }
        return l;
    }

    static void expectApart(std::vector<TextBox> labels, double gap, bool across, const char* what)
    {
        ASSERT_GE(labels.size(), 2u) << what;
        std::sort(labels.begin(), labels.end(),
            [across](const TextBox& a, const TextBox& b) { return across ? a.left < b.left : a.top < b.top; });
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const double space = across ? labels[i].left - labels[i - 1].right : labels[i].top - labels[i - 1].bottom;
            EXPECT_GE(space, gap) << what << ": " << labels[i - 1].text.toStdString() << " | " << labels[i].text.toStdString();
        }
    }
};

TEST_F(AxisLabels, EveryKthTickIsLabelledLeavingACharacterBetweenNeighbours)
{
    denseFrame();
    struct Case {
        const char* name;
        int dpi;
    };
    for (const Case& c : {Case{"screen", 72}, Case{"page", 300}}) {
        RecordingGraphics g(2550, 3300, c.dpi);
        if (c.dpi == 72)
            canvas->DrawPlot(g);
        else
            ASSERT_TRUE(canvas->PrintPicture(g, 0, 2550, 0, 1500, c.dpi, false));
        const double size = 9.0 * c.dpi / 72;
        const std::vector<TextBox> boxes = strings(g);
        // The labels' line: the strings that stand on the lowest common top.
        std::map<double, int> tops;
        for (const TextBox& b : boxes)
            ++tops[b.top];
        double labelTop = 0;
        int most = 0;
        for (const auto& [top, n] : tops)
            if (n > most) {
                most = n;
                labelTop = top;
            }
        std::vector<TextBox> x, others;
        for (const TextBox& b : boxes)
            (b.top == labelTop ? x : others).push_back(b);
        expectApart(x, charWidth(g, size), true, c.name);
        // Labels on every k-th tick: one step between all neighbours.
        std::vector<double> values;
        for (const TextBox& b : x)
            values.push_back(b.text.toDouble());
        std::sort(values.begin(), values.end());
        for (std::size_t i = 2; i < values.size(); ++i) {
            EXPECT_EQ(values[i] - values[i - 1], values[1] - values[0]) << c.name;
        }
        // No title line crosses the labels' line.
        for (const TextBox& title : others)
            for (const TextBox& label : x) {
                EXPECT_FALSE(title.meets(label)) << c.name << ": " << title.text.toStdString() << " on " << label.text.toStdString();
            }
    }
}

TEST_F(AxisLabels, TheYLabelsStandApartOnADenseAxis)
{
    denseFrame();
    RecordingGraphics g(500, 400);
    canvas->DrawPlot(g);
    const PlotFrame& f = canvas->plot();
    const Labels l = split(strings(g), f, 6);
    expectApart(l.y, charWidth(g, 9), false, "y");
    for (const TextBox& title : l.others)
        for (const TextBox& label : l.y) {
            EXPECT_FALSE(title.meets(label)) << title.text.toStdString();
        }
}

// A long title on a low plot reaches below it: it must not cross the x labels.
TEST_F(AxisLabels, ALongYTitleEndsAboveTheXLabels)
{
    PlotFrame& f = canvas->plot();
    f = profileFrame();
    f.x_Min = -16000;
    f.x_Max = 16000;
    f.y_top = 260;
    f.y_Min = -0.5;
    f.y_Max = 0;
    f.boundsSet = true;
    canvas->ShowAxisLabels = true;
    canvas->Y_Label = QStringLiteral("Total field (gammas), a long title");
    canvas->set_Scales();
    ASSERT_EQ(f.PowerX, 3);
    RecordingGraphics g(500, 400);
    canvas->DrawPlot(g);
    const Labels l = split(strings(g), f, 6);
    ASSERT_FALSE(l.x.empty());
    const GraphicsCall* title = nullptr;
    for (const GraphicsCall& c : g.calls())
        if (c.op == QLatin1String("FillPath"))
            title = &c;
    ASSERT_NE(title, nullptr);
    const QRectF turned(title->x, title->y, title->width, title->height);
    ASSERT_GT(turned.height(), turned.width()) << "the title reads upward";
    for (const TextBox& label : l.x) {
        EXPECT_FALSE(label.meets(turned)) << label.text.toStdString();
    }
    for (const TextBox& label : l.y) {
        EXPECT_FALSE(label.meets(turned)) << label.text.toStdString();
    }
}

} // namespace
} // namespace veltrano
