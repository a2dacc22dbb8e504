// A plot painted again after its series changed shows what a plain drawing of the same
// shows, measures none of the axis texts it has shown before, and copies no picture it need not.
#include "CanvasTestSupport.h"

#include "common/Settings.h"
#include "platform/PainterGraphics.h"

#include <QPainter>

#include <cmath>

namespace veltrano {
namespace {

using namespace test;

// The plot layer drawn plainly: on white, every text measured, into a picture of its own.
QImage plainDrawing(SectionCanvas& c)
{
    QImage image(c.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PainterGraphics g(p, image.width(), image.height());
    c.DrawPlot(g);
    return image;
}

struct Shown {
    const char* name;
    bool labels;
    bool legend;
    bool errorBars;
    bool axes;
    int fillAlpha;
};

class PlotRepaint : public CanvasFixture, public ::testing::WithParamInterface<Shown> {
protected:
    // A profile crossing zero from the left edge of the plot to its right edge, shifted by `phase`.
    void series(double phase)
    {
        static_cast<PlotSeries&>(*canvas) = PlotSeries{};
        const Shown& shown = GetParam();
        for (int k = 0; k <= 40; ++k) {
            const double y = 0.9 * std::sin(k / 5.0 + phase);
            canvas->addPoint(2.5 * k, y, shown.errorBars ? 0.05 + 0.01 * (k % 4) : -1,
                k % 3 == 0 ? PointVisibility::Selected : PointVisibility::Visible, k % 2 == 0 ? 3 : 5);
        }
    }
};

TEST_P(PlotRepaint, TheSeriesChangedShowsAsAPlainDrawingAndNoAxisTextIsMeasuredAgain)
{
    const Shown& shown = GetParam();
    canvas->ShowAxisLabels = shown.labels;
    canvas->Axis_Visible = shown.axes;
    canvas->X_Label = QStringLiteral("Distance (m)");
    canvas->Y_Label = QStringLiteral("Gravity (mGal)");
    if (shown.legend) {
        canvas->addKey(3, "Calculated", Color{0, 0, 255});
        canvas->addKey(5, "Observed", Color{127, 127, 255});
    }
    setLimits(0, 100, -1, 1);
    canvas->ColorFill.setAlpha(shown.fillAlpha);
    series(0);
    canvas->DataChanged();
    EXPECT_EQ(render(*canvas), plainDrawing(*canvas));
    // The axis texts' widths kept: a text measured adds one (no more are measured here than are kept).
    const int measuredBefore = canvas->axisTextWidths().size();
    if (shown.labels || shown.legend) {
        EXPECT_GT(measuredBefore, 0) << "the screen keeps the widths it measured";
    }
    for (double phase : {0.4, 1.3, 0.0}) {
        SCOPED_TRACE(phase);
        series(phase);
        canvas->DataChanged();
        EXPECT_EQ(render(*canvas), plainDrawing(*canvas));
        EXPECT_EQ(canvas->axisTextWidths().size(), measuredBefore);
        // With nothing drawn over the plot, the buffer is the plot layer itself, not a copy.
        ASSERT_TRUE(canvas->offscreenPicture);
        EXPECT_EQ(canvas->mBuffer.constBits(), canvas->offscreenPicture->constBits());
    }
    // Another range brings other tick labels: they are measured, and shown as a plain drawing shows them.
    setLimits(0, 1000, -10, 10);
    canvas->DataChanged();
    EXPECT_EQ(render(*canvas), plainDrawing(*canvas));
    if (shown.labels) {
        EXPECT_GT(canvas->axisTextWidths().size(), measuredBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, PlotRepaint,
    ::testing::Values(Shown{"labels", true, false, false, true, 255}, Shown{"labelsLegendErrorBars", true, true, true, true, 255},
        Shown{"legendOnly", false, true, false, false, 255}, Shown{"bare", false, false, false, true, 255},
        Shown{"translucentFill", true, true, false, true, 128}),
    [](const ::testing::TestParamInfo<Shown>& p) { return std::string(p.param.name); });

// The plot layer drawn through a painter moved one pixel right: no shape can be stamped
// there, so every symbol, legend key, line and text is drawn as itself; the picture is
// moved back.
QImage drawnWithoutStamps(SectionCanvas& c)
{
    QImage image(c.width() + 1, c.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.translate(1, 0);
        PainterGraphics g(p, c.width(), c.height());
        c.DrawPlot(g);
    }
    return image.copy(1, 0, c.width(), c.height());
}

// A legend of every symbol and a series of every symbol, with the rotated title, the
// labels and the titles crossed by the series: painted twice (the second paint with what
// the first remembered), the screen shows each shape as drawing it shows it.
TEST_F(CanvasFixture, EveryLegendKeyAndTextOnScreenIsTheShapeDrawn)
{
    canvas = makeCanvas(520, 260);
    canvas->ShowAxisLabels = true;
    canvas->X_Label = QStringLiteral("Distance (m)");
    canvas->Y_Label = QStringLiteral("Anomaly (mGal)");
    for (int32_t symbol = 0; symbol <= 9; ++symbol)
        canvas->addKey(symbol, "Key " + std::to_string(symbol), Color{static_cast<uint8_t>(20 * symbol), 90, 200});
    setLimits(0, 100, -1, 1);
    for (int k = 0; k <= 60; ++k)
        canvas->addPoint(-5 + 1.9 * k, 1.15 * std::sin(k / 4.0), -1,
            k % 4 == 0 ? PointVisibility::Selected : PointVisibility::Visible, k % 10);
    for (int paint = 1; paint <= 2; ++paint) {
        SCOPED_TRACE(paint);
        canvas->DataChanged();
        canvas->Refresh();
        EXPECT_EQ(render(*canvas), drawnWithoutStamps(*canvas));
    }
}

// Between paints one axis's range changes, or both, or the font the axes are drawn in:
// every paint shows what a plain drawing shows, with the labels and spacing of its own
// range and font.
TEST_F(CanvasFixture, TheAxesFollowEachChangeOfRangeAndFontBetweenPaints)
{
    struct Step {
        const char* name;
        double xMin, xMax, yMin, yMax;
        const char* font;
    };
    const Step steps[] = {
        {"first", 0, 100, -1, 1, "DejaVu Sans Mono"},
        {"y range only", 0, 100, -1.3, 0.7, "DejaVu Sans Mono"},
        {"y range again", 0, 100, -0.02, 0.07, "DejaVu Sans Mono"},
        {"x range only", 0, 12000, -0.02, 0.07, "DejaVu Sans Mono"},
        {"wider font", 0, 12000, -0.02, 0.07, "DejaVu Serif"},
        {"both ranges", -3, 3, 100, 5000, "DejaVu Serif"},
        {"back", 0, 100, -1, 1, "DejaVu Sans Mono"},
    };
    canvas->ShowAxisLabels = true;
    canvas->X_Label = QStringLiteral("Distance (m)");
    canvas->Y_Label = QStringLiteral("Anomaly (mGal)");
    canvas->addKey(3, "Calculated", Color{0, 0, 255});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        settings.fontmono = QString::fromLatin1(step.font);
        setLimits(step.xMin, step.xMax, step.yMin, step.yMax);
        static_cast<PlotSeries&>(*canvas) = PlotSeries{};
        for (int k = 0; k <= 30; ++k)
            canvas->addPoint(step.xMin + (step.xMax - step.xMin) * k / 30.0,
                step.yMin + (step.yMax - step.yMin) * (0.5 + 0.5 * std::sin(k / 3.0)), -1, PointVisibility::Visible, 5);
        canvas->DataChanged();
        canvas->Refresh();
        EXPECT_EQ(render(*canvas), plainDrawing(*canvas));
    }
}

} // namespace
} // namespace veltrano
