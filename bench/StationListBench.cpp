// A gravity data window of 100,000 stations with its error column, over a model of one body:
// a click on a column's heading (X, Observed, Calculated) up to the list painted again, each
// click sorting the other way, and Edit > Copy Data with the positions in metres and in
// kilometres.
#include "common/Settings.h"
#include "data/DataWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include "model/MissingValue.h"
#include "model/PolygonThing.h"

#include <QApplication>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace veltrano::bench {
namespace {

constexpr int kStations = 100000;

// The model window, its one body and its gravity window of kStations stations, every one
// computed; about one station in fifty has no observed value, every one an error.
struct StationList {
    ModelTable* model = nullptr;
    DataWindow* window = nullptr;

    StationList()
    {
        Utilities::useErrorBars = true;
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
        window->EditNumMeasurements()->setText(QString::number(kStations));
        window->EditNumMeasurements_LostFocus();
        for (int32_t k = 1; k <= window->myMeasurements.ubound(); ++k) {
            Measurement& m = window->myMeasurements(k);
            m.x = -15000 + 0.3 * k;
            m.z = -(10 + (k % 50) * 0.5);
            m.ObsAnomaly = k % 50 == 7 ? kMissingValue : 1 + 0.5 * std::sin(k / 300.0) + (k % 997) * 1e-4;
            m.ObsError = 0.01 + (k % 13) * 0.005;
        }
        window->updateAllBodies();
        window->show();
        QApplication::processEvents();
    }
    ~StationList()
    {
        model->myDataWindow = nullptr;
        delete window;
        delete model;
        Utilities::resetSettings();
    }
    StationList(const StationList&) = delete;
    StationList& operator=(const StationList&) = delete;
};

// A click on the heading of the column given; the next click sorts the other way.
void BM_SortStations(benchmark::State& state)
{
    StationList list;
    QHeaderView& header = *list.window->DataListBox()->horizontalHeader();
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        emit header.sectionClicked(column);
        QApplication::processEvents();
    }
    if (list.window->DataListBox()->ListCount() != kStations)
        state.SkipWithError("rows were lost");
}
BENCHMARK(BM_SortStations)
    ->Arg(1)
    ->Arg(3)
    ->Arg(5)
    ->ArgNames({"column"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Edit > Copy Data, the positions in metres (0) or kilometres (1).
void BM_CopyStations(benchmark::State& state)
{
    StationList list;
    if (state.range(0) != 0)
        list.model->changeTokm();
    for (auto _ : state)
        list.window->copyData();
}
BENCHMARK(BM_CopyStations)->Arg(0)->Arg(1)->ArgNames({"km"})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace veltrano::bench
