// Reading stations into an open gravity data window: a delimited file of 100,000 lines
// imported, and a gravity data file of 100,000 stations opened, over a model of one body.
#include "data/DataWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/ScriptedDialogs.h"

#include "model/PolygonThing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace veltrano::bench {
namespace {

constexpr int kLines = 100000;

struct OpenWindow {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    ModelTable* model = nullptr;
    DataWindow* window = nullptr;
    QString delimited = dir.filePath("stations.csv");
    QString dataFile = dir.filePath("stations.txt");

    OpenWindow()
    {
        installDataWindowMaker();
        model = ModelTable::makeInstance();
        auto b = std::make_shared<body>();
        b->density = 0.3;
        auto p = std::make_shared<PolygonThing>();
        p->label = "Block";
        for (const auto& [x, z] : {std::pair{-2000.0, -300.0}, {2000.0, -300.0}, {2000.0, -1500.0}, {-2000.0, -1500.0}}) {
            p->x_raw.append(x);
            p->y_raw.append(z);
        }
        b->myShape = p;
        model->addBody(b);
        model->OpenDataWindow();
        window = dynamic_cast<DataWindow*>(model->myDataWindow);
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
    ~OpenWindow()
    {
        model->myDataWindow = nullptr;
        delete window;
        delete model;
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};

OpenWindow& openWindow()
{
    static OpenWindow w;
    return w;
}

void BM_ImportDelimited100k(benchmark::State& state)
{
    OpenWindow& w = openWindow();
    for (auto _ : state)
        w.window->ImportData(QStringLiteral(","), 1, 1, 2, 3, 1, 1, w.delimited);
    if (w.window->myMeasurements.ubound() != kLines)
        state.SkipWithError("the import did not read every line");
}
BENCHMARK(BM_ImportDelimited100k)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_OpenDataFile100k(benchmark::State& state)
{
    OpenWindow& w = openWindow();
    for (auto _ : state)
        w.window->OpenData(w.dataFile);
    if (w.window->myMeasurements.ubound() != kLines)
        state.SkipWithError("the file was not read whole");
}
BENCHMARK(BM_OpenDataFile100k)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace veltrano::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The model window reads and writes no preferences of the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
