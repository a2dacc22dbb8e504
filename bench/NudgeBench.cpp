// The model following the mouse: one arrow-key nudge of a body on the section, with the
// gravity and magnetic data windows and the section window open; the whole path at
// 100 bodies of 100 vertices over 100,000, 10,000 and 1,000 gravity and as many magnetic
// stations, and at 10 bodies of 10 vertices over 1,000 + 1,000, with the process's peak
// memory; the parts at 100 x 100 over 10,000 + 10,000.
// The same nudge, of the body or of one vertex, with the two surveys apart and at the same
// places, with the edge terms kept and without, side by side; and of it both data windows'
// updates alone. Show All pressed again and again, every pane painted anew.
// --anomaly-digest=BODIES,VERTICES,STATIONS[,1] prints a digest of every station's per-body
// and total anomalies after the set-up and after a nudge right and one back (",1": the
// surveys apart), so that two builds can be checked to give the same bits.
#include "BenchFiles.h"
#include "BenchModel.h"
#include "WindowBenchMain.h"

#include "common/Settings.h"
#include "StationWindowRecompute.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "model/ThreadPool.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace veltrano::bench {
namespace {

// The model's size.
struct Size {
    int bodies = kBodies;
    int vertices = kVertices;
    int stations = kStations;
    // The two surveys apart, as they stand in real work (otherwise both stand at the same
    // places, evenly along the profile): gravity every 50 m and magnetic every 20 m from
    // 7 m on at 1,000 stations each (at more stations the steps shrink in proportion), both
    // centred on the bodies, so that no magnetic station stands on a gravity one.
    bool apart = false;
    // Every body a copy of one octagon (kOneShape), in place of the benchmark model's.
    bool oneShape = false;
    // Only the first kOnSection bodies along the profile as the benchmark model lays them out,
    // the rest as many again 100 km further on, beyond the section's edges: the section shows,
    // and a nudge redraws, what it does among kOnSection, and the stations compute them all.
    bool restAway = false;
    static constexpr int kOnSection = 100;
    // The bodies on the section.
    int onSection() const { return restAway ? std::min(bodies, kOnSection) : bodies; }
    bool operator==(const Size&) const = default;
};

struct Program {
    Size size;
    int32_t nudged = 0; // the body nudged, in the middle of the profile
    // The program's preferences, as the application owns them.
    Settings settings;
    ModelTable* model = nullptr;
    DataWindow* gravity = nullptr;
    MagneticsWindow* magnetic = nullptr;
    SectionWindow* section = nullptr;

    explicit Program(Size modelSize)
        : size(modelSize), nudged(std::max(1, modelSize.onSection() / 2))
    {
        ModelTable::installSettings(&settings);
        installDataWindowMaker();
        installMagWindowMaker();
        installSectionWindowMaker();
        model = ModelTable::makeInstance();
        // The bodies enter once the stations stand, all at once as a model read puts them in:
        // each station placed among 100,000 bodies would otherwise compute every one of them.
        BodyList bodies;
        const BodyVariety variety = size.oneShape ? kOneShape : kVaried;
        BodyList made = makeBodies(size.onSection(), size.vertices, variety);
        if (size.bodies > size.onSection())
            for (const BodyRef& b : makeBodies(size.bodies - size.onSection(), size.vertices, variety)) {
                for (int32_t k = 1; k <= b->myShape->x_raw.ubound(); ++k)
                    b->myShape->x_raw[k] += 100000;
                made.append(b);
            }
        for (const BodyRef& b : made) {
            b->myShape->rescale_raw(model->document().units().distanceUnit);
            b->myShape->label = "Body";
            b->myShape->myColor = Color{180, 120, 90};
            bodies.append(b);
        }
        model->document().setEdges({-15000, 15000, -100, 2500});
        model->OpenDataWindow();
        gravity = dynamic_cast<DataWindow*>(model->gravityWindow());
        placeStations(*gravity, -25000, 50);
        for (int32_t k = 1; k <= gravity->stations().ubound(); ++k)
            gravity->stations().edit(k, [k](Measurement& m) { m.ObsAnomaly = 0.5 * std::sin(k / 300.0); });
        // The field of the magnetic cases, induced and remanent magnetisation shown.
        AmbientField field = model->document().field();
        field.MagIntensity = 50000;
        field.MagInclination = 1.05;
        field.MagDeclination = 0.1;
        field.ProfileAzimuth = 0.6;
        model->document().setField(field);
        ViewMarks view = model->document().view();
        view.useInduced = view.useRemanent = true;
        model->document().setView(view);
        model->setMagView();
        model->OpenMagWindow();
        magnetic = dynamic_cast<MagneticsWindow*>(model->magneticWindow());
        placeStations(*magnetic, -10000 + 7 * (1000.0 / size.stations), 20);
        model->document().replaceBodies(std::move(bodies));
        recomputeEveryBodyAt(*gravity);
        recomputeEveryBodyAt(*magnetic);
        model->OpenSectionWindow();
        section = dynamic_cast<SectionWindow*>(model->sectionWindow());
        section->resize(1000, 800);
        settle();
        // Among many bodies heaped one over another a click may land on another one.
        if (!select(nudged))
            choose(nudged, 0);
    }
    ~Program()
    {
        model->linkSectionWindow(nullptr);
        model->linkGravityWindow(nullptr);
        model->linkMagneticWindow(nullptr);
        delete section;
        delete magnetic;
        delete gravity;
        delete model;
        ModelTable::installSettings(nullptr);
    }

    static void settle() { QApplication::processEvents(); }

    // The model's number of stations typed into a data window, placed along the profile: apart,
    // from `first` every `step` metres (steps given for 1,000 stations, shrinking in proportion
    // at more), else at the benchmark's places shared by both surveys.
    template <class Window>
    void placeStations(Window& window, double first, double step)
    {
        window.EditNumMeasurements()->setText(QString::number(size.stations));
        window.EditNumMeasurements_LostFocus();
        const std::vector<double> xs = stationXs(size.stations);
        const double scale = 1000.0 / size.stations;
        for (int32_t k = 1; k <= window.stations().ubound(); ++k)
            window.stations().move(
                k, size.apart ? first + step * scale * (k - 1) : xs[static_cast<std::size_t>(k - 1)], 0);
    }

    // A click of the left button at `at` on the section canvas.
    void click(const QPointF& at)
    {
        SectionCanvas& canvas = section->mySectionCanvas();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, canvas.mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &e);
        }
        settle();
    }

    // A click inside body i selects its polygon (and reports it moved once); whether it did.
    bool select(int32_t i)
    {
        const PolygonThing& p = *model->document().bodies()(i)->myShape;
        click(QPointF((p.leftEdge() + p.rightEdge()) / 2.0, (p.topEdge() + p.bottom()) / 2.0));
        return section->mySectionCanvas().EditPolygon == model->document().bodies()(i)->myShape;
    }

    // A click on vertex v of the selected body i's polygon: the arrow keys then move that vertex.
    void selectVertex(int32_t i, int32_t v)
    {
        const PolygonThing& p = *model->document().bodies()(i)->myShape;
        click(QPointF(p.x[v], p.y[v]));
        const SectionCanvas& canvas = section->mySectionCanvas();
        if (!canvas.mMovingHandle || canvas.MovingHandleID != v)
            std::fprintf(stderr, "vertex %d of body %d was not selected\n", v, i);
    }

    // Body i's polygon selected, and its vertex v (0: none), as a click leaves the canvas but
    // without one: on a body a few pixels across, a click may land on another vertex's handle.
    void choose(int32_t i, int32_t v)
    {
        SectionCanvas& canvas = section->mySectionCanvas();
        canvas.EditPolygon = model->document().bodies()(i)->myShape;
        canvas.EditPolygonNumber = i;
        canvas.rebuildHandles();
        canvas.mMovingHandle = v >= 1 ? canvas.EditHandles(v) : nullptr;
        canvas.MovingHandleID = v;
        if (!canvas.syncSelection())
            std::fprintf(stderr, "body %d was not selected\n", i);
    }

    // One arrow-key nudge, right or left in turn so that the body stays in place.
    void nudge(bool right)
    {
        QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(&section->mySectionCanvas(), &press);
    }
};

// The size a benchmark's arguments bodies, vertices and stations give.
Size sizeOf(const benchmark::State& state)
{
    return Size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2))};
}

// Made at the first benchmark that needs it (again when the size changes); gone before
// the application object.
std::unique_ptr<Program> made;

Program& program(Size size = Size{})
{
    if (made && !(made->size == size))
        made.reset();
    if (!made)
        made = std::make_unique<Program>(size);
    return *made;
}

// The timed nudges, right and left in turn so that the body stays in place, each with its
// repaints.
void nudgeToAndFro(benchmark::State& state, Program& p)
{
    bool right = true;
    for (auto _ : state) {
        p.nudge(right);
        right = !right;
        Program::settle();
    }
}

// The whole path: the key event, the model and both data windows, the profiles, the paint.
// Arguments: bodies, vertices, gravity stations (as many magnetic ones).
void BM_Nudge(benchmark::State& state)
{
    Program& p = program(sizeOf(state));
    const auto minorFaults = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_minflt);
    };
    const double faultsBefore = minorFaults();
    nudgeToAndFro(state, p);
    state.counters["peak_MB"] = peakMegabytes();
    // The pages the process faulted in a nudge: memory given back to the system and taken again.
    state.counters["faults"] = (minorFaults() - faultsBefore) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_Nudge)
    ->Args({10, 10, 1000})
    ->Args({100, 100, 1000})
    ->Args({100, 100, 10000})
    ->Args({100, 100, 100000})
    ->ArgNames({"bodies", "vertices", "stations"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same with the body nudged 50 times one way, then 50 times back, as a key held down
// moves it: the stations' values (and the lists' texts) come back only after many nudges.
void BM_NudgeAlong(benchmark::State& state)
{
    Program& p = program(sizeOf(state));
    int step = 0;
    for (auto _ : state) {
        p.nudge(step < 50);
        step = (step + 1) % 100;
        Program::settle();
    }
}
BENCHMARK(BM_NudgeAlong)
    ->Args({10, 10, 1000})
    ->Args({100, 100, 10000})
    ->ArgNames({"bodies", "vertices", "stations"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same with one vertex of the body selected: the arrow keys move that vertex alone.
void BM_NudgeVertex(benchmark::State& state)
{
    Program& p = program(sizeOf(state));
    p.selectVertex(p.nudged, 2);
    nudgeToAndFro(state, p);
    made.reset(); // the next benchmark of this size starts with the body selected
}
BENCHMARK(BM_NudgeVertex)
    ->Args({10, 10, 1000})
    ->Args({100, 100, 10000})
    ->ArgNames({"bodies", "vertices", "stations"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The nudge with the two surveys apart and at the same places, side by side. Arguments:
// bodies, vertices, stations, whether the surveys stand apart (1) or at the same places (0),
// and what moves (0: the body, 1: its vertex 2).
Size keptSizeOf(const benchmark::State& state)
{
    Size size = sizeOf(state);
    size.apart = state.range(3) != 0;
    return size;
}
void BM_NudgeKept(benchmark::State& state)
{
    Program& p = program(keptSizeOf(state));
    p.choose(p.nudged, state.range(4) != 0 ? 2 : 0);
    nudgeToAndFro(state, p);
}
void nudgeKeptSizes(benchmark::internal::Benchmark* b)
{
    for (const Size size : {Size{10, 10, 1000}, Size{100, 100, 10000}, Size{100, 100, 100000}})
        for (int apart : {1, 0})
            for (int vertex : {0, 1})
                b->Args({size.bodies, size.vertices, size.stations, apart, vertex});
}
BENCHMARK(BM_NudgeKept)
    ->Apply(nudgeKeptSizes)
    ->ArgNames({"bodies", "vertices", "stations", "apart", "vertex"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Of the same, the move done as the document takes it: both data windows' updates (the edges,
// the stations, the lists, the misfits; stations at the same places sharing one walk) and the
// section's profiles reloaded, after the body or its vertex 2 moved by a step (in the timing).
// The same arguments.
void BM_NudgeKeptUpdate(benchmark::State& state)
{
    Program& p = program(keptSizeOf(state));
    PolygonThing& shape = *p.model->document().bodies()(p.nudged)->myShape;
    const int32_t first = state.range(4) != 0 ? 2 : 1;
    const int32_t last = state.range(4) != 0 ? 2 : shape.x_raw.ubound();
    bool right = true;
    for (auto _ : state) {
        const double step = right ? 1.0 : -1.0;
        right = !right;
        for (int32_t i = first; i <= last; ++i)
            shape.x_raw[i] += step;
        // Both kinds of stations compute it, gravity first.
        p.model->document().shapeEdited(p.nudged);
    }
}
BENCHMARK(BM_NudgeKeptUpdate)
    ->Apply(nudgeKeptSizes)
    ->ArgNames({"bodies", "vertices", "stations", "apart", "vertex"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Show All pressed again and again on the section: the bounds fitted to every body and
// station, and every pane painted anew (the bodies with their labels, the axes, the profiles).
// Arguments: bodies, vertices, stations.
void BM_ShowAll(benchmark::State& state)
{
    Program& p = program(sizeOf(state));
    for (auto _ : state) {
        p.section->ShowAllButton_Action();
        Program::settle();
    }
}
BENCHMARK(BM_ShowAll)
    ->Args({10, 10, 1000})
    ->Args({100, 100, 1000})
    ->ArgNames({"bodies", "vertices", "stations"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The nudge among many bodies against among few: the body in the middle of the profile nudged
// among 100, 10,000 and 100,000 bodies of 8 vertices over 1,000 + 1,000 stations, of varied shapes (0)
// or all copies of one octagon (1). Arguments: bodies, whether they are of one shape.
void BM_NudgeAmong(benchmark::State& state)
{
    Size size{static_cast<int>(state.range(0)), 8, 1000};
    size.oneShape = state.range(1) != 0;
    Program& p = program(size);
    nudgeToAndFro(state, p);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_NudgeAmong)
    ->ArgsProduct({{100, 10000, 100000}, {0, 1}})
    ->ArgNames({"bodies", "oneShape"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same among 100 bodies on the section and the rest of 10,000 or 100,000 beyond its edges
// (varied shapes): what the count of bodies itself adds to a nudge, where the section draws as
// much as among 100. Argument: bodies.
void BM_NudgeAmongRestAway(benchmark::State& state)
{
    Size size{static_cast<int>(state.range(0)), 8, 1000};
    size.restAway = true;
    Program& p = program(size);
    nudgeToAndFro(state, p);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_NudgeAmongRestAway)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgNames({"bodies"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The memory of the stations alone: one body; run in a process of its own (bench/nudge-memory).
void BM_NudgeOneBody(benchmark::State& state)
{
    Program& p = program(Size{1, 100, static_cast<int>(state.range(0))});
    nudgeToAndFro(state, p);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_NudgeOneBody)->Arg(10)->Arg(100000)->ArgNames({"stations"})->Unit(benchmark::kMillisecond)->UseRealTime();

// Its parts, each as the nudge runs it. 0: the body's gravity anomaly at every station on
// all cores; 1: the same on one thread; 2: the gravity window's whole update (anomaly,
// list cells, overhead mark, misfit); 3: the profile reload; 4: the paint that follows a
// nudge (the nudge itself untimed); 5: the magnetic window's whole update; 6: the body's
// magnetic anomaly at every station on all cores; 7: the same on one thread; 8: both windows'
// updates after the body moved by a step (its vertices shifted, in the timing), as a nudge
// runs them one after the other.
// Further arguments: bodies, vertices, stations (100 x 100 over 10,000 + 10,000 when not given;
// every part but the one-thread ones also at 100,000 + 100,000);
// parts 0 and 1 (and 6 and 7) at smaller sizes measure where the pool starts to pay.
void BM_NudgeParts(benchmark::State& state)
{
    Program& p = state.range(1) > 0 ? program(Size{static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
                                                   static_cast<int>(state.range(3))})
                                    : program();
    StationSet<Measurement>& stations = p.gravity->stations();
    StationSet<MagMeasurement>& magStations = p.magnetic->stations();
    const MagneticSettings field = p.model->document().magneticSettings();
    const int32_t nudged = p.nudged;
    const BodyRef& b = p.model->document().bodies()(nudged);
    b->drawPolarity();
    bool right = true;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            parallelFor(1, stations.ubound() + 1,
                [&](int32_t k) { stations.edit(k, [&](Measurement& s) { s.recalculateBody(nudged); }); });
            break;
        case 1:
            for (int32_t k = 1; k <= stations.ubound(); ++k)
                stations.edit(k, [&](Measurement& s) { s.recalculateBody(nudged); });
            break;
        case 2:
            recomputeBodyAt(*p.gravity, nudged);
            break;
        case 3:
            p.section->loadModelData(*p.model);
            break;
        case 5:
            recomputeBodyAt(*p.magnetic, nudged);
            break;
        case 6:
            parallelFor(1, magStations.ubound() + 1,
                [&](int32_t k) { magStations.edit(k, [&](MagMeasurement& s) { s.recalculateBody(nudged, field); }); });
            break;
        case 7:
            for (int32_t k = 1; k <= magStations.ubound(); ++k)
                magStations.edit(k, [&](MagMeasurement& s) { s.recalculateBody(nudged, field); });
            break;
        case 8: {
            PolygonThing& shape = *b->myShape;
            const double step = right ? 1.0 : -1.0;
            right = !right;
            for (int32_t i = 1; i <= shape.x_raw.ubound(); ++i)
                shape.x_raw[i] += step;
            recomputeBodyAt(*p.gravity, nudged);
            recomputeBodyAt(*p.magnetic, nudged);
            break;
        }
        case 4: {
            state.PauseTiming();
            p.nudge(right);
            right = !right;
            state.ResumeTiming();
            Program::settle();
            break;
        }
        }
    }
}
void nudgePartsSizes(benchmark::internal::Benchmark* b)
{
    for (int part = 0; part <= 8; ++part)
        b->Args({part, 0, 0, 0});
    for (int part : {0, 2, 3, 4, 5, 6, 8})
        b->Args({part, kBodies, kVertices, 100000});
    b->Args({8, 10, 10, 1000});
    for (const Size size : {Size{10, 10, 1000}, Size{10, 30, 1000}, Size{10, 100, 1000}, Size{10, 30, 10000}})
        for (int part : {0, 1, 6, 7})
            b->Args({part, size.bodies, size.vertices, size.stations});
}
BENCHMARK(BM_NudgeParts)->Apply(nudgePartsSizes)->Unit(benchmark::kMicrosecond)->UseRealTime();

void printDigest(const Program& p, const char* when)
{
    printStationDigests(when, p.gravity->stations().stations(), p.magnetic->stations().stations());
    // Where the nudged body's first vertex stands: a digest that differs with the body moved by
    // another step tells so.
    const PolygonThing& shape = *p.model->document().bodies()(p.nudged)->myShape;
    std::printf("  %-14s first vertex x %.17g\n", when, shape.x_raw(1));
}

// The digests of one model size given as BODIES,VERTICES,STATIONS, and ",1" after them for
// the surveys standing apart.
int anomalyDigest(const char* sizeText)
{
    Size size;
    int apart = 0;
    if (std::sscanf(sizeText, "%d,%d,%d,%d", &size.bodies, &size.vertices, &size.stations, &apart) < 3)
        return 1;
    size.apart = apart != 0;
    Program& p = program(size);
    printDigest(p, "set up");
    p.nudge(true);
    Program::settle();
    printDigest(p, "nudged right");
    p.nudge(false);
    Program::settle();
    printDigest(p, "nudged back");
    return 0;
}

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    return veltrano::bench::runWindowBenchmarks(
        argc, argv, veltrano::bench::anomalyDigest, [] { veltrano::bench::made.reset(); });
}
