// Every station recomputed, as the windows run it: a model of 100 bodies of 100 vertices
// read from its file with the section window open, a gravity and a magnetic data file of
// 10,000 or 100,000 stations each read into their windows (the magnetic stations 7 m beyond
// the gravity ones, or at the same places); then, timed with the paints that follow: every
// body recomputed at every station of both windows (as a new model, field or View mark asks)
// as one operation the user may cancel (with the scripted progress dialog, and with Qt's,
// which lets the windows paint between the pieces) and as the plain loop outside one,
// View > Induced Magnetics switched (every magnetic value replaced; also at 10 bodies of 10
// vertices over 1,000 + 1,000 stations), the gravity file opened again over the model, and the
// model file opened again. The recomputations report the process's resident
// memory before their loop (rest_MB) and its peak (peak_MB): run one per process
// (--benchmark_filter) for its own peak, as bench/nudge-memory does.
// --anomaly-digest=STATIONS prints a digest of every station's per-body and total anomalies
// after the files are read, after every station is recomputed and after a body is deleted,
// so that two builds can be checked to give the same bits.
#include "BenchFiles.h"
#include "BenchModel.h"
#include "WindowBenchMain.h"

#include "common/Settings.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "document/ModelDocument.h"
#include "modelwindow/ModelTable.h"
#include "platform/QtDialogs.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace veltrano::bench {
namespace {

// The benchmark model as a model file: the field of the magnetic cases, the section's edges.
std::string modelFile(int bodies, int vertices)
{
    const MagneticSettings field = benchField();
    const double degrees = 180 / M_PI;
    std::string text = "LeftEdge,-15000\nRightEdge,15000\nBottom,2500\n";
    text += "MagIntensity," + fileNumber(field.intensity) + "\nMagInclination," + fileNumber(field.inclination * degrees)
        + "\nMagDeclination," + fileNumber(field.declination * degrees) + "\nProfileAzimuth,"
        + fileNumber(field.azimuth * degrees) + "\n";
    return text + modelBodyLines(makeBodies(bodies, vertices), [](int32_t) { return std::string("180,120,90"); });
}

// Gravity stations along the profile, magnetic ones 7 m beyond each (apart) or at the same places.
std::string gravityFile(int stations)
{
    std::string text = "NumberMeasurements," + std::to_string(stations) + "\n";
    const std::vector<double> xs = stationXs(stations);
    for (int i = 0; i < stations; ++i)
        text += "Gravity," + fileNumber(xs[static_cast<std::size_t>(i)]) + ",0," + fileNumber(0.5 * std::sin(i / 300.0)) + "\n";
    return text;
}

std::string magneticFile(int stations, bool apart)
{
    std::string text = "NumberMeasurements," + std::to_string(stations) + "\n";
    const std::vector<double> xs = stationXs(stations);
    for (int i = 0; i < stations; ++i)
        text += "Magnetic," + fileNumber(xs[static_cast<std::size_t>(i)] + (apart ? 7 : 0)) + ",0," + fileNumber(48000.0 + i % 97) + ","
            + fileNumber(-12.5 + i % 13) + "," + fileNumber(3.25 * (i % 7)) + ",1.5,2,2.5\n";
    return text;
}

struct Program {
    int stations = 0;
    bool apart = true;
    int bodies = kBodies;
    int vertices = kVertices;
    QTemporaryDir dir;
    QString model = dir.filePath("model.txt");
    QString gravityData = dir.filePath("gravity.txt");
    QString magneticData = dir.filePath("magnetic.txt");
    // The program's preferences, as the application owns them.
    Settings settings;
    ModelTable* window = nullptr;
    DataWindow* gravity = nullptr;
    MagneticsWindow* magnetic = nullptr;
    SectionWindow* section = nullptr;
    bool ready = false;

    Program(int stationCount, bool surveysApart, int bodyCount = kBodies, int vertexCount = kVertices)
        : stations(stationCount), apart(surveysApart), bodies(bodyCount), vertices(vertexCount)
    {
        if (!writeText(model, modelFile(bodies, vertices)) || !writeText(gravityData, gravityFile(stations))
            || !writeText(magneticData, magneticFile(stations, apart)))
            return;
        ModelTable::installSettings(&settings);
        installDataWindowMaker();
        installMagWindowMaker();
        installSectionWindowMaker();
        window = ModelTable::makeInstance();
        ViewMarks view = window->document().view();
        view.useInduced = view.useRemanent = true;
        window->document().setView(view);
        window->setMagView();
        window->OpenSectionWindow();
        section = dynamic_cast<SectionWindow*>(window->sectionWindow());
        section->resize(1000, 800);
        if (!window->OpenModel(model))
            return;
        window->OpenDataWindow();
        gravity = dynamic_cast<DataWindow*>(window->gravityWindow());
        gravity->OpenData(gravityData);
        window->OpenMagWindow();
        magnetic = dynamic_cast<MagneticsWindow*>(window->magneticWindow());
        magnetic->OpenData(magneticData);
        settle();
        ready = window->document().bodies().ubound() == bodies && gravity->stations().ubound() == stations
            && magnetic->stations().ubound() == stations;
    }
    ~Program()
    {
        if (!window)
            return;
        window->linkSectionWindow(nullptr);
        window->linkGravityWindow(nullptr);
        window->linkMagneticWindow(nullptr);
        delete section;
        delete magnetic;
        delete gravity;
        delete window;
        ModelTable::installSettings(nullptr);
    }

    static void settle() { QApplication::processEvents(); }
};

// Made at the first benchmark that needs it (again when the size changes); gone before
// the application object.
std::unique_ptr<Program> made;

// The program of the benchmark's stations, the surveys apart unless its second argument is 0;
// of 100 bodies of 100 vertices, or of the bodies and vertices of its third and fourth.
Program* program(benchmark::State& state, bool sized = false)
{
    const int stations = static_cast<int>(state.range(0));
    const bool apart = state.range(1) != 0;
    const int bodies = sized ? static_cast<int>(state.range(2)) : kBodies;
    const int vertices = sized ? static_cast<int>(state.range(3)) : kVertices;
    if (made && (made->stations != stations || made->apart != apart || made->bodies != bodies || made->vertices != vertices))
        made.reset();
    if (!made)
        made = std::make_unique<Program>(stations, apart, bodies, vertices);
    if (!made->ready) {
        state.SkipWithError("the model and stations were not read");
        return nullptr;
    }
    return made.get();
}

// The processor time of every thread of the process so far, user and system, in seconds.
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Each iteration: `action` on the program of the benchmark's size, then the paints that follow;
// with the memory before the loop and the peak.
void timeEach(benchmark::State& state, const std::function<void(Program&)>& action, bool sized = false)
{
    Program* p = program(state, sized);
    if (!p)
        return;
    state.counters["rest_MB"] = residentMegabytes();
    const double cpuBefore = processSeconds();
    for (auto _ : state) {
        action(*p);
        Program::settle();
    }
    state.counters["peak_MB"] = peakMegabytes();
    // The processor time of every thread an iteration took: on a busy machine it tells
    // work done apart from time spent waiting for a core.
    state.counters["all_cpu_s"] = (processSeconds() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// Arguments: stations of each kind, and whether the surveys stand apart (1) or at the same places (0).
void surveys(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"stations", "apart"});
    for (int stations : {10000, 100000})
        for (int apart : {1, 0})
            b->Args({stations, apart});
}

// Every body at every station of both windows, as a change of the model has it done (one
// operation the user may cancel), the lists, the misfits and the profiles.
void BM_RecomputeAll(benchmark::State& state)
{
    timeEach(state, [](Program& p) { p.window->runCancellable([&p] { p.window->document().takeEveryBodyAtStations(); }); });
}
BENCHMARK(BM_RecomputeAll)->Apply(surveys)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with Qt's own progress dialog: the windows painted between the pieces.
void BM_RecomputeAllShown(benchmark::State& state)
{
    QtDialogs shown;
    DialogsScope scope(shown);
    timeEach(state, [](Program& p) { p.window->runCancellable([&p] { p.window->document().takeEveryBodyAtStations(); }); });
}
BENCHMARK(BM_RecomputeAllShown)->Apply(surveys)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same as the plain loop: outside an operation (no pieces, no Cancel).
void BM_RecomputeAllPlain(benchmark::State& state)
{
    timeEach(state, [](Program& p) { p.window->document().takeEveryBodyAtStations(); });
}
BENCHMARK(BM_RecomputeAllPlain)->Apply(surveys)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every body recomputed after every body's density and the field's intensity changed by 1%
// (up and down in turn), as one operation the user may cancel: every value of both kinds
// replaced, so that Cancel has every one to keep.
void BM_RecomputeAllChanged(benchmark::State& state)
{
    bool up = true;
    timeEach(state, [&up](Program& p) {
        p.window->runCancellable([&p, up] {
            ModelDocument& d = p.window->document();
            const double by = up ? 1.01 : 1 / 1.01;
            // Each density changed in place, so that the gravity stations compute every body
            // once, below; the field changed has the magnetic stations compute every body.
            for (int32_t i = 1; i <= d.bodies().ubound(); ++i)
                d.bodies()(i)->density *= by;
            AmbientField field = d.field();
            field.MagIntensity *= by;
            d.setField(field);
            d.takeEveryBodyAtStations(Stations::Gravity);
        });
        up = !up;
    });
}
BENCHMARK(BM_RecomputeAllChanged)->Apply(surveys)->Unit(benchmark::kMillisecond)->UseRealTime();

// View > Induced Magnetics switched, off and on in turn: every magnetic value replaced, as one
// operation the user may cancel.
void BM_ViewInduced(benchmark::State& state)
{
    timeEach(state, [](Program& p) { p.window->_ViewMagnetics_Action(); });
}
BENCHMARK(BM_ViewInduced)->Apply(surveys)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same at 10 bodies of 10 vertices over 1,000 + 1,000 stations: an operation so short that
// what is done around it shows.
void BM_ViewInducedSmall(benchmark::State& state)
{
    timeEach(state, [](Program& p) { p.window->_ViewMagnetics_Action(); }, true);
}
BENCHMARK(BM_ViewInducedSmall)
    ->ArgNames({"stations", "apart", "bodies", "vertices"})
    ->Args({1000, 1, 10, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The gravity data file read again: the file, every station computed, the rows, the profiles.
void BM_OpenGravityFile(benchmark::State& state)
{
    timeEach(state, [](Program& p) { p.gravity->OpenData(p.gravityData); });
}
BENCHMARK(BM_OpenGravityFile)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->ArgNames({"stations", "apart"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The model file read again over both windows' stations.
void BM_OpenModelFile(benchmark::State& state)
{
    timeEach(state, [](Program& p) { p.window->OpenModel(p.model); });
}
BENCHMARK(BM_OpenModelFile)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->ArgNames({"stations", "apart"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void printDigests(const Program& p, const char* when)
{
    printStationDigests(when, p.gravity->stations().stations(), p.magnetic->stations().stations());
}

int anomalyDigest(const char* stationsText)
{
    int stations = 0;
    if (std::sscanf(stationsText, "%d", &stations) != 1)
        return 1;
    made = std::make_unique<Program>(stations, true);
    Program& p = *made;
    if (!p.ready)
        return 1;
    printDigests(p, "read");
    p.window->document().takeEveryBodyAtStations();
    printDigests(p, "recomputed");
    p.window->document().removeBody(kBodies / 2);
    printDigests(p, "body deleted");
    return 0;
}

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    return veltrano::bench::runWindowBenchmarks(
        argc, argv, veltrano::bench::anomalyDigest, [] { veltrano::bench::made.reset(); });
}
