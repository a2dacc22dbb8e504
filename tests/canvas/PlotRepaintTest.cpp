// A plot painted again after its series changed shows what a new canvas holding the same
// draws, measures none of the axis texts it has shown before, and copies no picture it need not.
#include "CanvasTestSupport.h"

#include <cmath>

namespace veltrano {
namespace {

using namespace test;

// What a canvas that has never painted draws of `from`'s plot layer.
QImage firstDrawing(const SectionCanvas& from)
{
    SectionCanvas c;
    c.resize(from.size());
    c.open();
    c.plot() = from.plot();
    static_cast<PlotSeries&>(c) = from;
    static_cast<PlotLegend&>(c) = from;
    c.ShowAxisLabels = from.ShowAxisLabels;
    c.Axis_Visible = from.Axis_Visible;
    c.ColorFill = from.ColorFill;
    c.X_Label = from.X_Label;
    c.Y_Label = from.Y_Label;
    c.show();
    return render(c);
}

struct Shown {
    const char* name;
    bool labels;
    bool legend;
    bool errorBars;
    bool axes;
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

TEST_P(PlotRepaint, TheSeriesChangedShowsAsAFirstDrawingAndNoAxisTextIsMeasuredAgain)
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
    series(0);
    canvas->DataChanged();
    EXPECT_EQ(render(*canvas), firstDrawing(*canvas));
    const int64_t measured = canvas->axisTextsMeasured();
    for (double phase : {0.4, 1.3, 0.0}) {
        SCOPED_TRACE(phase);
        series(phase);
        canvas->DataChanged();
        EXPECT_EQ(render(*canvas), firstDrawing(*canvas));
        EXPECT_EQ(canvas->axisTextsMeasured(), measured);
        // With nothing drawn over the plot, the buffer is the plot layer itself, not a copy.
        ASSERT_TRUE(canvas->offscreenPicture);
        EXPECT_EQ(canvas->mBuffer.constBits(), canvas->offscreenPicture->constBits());
    }
    // Another range brings other tick labels: they are measured, and shown as a first drawing shows them.
    setLimits(0, 1000, -10, 10);
    canvas->DataChanged();
    EXPECT_EQ(render(*canvas), firstDrawing(*canvas));
    if (shown.labels) {
        EXPECT_GT(canvas->axisTextsMeasured(), measured);
    }
}

INSTANTIATE_TEST_SUITE_P(Shown, PlotRepaint,
    ::testing::Values(Shown{"labels", true, false, false, true}, Shown{"labelsLegendErrorBars", true, true, true, true},
        Shown{"legendOnly", false, true, false, false}, Shown{"bare", false, false, false, true}),
    [](const ::testing::TestParamInfo<Shown>& p) { return std::string(p.param.name); });

} // namespace
} // namespace veltrano
