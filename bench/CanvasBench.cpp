// Painting the cross-section: a full paint of 100 polygons of 100 vertices and 10,000 points,
// against the dirty-rectangle redraw of one moved vertex.
#include "BenchModel.h"

#include "canvas/SectionCanvas.h"
#include "platform/PainterGraphics.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace veltrano::bench {
namespace {

constexpr int kPoints = 10000;

struct Section {
    SectionCanvas canvas;
    BodyList bodies = makeBodies();

    explicit Section(int points = kPoints, bool polygons = true)
    {
        canvas.resize(1000, 700);
        canvas.open();
        canvas.show();
        PlotFrame& f = canvas.plot();
        f.x_Min = -15000;
        f.x_Max = 15000;
        f.y_Min = -2500;
        f.y_Max = 0;
        f.fixXlimits = f.fixYlimits = true;
        canvas.ShowAxisLabels = true;
        for (int i = 0; i < points; ++i)
            canvas.addPoint(-14900 + 2.98 * i, -100 - 40.0 * (i % 50), 0, 1 + i % 2, 5);
        for (const auto& b : bodies) {
            if (!polygons)
                break;
            b->myShape->mySectionCanvas = canvas.mapping();
            b->myShape->label = "Body";
            b->myShape->myColor = Color{180, 120, 90};
            canvas.appendPolygon(b->myShape);
        }
        canvas.Resize_Canvas();
    }
};

QImage screenImage()
{
    QImage screen(1000, 700, QImage::Format_RGB32);
    screen.fill(Qt::white);
    return screen;
}

void BM_FullPaint(benchmark::State& state)
{
    Section section;
    QImage screen = screenImage();
    for (auto _ : state) {
        section.canvas.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond);

// The parts of a full paint: the plot with its points alone, the polygons alone.
void BM_FullPaintParts(benchmark::State& state)
{
    Section section(static_cast<int>(state.range(0)), state.range(1) != 0);
    QImage screen = screenImage();
    for (auto _ : state) {
        section.canvas.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_FullPaintParts)->Args({kPoints, 0})->Args({0, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// One vertex of a polygon moved by a pixel: the rectangle over it and its two
// neighbours is recomposed in the buffer and copied to the screen.
void BM_DirtyVertexRedraw(benchmark::State& state)
{
    Section section;
    QImage screen = screenImage();
    section.canvas.render(&screen);
    const auto& polygon = section.bodies(50)->myShape;
    int step = 1;
    for (auto _ : state) {
        const int32_t i = 10;
        polygon->changePoint(i, polygon->x(i) + step, polygon->y(i));
        step = -step;
        const int32_t left = std::min({polygon->x(i - 1), polygon->x(i), polygon->x(i + 1)}) - 4;
        const int32_t top = std::min({polygon->y(i - 1), polygon->y(i), polygon->y(i + 1)}) - 4;
        const int32_t right = std::max({polygon->x(i - 1), polygon->x(i), polygon->x(i + 1)}) + 8;
        const int32_t bottom = std::max({polygon->y(i - 1), polygon->y(i), polygon->y(i + 1)}) + 8;
        {
            QPainter p(&section.canvas.mBuffer);
            PainterGraphics g(p, 1000, 700);
            section.canvas.Redraw(g, left, top, right - left, bottom - top);
        }
        QPainter s(&screen);
        const QRect r(left, top, right - left, bottom - top);
        s.drawImage(r, section.canvas.mBuffer, r);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_DirtyVertexRedraw)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
