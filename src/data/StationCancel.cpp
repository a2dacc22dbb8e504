// A station count typed, as one user's operation: the stations kept whole in what the
// operation keeps of the document, and the window's rows and count shown again once they
// are put back, when the user cancels the recomputation that follows.
#include "data/StationWindow.h"

#include "common/StationWork.h"
#include "document/KeptDocument.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"

#include <QPointer>

#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace veltrano {

namespace {

// A station list's rows as they are: the station of each row, the source each column shows,
// and the cells that hold a text of their own.
struct KeptRows {
    std::vector<int32_t> stations;
    std::vector<std::shared_ptr<const CellSource>> sources;
    std::vector<std::tuple<int, int, QString>> ownTexts;
    int selected = -1;
};

KeptRows keepRows(const EditableList& list, const std::vector<int32_t>& stations)
{
    KeptRows kept;
    kept.stations = stations;
    kept.selected = list.ListIndex();
    for (int column = 0; column < list.ColumnCount(); ++column)
        kept.sources.push_back(list.columnSource(column));
    for (int row = 0; row < list.ListCount(); ++row) {
        for (int column = 0; column < list.ColumnCount(); ++column) {
            int32_t key = 0;
            if (!list.CellKey(row, column, key))
                kept.ownTexts.emplace_back(row, column, list.Cell(row, column));
        }
    }
    return kept;
}

void putBackRows(EditableList& list, const KeptRows& kept)
{
    list.setListCount(static_cast<int>(kept.stations.size()));
    for (int column = 0; column < static_cast<int>(kept.sources.size()); ++column)
        if (kept.sources[static_cast<std::size_t>(column)])
            list.showColumnFrom(column, kept.stations, kept.sources[static_cast<std::size_t>(column)]);
    for (const auto& [row, column, text] : kept.ownTexts)
        list.setCell(row, column, text);
    list.setListIndex(kept.selected);
}

} // namespace

void StationWindow::keepWindowForCancel()
{
    KeptDocument* kept = keepStationsWhole();
    if (!kept)
        return;
    EditableList& list = *DataListBox();
    auto rows = std::make_shared<KeptRows>(keepRows(list, rowStations()));
    kept->then([window = QPointer<StationWindow>(this), rows, count = numMeasurements,
                   withoutPosition = readWithoutPosition_] {
        if (!window)
            return;
        Raised putting(window->loading);
        window->numMeasurements = count;
        window->EditNumMeasurements()->setText(QString::number(count));
        window->readWithoutPosition_ = withoutPosition;
        putBackRows(*window->DataListBox(), *rows);
    });
}

} // namespace veltrano
