// Opening a magnetic data file of 100,000 stations, and importing 100,000 lines of delimited
// text, in the magnetic data window of a model with one magnetised body: reading, the list,
// every station computed, the misfit; and the magnetic data file's reader alone.
#include "BenchFiles.h"

#include "common/Settings.h"
#include "data/StationDataFiles.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>

namespace veltrano::bench {
namespace {

constexpr int kFileStations = 100000;

// Stations every 0.3 m along 30 km, with observed values in all three components
// and their errors.
std::string stationsFile()
{
    std::string text = "NumberMeasurements," + std::to_string(kFileStations) + "\n";
    char line[160];
    for (int i = 0; i < kFileStations; ++i) {
        std::snprintf(line, sizeof line, "Magnetic,%.1f,0,%.3f,%.3f,%.3f,1.5,2,2.5\n", 0.3 * i, 48000.0 + i % 97,
            -12.5 + i % 13, 3.25 * (i % 7));
        text += line;
    }
    return text;
}

// The same stations as delimited text: x, elevation, total, horizontal, vertical.
std::string delimitedFile()
{
    std::string text = "x,elevation,total,horizontal,vertical\n";
    char line[160];
    for (int i = 0; i < kFileStations; ++i) {
        std::snprintf(line, sizeof line, "%.1f,0,%.3f,%.3f,%.3f\n", 0.3 * i, 48000.0 + i % 97, -12.5 + i % 13,
            3.25 * (i % 7));
        text += line;
    }
    return text;
}

// Reads stations into the magnetic window of a one-body model, `read` timed each time.
void readMagneticStations(benchmark::State& state, const std::string& stationsText,
    const std::function<void(MagneticsWindow&, const QString&)>& read)
{
    QTemporaryDir dir;
    const QString model = dir.filePath("model.txt");
    const QString stations = dir.filePath("stations.txt");
    if (!writeText(model, "LeftEdge,0\nRightEdge,30000\nBottom,2000\nBody,Block,0.1,0.01,2,0.5,0.5,0\n"
                          "X,10000,Z,-300\nX,20000,Z,-300\nX,20000,Z,-1500\nX,10000,Z,-1500\nColor,200,60,60\n")
        || !writeText(stations, stationsText)) {
        state.SkipWithError("cannot write the files");
        return;
    }
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    Settings settings;
    settings.useErrorBars = true;
    ModelTable::installSettings(&settings);
    auto* m = new ModelTable;
    m->Event_Open();
    m->OpenModel(model);
    ViewMarks view = m->document().view();
    view.useInduced = true;
    m->document().setView(view);
    m->setMagView();
    auto* w = new MagneticsWindow;
    w->Event_Open();
    w->start(m);
    m->linkMagneticWindow(w);
    for (auto _ : state) {
        read(*w, stations);
        if (w->numMeasurements != kFileStations)
            state.SkipWithError("the stations were not read");
    }
    m->linkMagneticWindow(nullptr);
    delete w;
    delete m;
    ModelTable::installSettings(nullptr);
}
void BM_OpenMagneticDataFile(benchmark::State& state)
{
    readMagneticStations(state, stationsFile(), [](MagneticsWindow& w, const QString& path) { w.OpenData(path); });
}
BENCHMARK(BM_OpenMagneticDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reader alone: the magnetic data file's lines parsed into stations, no window.
void BM_ReadMagneticDataFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString stations = dir.filePath("stations.txt");
    if (!writeText(stations, stationsFile())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state) {
        MagDataReader reader;
        const bool read = forEachTextLineBatch(
            stations, [&reader](const std::vector<std::string_view>& lines) { return reader.take(lines); });
        const auto contents = reader.finish();
        if (!read || contents.stations.ubound() != kFileStations)
            state.SkipWithError("the file was not read whole");
    }
}
BENCHMARK(BM_ReadMagneticDataFile)->Unit(benchmark::kMillisecond);

void BM_ImportMagneticDelimited100k(benchmark::State& state)
{
    readMagneticStations(state, delimitedFile(), [](MagneticsWindow& w, const QString& path) {
        w.ImportData(QStringLiteral(","), 1, 1, 2, 3, 4, 5, 1, 1, path);
    });
}
BENCHMARK(BM_ImportMagneticDelimited100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace veltrano::bench
