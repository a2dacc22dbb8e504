// Reading stations into an open gravity data window: a delimited file of 100,000 lines
// imported, and a gravity data file of 100,000 stations opened, over a model of one body;
// the gravity data file's reader alone; and Edit > Copy Data of the stations read, the first
// and a later one.
#include "BlockModel.h"

#include "data/DataWindow.h"
#include "data/StationDataFiles.h"
#include "modelwindow/ModelTable.h"
#include "platform/ScriptedDialogs.h"
#include "platform/TextLines.h"


#include "RunBenchmarks.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace veltrano::bench {
namespace {

constexpr int kLines = 100000;

// The two files, written once.
struct Files {
    QTemporaryDir dir;
    QString delimited = dir.filePath("stations.csv");
    QString dataFile = dir.filePath("stations.txt");

    Files()
    {
        QByteArray csv = "x,elevation,gravity\n";
        QByteArray data = "NumberMeasurements," + QByteArray::number(kLines) + "\n";
        for (int i = 0; i < kLines; ++i) {
            const QByteArray x = QByteArray::number(-15000 + 0.3 * i, 'g', 10);
            const QByteArray z = QByteArray::number(10 + (i % 50) * 0.5);
            const QByteArray g = QByteArray::number(1 + (i % 997) * 0.01);
            csv += x + "," + z + "," + g + "\n";
            data += "Gravity," + x + ",-" + z + "," + g + "\n";
        }
        write(delimited, csv);
        write(dataFile, data);
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};

using OpenWindow = BlockModel;

// Made in main, after the application object.
std::unique_ptr<Files> files;

void BM_ImportDelimited100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<OpenWindow>();
        state.ResumeTiming();
        w->window->ImportData(QStringLiteral(","), 1, 1, 2, 3, 1, 1, files->delimited);
        state.PauseTiming();
        if (w->window->stations().ubound() != kLines)
            state.SkipWithError("the import did not read every line");
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportDelimited100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenDataFile100k(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<OpenWindow>();
        state.ResumeTiming();
        w->window->OpenData(files->dataFile);
        state.PauseTiming();
        if (w->window->stations().ubound() != kLines)
            state.SkipWithError("the file was not read whole");
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDataFile100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reader alone: the gravity data file's lines parsed into stations, no window.
void BM_ReadDataFile100k(benchmark::State& state)
{
    for (auto _ : state) {
        GravityDataReader reader;
        const bool read = forEachTextLineBatch(
            files->dataFile, [&reader](const std::vector<std::string_view>& lines) { return reader.take(lines); });
        const StationFileContents<Measurement> contents = reader.finish();
        if (!read || contents.stations.ubound() != kLines)
            state.SkipWithError("the file was not read whole");
    }
}
BENCHMARK(BM_ReadDataFile100k)->Unit(benchmark::kMillisecond);

// Reading into a window that already holds 100,000 stations: every row is replaced.
void BM_OpenDataFile100kAgain(benchmark::State& state)
{
    OpenWindow w;
    w.window->OpenData(files->dataFile);
    for (auto _ : state)
        w.window->OpenData(files->dataFile);
}
BENCHMARK(BM_OpenDataFile100kAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

// Edit > Copy Data of the 100,000 stations just read: the first copy after the file is opened
// (each iteration a new window, the file read untimed), or a copy after the first (1).
void BM_CopyDataFile100k(benchmark::State& state)
{
    const bool again = state.range(0) != 0;
    std::unique_ptr<OpenWindow> w;
    for (auto _ : state) {
        state.PauseTiming();
        if (!again || !w) {
            w = std::make_unique<OpenWindow>();
            w->window->show();
            w->window->OpenData(files->dataFile);
            QApplication::processEvents();
            if (again)
                w->window->copyData();
        }
        state.ResumeTiming();
        w->window->copyData();
    }
}
BENCHMARK(BM_CopyDataFile100k)->Arg(0)->Arg(1)->ArgNames({"again"})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    using namespace veltrano;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The model window reads and writes no preferences of the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    veltrano::bench::files = std::make_unique<veltrano::bench::Files>();
    const int result = veltrano::bench::runBenchmarks(argc, argv);
    veltrano::bench::files.reset();
    return result;
}
