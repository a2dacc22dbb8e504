// A station list's part of a nudge: its Calculated column bound again over 1,000 and 100,000
// rows with three texts in sight changed, and the paint that follows; and the paint of every
// cell in sight, its plain cells drawn by the list, or every cell by the style (Fusion behind
// a proxy, which the list leaves to the style), for the ratio of the two in one run.
#include "platform/EditableList.h"
#include "platform/ListCell.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace veltrano::bench {
namespace {

struct Values : CellSource {
    std::vector<double> values;
    QString cellText(int32_t k) const override { return QString::number(values[static_cast<std::size_t>(k)], 'g', 3); }
};

// A list of six columns as a station window shows them, the last bound to `values`.
struct StationList {
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    std::unique_ptr<QStyle> proxy{new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))};
    std::unique_ptr<EditableList> list = std::make_unique<EditableList>();
    std::shared_ptr<Values> values = std::make_shared<Values>();
    std::shared_ptr<Values> positions = std::make_shared<Values>();
    std::vector<int32_t> keys;

    explicit StationList(int rows)
    {
        list->setStyle(fusion.get());
        list->setHeadings({QStringLiteral("ID"), QStringLiteral("X (km)"), QStringLiteral("Z (km)"),
            QStringLiteral("Observed"), QStringLiteral("± Error"), QStringLiteral("Calculated")});
        for (int column = 0; column < 6; ++column)
            list->setColumnHoldsNumbers(column, true);
        list->setShowGrid(true);
        list->setListCount(rows);
        for (int32_t k = 0; k < rows; ++k) {
            keys.push_back(k);
            values->values.push_back(0.5 * std::sin(k / 30.0));
            positions->values.push_back(k * 0.01 - 15);
        }
        for (int column = 0; column < 5; ++column)
            list->showColumnFrom(column, keys, positions);
        list->showColumnFrom(5, keys, values);
        list->resize(520, 320);
        list->show();
        settle();
    }
    ~StationList() { list->setStyle(nullptr); }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

// Three Calculated values in sight change their shown text; the column is bound again and
// the list paints.
void BM_ListRecalculated(benchmark::State& state)
{
    StationList s(static_cast<int>(state.range(0)));
    double step = 0.01;
    for (auto _ : state) {
        for (const int row : {1, 4, 6})
            s.values->values[static_cast<std::size_t>(row)] += step;
        step = -step;
        s.list->showColumnFrom(5, s.keys, s.values);
        StationList::settle();
    }
}
BENCHMARK(BM_ListRecalculated)->Arg(1000)->Arg(100000)->ArgNames({"rows"})->Unit(benchmark::kMicrosecond)->UseRealTime();

// Every cell in sight painted into an image: 0 with the list's plain cells, 1 by the style alone.
void BM_ListPaint(benchmark::State& state)
{
    StationList s(1000);
    if (state.range(0) == 1)
        s.list->setStyle(s.proxy.get());
    QImage image(s.list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        s.list->viewport()->render(&image);
}
BENCHMARK(BM_ListPaint)->Arg(0)->Arg(1)->ArgNames({"style"})->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace veltrano::bench
