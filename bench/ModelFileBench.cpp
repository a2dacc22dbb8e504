// A model file of many small bodies opened in the model window, as File > Open reads it: the
// file, the bodies, the lists, the section's polygons (with the section window open or not)
// and the paints that follow. Bodies of 8 vertices, 10,000 and 100,000 of them, each with the
// process's peak memory (peak_MB; run one size per process, --benchmark_filter, for its own
// peak); and bodies of 40 vertices, for the memory a vertex takes beside a body. The same with
// every body a copy of one octagon in one colour at its own place (BM_OpenOneShapeModelFile).
#include "BenchFiles.h"
#include "BenchModel.h"
#include "WindowBenchMain.h"

#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "section/SectionWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace veltrano::bench {
namespace {

// The bodies of the benchmark model, that many of that many vertices, as a model file; or as
// many copies of one octagon, all of one colour.
std::string modelFile(int bodies, int vertices, bool oneShape)
{
    const std::string edges = "LeftEdge,-15000\nRightEdge,15000\nBottom,2500\n";
    if (oneShape)
        return edges + modelBodyLines(makeBodies(bodies, 8, kOneShape), [](int32_t) { return std::string("180,120,90"); });
    return edges
        + modelBodyLines(makeBodies(bodies, vertices), [](int32_t i) { return std::to_string(60 + i % 180) + ",120,90"; });
}

struct Size {
    int bodies = 0;
    int vertices = 0;
    bool section = false;
    bool oneShape = false;
    bool operator==(const Size&) const = default;
};

struct Program {
    Size size;
    QTemporaryDir dir;
    QString path = dir.filePath("model.txt");
    // The program's preferences, as the application owns them.
    Settings settings;
    ModelTable* window = nullptr;
    SectionWindow* section = nullptr;
    bool ready = false;

    explicit Program(Size modelSize) : size(modelSize)
    {
        if (!writeText(path, modelFile(size.bodies, size.vertices, size.oneShape)))
            return;
        ModelTable::installSettings(&settings);
        installSectionWindowMaker();
        window = ModelTable::makeInstance();
        window->show();
        if (size.section) {
            window->OpenSectionWindow();
            section = dynamic_cast<SectionWindow*>(window->sectionWindow());
            section->resize(1000, 800);
            section->show();
        }
        settle();
        ready = true;
    }
    ~Program()
    {
        if (!window)
            return;
        window->linkSectionWindow(nullptr);
        delete section;
        delete window;
        ModelTable::installSettings(nullptr);
    }

    static void settle() { QApplication::processEvents(); }
};

std::unique_ptr<Program> made;

void openModelFile(benchmark::State& state, const Size& size)
{
    if (made && !(made->size == size))
        made.reset();
    if (!made)
        made = std::make_unique<Program>(size);
    if (!made->ready) {
        state.SkipWithError("the model file was not written");
        return;
    }
    for (auto _ : state) {
        made->window->OpenModel(made->path);
        Program::settle();
    }
    if (made->window->document().bodies().ubound() != size.bodies)
        state.SkipWithError("the model file was not read whole");
    state.counters["peak_MB"] = peakMegabytes();
}

// Arguments: bodies, vertices a body, whether the section window is open.
void BM_OpenModelFile(benchmark::State& state)
{
    openModelFile(state, Size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0});
}
BENCHMARK(BM_OpenModelFile)
    ->ArgsProduct({{10000, 100000}, {8, 40}, {0, 1}})
    ->ArgNames({"bodies", "vertices", "section"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Copies of one octagon. Arguments: bodies, whether the section window is open.
void BM_OpenOneShapeModelFile(benchmark::State& state)
{
    openModelFile(state, Size{static_cast<int>(state.range(0)), 8, state.range(1) != 0, true});
}
BENCHMARK(BM_OpenOneShapeModelFile)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"bodies", "section"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    return veltrano::bench::runWindowBenchmarks(
        argc, argv, [](const char*) { return 1; }, [] { veltrano::bench::made.reset(); });
}
