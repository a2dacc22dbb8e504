// Painting the cross-section: a full paint of 100 polygons of 100 vertices and 10,000 points,
// against the dirty-rectangle redraw of one moved vertex, and one step of a vertex drag.
#include "BenchModel.h"

#include "canvas/SectionCanvas.h"
#include "platform/PainterGraphics.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>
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

// The editor as the user drives it: rings of 100 vertices on a 10 by 10 grid of
// the canvas (one row of 10, or all 100), the one in the middle selected and a
// vertex handle pressed. Each step is one mouse-move event with the button
// held, timed from the event to the recomposed dirty rectangle in the buffer.
struct DragScene {
    SectionCanvas canvas;
    std::vector<std::shared_ptr<PolygonThing>> polygons;
    std::shared_ptr<PolygonThing> dragged;

    explicit DragScene(int count)
    {
        canvas.resize(1000, 700);
        canvas.open();
        canvas.show();
        PlotFrame& f = canvas.plot();
        f.x_Min = 0;
        f.x_Max = 1000;
        f.y_Min = -700;
        f.y_Max = 0;
        f.fixXlimits = f.fixYlimits = true;
        canvas.ShowAxisLabels = true;
        canvas.Resize_Canvas();
        for (int cell = 0; cell < 100; ++cell) {
            const int row = cell / 10;
            if (count < 100 && row != 5)
                continue;
            auto p = std::make_shared<PolygonThing>();
            p->mySectionCanvas = canvas.mapping();
            p->label = "Body";
            p->myColor = Color{180, 120, 90};
            const double cx = 50 + 95.0 * (cell % 10);
            const double cy = -40 - 65.0 * row;
            for (int k = 0; k < kVertices; ++k) {
                const double turn = 2 * M_PI * k / kVertices;
                const double r = 28 * (1 + 0.2 * std::sin(3 * turn + cell));
                p->appendRawPoint(cx + r * std::cos(turn), cy + 0.8 * r * std::sin(turn));
            }
            canvas.appendPolygon(p);
            polygons.push_back(p);
            if (cell == 55)
                dragged = p;
        }
        QImage screen = screenImage();
        canvas.render(&screen); // the first full paint: plot layer and buffer
    }

    void send(QEvent::Type type, int x, int y, Qt::MouseButtons buttons)
    {
        const QPointF at(x, y);
        QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &event);
    }
};

void BM_VertexDragStep(benchmark::State& state)
{
    DragScene scene(static_cast<int>(state.range(0)));
    const auto& p = scene.dragged;
    const int cx = (p->leftEdge() + p->rightEdge()) / 2;
    const int cy = (p->topEdge() + p->bottom()) / 2;
    scene.send(QEvent::MouseButtonPress, cx, cy, Qt::LeftButton); // selects the polygon
    scene.send(QEvent::MouseButtonRelease, cx, cy, Qt::NoButton);
    const int vx = p->x(1);
    const int vy = p->y(1);
    scene.send(QEvent::MouseButtonPress, vx, vy, Qt::LeftButton); // picks vertex 1
    if (!scene.canvas.mMovingHandle) {
        state.SkipWithError("no vertex picked");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = 1 - step;
        scene.send(QEvent::MouseMove, vx + step, vy - step, Qt::LeftButton);
        benchmark::DoNotOptimize(scene.canvas.mBuffer.constBits());
    }
    scene.send(QEvent::MouseButtonRelease, vx + step, vy - step, Qt::NoButton);
    state.counters["polygons"] = static_cast<double>(scene.polygons.size());
}
BENCHMARK(BM_VertexDragStep)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The same scene, the whole middle polygon dragged back and forth by a pixel.
void BM_PolygonDragStep(benchmark::State& state)
{
    DragScene scene(static_cast<int>(state.range(0)));
    const auto& p = scene.dragged;
    const int cx = (p->leftEdge() + p->rightEdge()) / 2;
    const int cy = (p->topEdge() + p->bottom()) / 2;
    scene.send(QEvent::MouseButtonPress, cx, cy, Qt::LeftButton);
    if (scene.canvas.EditPolygon != p) {
        state.SkipWithError("no polygon picked");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        step = 1 - step;
        scene.send(QEvent::MouseMove, cx + step, cy, Qt::LeftButton);
        benchmark::DoNotOptimize(scene.canvas.mBuffer.constBits());
    }
    scene.send(QEvent::MouseButtonRelease, cx + step, cy, Qt::NoButton);
}
BENCHMARK(BM_PolygonDragStep)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace veltrano::bench
