// A gravity data window of 100,000 stations with its error column, over a model of one body:
// a click on a column's heading (X, Observed, Calculated) up to the list painted again, each
// click sorting the other way, and Edit > Copy Data with the positions in metres and in
// kilometres.
#include "BlockModel.h"

#include "StationWindowRecompute.h"
#include "data/DataWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include "model/MissingValue.h"

#include <QApplication>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <cmath>

namespace veltrano::bench {
namespace {

constexpr int kStations = 100000;

// The block model's gravity window with kStations stations, every one computed; about one
// station in fifty has no observed value, every one an error.
struct StationList : BlockModel {
    StationList() : BlockModel(true)
    {
        window->EditNumMeasurements()->setText(QString::number(kStations));
        window->EditNumMeasurements_LostFocus();
        for (int32_t k = 1; k <= window->stations().ubound(); ++k) {
            window->stations().edit(k, [k](Measurement& m) {
                m.x = -15000 + 0.3 * k;
                m.z = -(10 + (k % 50) * 0.5);
                m.ObsAnomaly = k % 50 == 7 ? kMissingValue : 1 + 0.5 * std::sin(k / 300.0) + (k % 997) * 1e-4;
                m.ObsError = 0.01 + (k % 13) * 0.005;
            });
        }
        recomputeEveryBodyAt(*window);
        window->show();
        QApplication::processEvents();
    }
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
