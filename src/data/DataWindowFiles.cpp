// The gravity data window's files: saving and reading the gravity data file, and the
// delimited-text import with its command.
#include "data/DataWindow.h"

#include "common/DialogFilters.h"
#include "common/Settings.h"
#include "common/StationWork.h"
#include "common/WindowHelpers.h"
#include "data/DelimitedStations.h"
#include "data/StationDataFiles.h"
#include "data/ImportDelimitedWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"

#include <QFileInfo>

namespace veltrano {

// A failed read returns before replaceStations is reached, so the window's own stations stay.
// Otherwise read->first holds the stations and read->second the report on the lines.
void DataWindow::OpenData(const QString& path)
{
    guard([&] {
        auto read = readDataFile<GravityDataReader>(path);
        if (!read)
            return;
        replaceStations(std::move(read->first), fileWork(QStringLiteral("Reading"), path), read->second,
            [this, title = QFileInfo(path).fileName()] {
            showReadStations(title);
            // Marked after the stations are shown, since data just opened equals its file.
            // ImportData's callback leaves this call out.
            stations().markSaved();
        });
    });
}

void DataWindow::ImportData(const QString& delimiter, int32_t linesToSkip, int32_t xColumn, int32_t zColumn,
    int32_t dataColumn, double distanceFactor, double elevationFactor, const QString& path)
{
    guard([&] {
        // horizColumn and vertColumn keep their defaults, as a gravity read looks at neither.
        const DelimitedImport how{.delimiter = delimiter, .linesToSkip = linesToSkip, .xColumn = xColumn,
            .zColumn = zColumn, .dataColumn = dataColumn, .distanceFactor = distanceFactor,
            .elevationFactor = elevationFactor};
        // A read that made no station changes nothing.
        std::optional<DelimitedStations> read = readDelimited(how, false, path, unreadableMessage(path));
        if (!read)
            return;
        OneBased<Measurement> stations;
        stations.storage().reserve(read->stations.size() + 1); // and element 0, no station's
        for (const ImportedStation& r : read->stations) {
            Measurement s;
            s.x = r.x;
            s.z = r.z;
            // The first of the three values is the observed anomaly; the other two are magnetic
            // components.
            s.ObsAnomaly = r.values[0];
            stations.append(std::move(s));
        }
        const ReadReport report = importReport(*read, path, FailedCalculation::Anomaly::Gravity);
        // Swapping with an empty vector frees the memory, which clear() would keep, before the new
        // stations are put in place. It has to follow importReport, which still takes the whole
        // read.
        std::vector<ImportedStation>().swap(read->stations);
        replaceStations(std::move(stations), fileWork(QStringLiteral("Importing"), path), report,
            [this, title = QFileInfo(path).fileName()] { showReadStations(title); });
    });
}

bool DataWindow::replaceStations(
    OneBased<Measurement>&& stations, const QString& what, const ReadReport& report, std::function<void()> show)
{
    // A cell being typed in belongs to the stations about to go.
    DataListBox()->commitPendingEdit();
    // Only the bare storage is moved on, element 0 included, so `stations` must not be used after
    // this.
    return takeReadStations(std::move(stations.storage()), what, report, std::move(show));
}

void DataWindow::setUpImportDialog(ImportDelimitedWindow& dialog)
{
    dialog.setMagneticRows(false);
}

void DataWindow::importAnswered(const DelimitedImport& a, const QString& path)
{
    // The dialog gives 0 for a field without a whole number, and columns count from 1. If one of
    // the three is 0 or less, nothing is imported and the window keeps its stations.
    if (a.xColumn > 0 && a.zColumn > 0 && a.dataColumn > 0)
        ImportData(a.delimiter, a.linesToSkip, a.xColumn, a.zColumn, a.dataColumn, a.distanceFactor,
            a.elevationFactor, path);
}

} // namespace veltrano
