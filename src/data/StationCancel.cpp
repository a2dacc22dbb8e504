// A station count typed, as one user's operation: the document keeps its stations whole (their
// count, values and which were read without a position, KeptDocument::keepStations) and puts
// them back when the user cancels the recomputation that follows; the window then shows the
// stations the document holds.
//
// The window keeps only what is its list's, not the stations', which the document cannot
// hold: the order of the rows (a sort), the texts cells show of their own (a coordinate typed
// that waits for the other, a text refused) and the row selected; each by its station.
#include "data/StationWindow.h"

#include "common/StationWork.h"
#include "document/KeptDocument.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include <QPointer>

#include <memory>
#include <tuple>
#include <vector>

namespace veltrano {

namespace {

// What a station list shows of its own: the station of each row, the cells that hold a text of
// their own, and the station of the row selected (0: none).
struct ListView {
    std::vector<int32_t> rows;
    std::vector<std::tuple<int32_t, int, QString>> ownTexts;
    int32_t selected = 0;
};

ListView keepView(const EditableList& list, const std::vector<int32_t>& stations)
{
    ListView kept;
    kept.rows = stations;
    const int selected = list.ListIndex();
    if (selected >= 0 && static_cast<std::size_t>(selected) < stations.size())
        kept.selected = stations[static_cast<std::size_t>(selected)];
    for (int row = 0; row < list.ListCount(); ++row) {
        for (int column = 0; column < list.ColumnCount(); ++column) {
            int32_t key = 0;
            if (!list.CellKey(row, column, key))
                kept.ownTexts.emplace_back(stations[static_cast<std::size_t>(row)], column, list.Cell(row, column));
        }
    }
    return kept;
}

// A row for each of the stations 1..n, in the order kept (those it did not show after it), each
// cell bound to its column's source, then the texts and the selection kept.
void showView(EditableList& list, const ListView& kept, int32_t n)
{
    std::vector<int32_t> rows;
    rows.reserve(static_cast<std::size_t>(n));
    std::vector<int> rowOf(static_cast<std::size_t>(n) + 1, -1);
    const auto place = [&](int32_t k) {
        if (k >= 1 && k <= n && rowOf[static_cast<std::size_t>(k)] < 0) {
            rowOf[static_cast<std::size_t>(k)] = static_cast<int>(rows.size());
            rows.push_back(k);
        }
    };
    for (const int32_t k : kept.rows)
        place(k);
    for (int32_t k = 1; k <= n; ++k)
        place(k);
    list.setListCount(static_cast<int>(rows.size()));
    for (int column = 0; column < list.ColumnCount(); ++column)
        if (const std::shared_ptr<const CellSource> source = list.columnSource(column))
            list.showColumnFrom(column, rows, source);
    const auto rowOfStation = [&](int32_t k) { return k >= 1 && k <= n ? rowOf[static_cast<std::size_t>(k)] : -1; };
    for (const auto& [k, column, text] : kept.ownTexts)
        if (const int row = rowOfStation(k); row >= 0)
            list.setCell(row, column, text);
    list.setListIndex(rowOfStation(kept.selected));
}

} // namespace

void StationWindow::keepWindowForCancel()
{
    KeptDocument* kept = keepStationsWhole();
    if (!kept)
        return;
    auto view = std::make_shared<ListView>(keepView(*DataListBox(), rowStations()));
    kept->then([window = QPointer<StationWindow>(this), view] {
        if (!window)
            return;
        Raised putting(window->loading);
        const int32_t n = window->stations().ubound();
        window->numMeasurements = n;
        window->EditNumMeasurements()->setText(QString::number(n));
        showView(*window->DataListBox(), *view, n);
    });
}

} // namespace veltrano
