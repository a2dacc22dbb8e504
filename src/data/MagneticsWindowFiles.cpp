// The magnetic data window's files: the magnetic data file read into the window and saved,
// and the delimited-text import of magnetic stations with its command.
#include "data/MagneticsWindow.h"

#include "common/DialogFilters.h"
#include "common/Settings.h"
#include "common/StationWork.h"
#include "common/WindowHelpers.h"
#include "data/DelimitedStations.h"
#include "data/ImportDelimitedWindow.h"
#include "data/StationDataFiles.h"
#include "data/MagStations.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"

#include <QFileInfo>
#include <QLabel>

namespace veltrano {

void MagneticsWindow::OpenData(const QString& path)
{
    guard([this, &path] {
        // The file's stations say nothing of the section: its edges stay as they are.
        auto read = readDataFile<MagDataReader>(path);
        if (read)
            replaceStations(std::move(read->first), QFileInfo(path).fileName(), SectionFit::Never,
                fileWork(QStringLiteral("Reading"), path), read->second, [this] { stations().markSaved(); });
    });
}

bool MagneticsWindow::replaceStations(OneBased<MagMeasurement>&& stations, const QString& title, SectionFit fit,
    const QString& what, const ReadReport& report, std::function<void()> then)
{
    // A cell being typed in belongs to the stations about to go.
    DataListBox()->commitPendingEdit();
    return takeReadStations(std::move(stations.storage()), what, report, [this, title, fit, then = std::move(then)] {
        showReadStations(title, fit);
        if (then)
            then();
    });
}

void MagneticsWindow::ImportData(const QString& delimiter, int32_t linesToSkip, int32_t xColumn, int32_t zColumn,
    int32_t totalColumn, int32_t horizColumn, int32_t vertColumn, double distanceFactor, double elevationFactor,
    const QString& path)
{
    guard([&] {
        if (!canReadText(path)) {
            dialogs().message(this, unreadableMessage(path));
            return;
        }
        const DelimitedImport how{.delimiter = delimiter, .linesToSkip = linesToSkip, .xColumn = xColumn,
            .zColumn = zColumn, .dataColumn = totalColumn, .horizColumn = horizColumn, .vertColumn = vertColumn,
            .distanceFactor = distanceFactor, .elevationFactor = elevationFactor};
        // A read that made no station changes nothing.
        std::optional<DelimitedStations> read = readDelimited(how, true, path, unreadableMessage(path));
        if (!read)
            return;
        OneBased<MagMeasurement> stations;
        for (const ImportedStation& r : read->stations) {
            MagMeasurement s = newMagStation(nullptr);
            s.x = r.x;
            s.z = r.z;
            // Members in the file's order of columns: total (y), horizontal (x), vertical (z).
            s.ObsAnomaly->load(r.values[1], r.values[0], r.values[2]);
            stations.append(std::move(s));
        }
        const ReadReport report = importReport(*read, path, FailedCalculation::Anomaly::Magnetic);
        std::vector<ImportedStation>().swap(read->stations);
        replaceStations(std::move(stations), QFileInfo(path).fileName(), SectionFit::WithoutSectionOnly,
            fileWork(QStringLiteral("Importing"), path), report);
    });
}

void MagneticsWindow::setUpImportDialog(ImportDelimitedWindow& dialog)
{
    dialog.setMagneticRows(true);
    dialog.StaticTextData()->setText(QStringLiteral("Total Field Column:"));
}

void MagneticsWindow::importAnswered(const DelimitedImport& a, const QString& path)
{
    if (a.xColumn >= 1 && (a.dataColumn >= 1 || a.horizColumn >= 1 || a.vertColumn >= 1))
        ImportData(a.delimiter, a.linesToSkip, a.xColumn, a.zColumn, a.dataColumn, a.horizColumn, a.vertColumn,
            a.distanceFactor, a.elevationFactor, path);
    else
        dialogs().message(this, QStringLiteral("You need a column for one data type and an x coordinate to read a file."));
}

} // namespace veltrano
