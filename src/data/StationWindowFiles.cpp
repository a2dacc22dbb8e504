// What both data windows do around their files: the title, committing the fields before a
// command, showing the stations a read brought, fitting the section to them, and asking
// to save unsaved stations.
#include "data/StationWindow.h"

#include "common/AlertWindow.h"
#include "common/DialogFilters.h"
#include "common/KeptLines.h"
#include "common/WindowHelpers.h"
#include "data/ImportDelimitedWindow.h"
#include "document/KeptDocument.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditNumberField.h"
#include "platform/EditableList.h"
#include "platform/Quit.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace veltrano {

QString StationWindow::unreadableMessage(const QString& path)
{
    return fileMessage(QStringLiteral("This file cannot be read"), path, whyUnreadable(path));
}

bool StationWindow::canReadText(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > largestTextFile)
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

QString StationWindow::titleText() const
{
    return Utilities::titleWithoutMark(this);
}

void StationWindow::setTitleText(const QString& text)
{
    Utilities::setTitleKeepingMark(this, text);
}

void StationWindow::commitFields()
{
    QWidget* focused = focusWidget();
    if (!focused || !focused->isVisible() || loading)
        return;
    if (focused == editNumMeasurements_)
        EditNumMeasurements_LostFocus();
    else if (focused == dcOffsetEF_)
        DCOffsetEF_LostFocus();
}

bool StationWindow::SaveData(const QString& path)
{
    const Utilities::SavedContent content = savedContent();
    // A file that holds a model, or the other kind of stations, keeps them, as it held them, and
    // these stations after them in place of the file's own: a save over it never takes them away.
    std::string text;
    if (QFileInfo(path).isFile() && !Utilities::keptLines(path, content, text)) {
        const QString other = content == Utilities::SavedContent::GravityStations ? QStringLiteral("magnetic")
                                                                                  : QStringLiteral("gravity");
        dialogs().message(this,
            fileMessage(QStringLiteral("The %1 were not saved: this file cannot be read, and the model and the %2 "
                                       "stations it may hold would be lost")
                            .arg(dataName(), other),
                path, whyUnreadable(path)));
        return false;
    }
    text += dataFileText();
    QString reason;
    if (!writeFileSafely(path, QByteArray::fromStdString(text), &reason)) {
        dialogs().message(this, fileMessage(QStringLiteral("Trouble saving this file"), path, reason));
        return false;
    }
    setTitleText(QFileInfo(path).fileName());
    stations().markSaved();
    return true;
}

bool StationWindow::_FileSaveModel_Action()
{
    commitFields();
    FileTypes::_Initialize();
    const QString path = dialogs().saveFile(this, saveFileName(), FileTypes::pApplicationText->filter());
    if (path.isEmpty())
        return false;
    return SaveData(path);
}

bool StationWindow::_FileImport_Action()
{
    commitFields();
    importAskingFirst([this] { importDelimited(); });
    return true;
}

QString StationWindow::chooseDelimitedFile()
{
    FileTypes::_Initialize();
    // Delimited files come by many names: every file may be chosen.
    const QString path = dialogs().openFile(this, FileTypes::pTextPlain->filter() + QStringLiteral(";;All files (*)"));
    if (path.isEmpty())
        return {};
    if (!canReadText(path)) {
        dialogs().message(this, unreadableMessage(path));
        return {};
    }
    return path;
}

void StationWindow::importDelimited()
{
    const QString path = chooseDelimitedFile();
    if (path.isEmpty())
        return;
    ImportDelimitedWindow& dialog = ImportDelimitedWindow::instance();
    setUpImportDialog(dialog);
    if (dialog.showModal())
        importAnswered(dialog.answers(), path);
    ImportDelimitedWindow::closeInstance();
}

std::optional<DelimitedStations> StationWindow::readDelimited(
    const DelimitedImport& how, bool magnetic, const QString& path, const QString& unreadable)
{
    DelimitedStations read(how, magnetic);
    if (!forEachTextLine(path, [&read](std::string_view line) { return read.take(line); })) {
        dialogs().message(this, unreadable);
        return std::nullopt;
    }
    if (read.stations.empty()) {
        // One message says what was skipped.
        const QString message = read.message(path);
        if (!message.isEmpty())
            dialogs().message(this, message);
        return std::nullopt;
    }
    return read;
}

StationWindow::ReadReport StationWindow::importReport(
    DelimitedStations& read, const QString& path, FailedCalculation::Anomaly anomaly)
{
    ReadReport report;
    report.lines.reserve(read.stations.size());
    for (const ImportedStation& s : read.stations)
        report.lines.push_back(s.line);
    report.message = [&read, path, anomaly](
                         const std::vector<int64_t>& notComputed, const QString& body, bool noneLeft) {
        read.notComputed(notComputed, anomaly, body);
        return read.message(path, noneLeft);
    };
    return report;
}

void StationWindow::showReadStations(const QString& title, SectionFit fit)
{
    EditableList& list = *DataListBox();
    const int32_t n = stations().ubound();
    Raised showing(loading);
    if (n != numMeasurements) {
        EditNumMeasurements()->setText(QString::number(n));
        numMeasurements = n;
    }
    // Every cell of every row is written below, in the order of the IDs: the list then
    // stands sorted by ID.
    list.setListCount(n);
    setTitleText(title);

    double xmin = std::numeric_limits<double>::infinity();
    double xmax = -std::numeric_limits<double>::infinity();
    for (int32_t k = 1; k <= n; ++k) {
        const double x = stations().x(k);
        if (!isMissingValue(x) && hasPosition(k)) {
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
        }
    }
    // Every cell of every row shows its station: the cells hold no texts of their own.
    std::vector<int32_t> keys(static_cast<std::size_t>(std::max(n, 0)));
    for (int32_t k = 1; k <= n; ++k)
        keys[static_cast<std::size_t>(k - 1)] = k;
    list.showColumnFrom(0, keys, idCells_);
    list.showColumnFrom(1, keys, xCells_);
    list.showColumnFrom(2, keys, zCells_);
    list.showColumnFrom(3, keys, observedCells_);
    list.showColumnFrom(revTimeColumn, keys, calculatedCells_);
    if (revTimeColumn == 5)
        list.showColumnFrom(4, keys, errorCells_);
    list.viewport()->update();
    list.showSortedBy(0, Qt::AscendingOrder);

    if (fit == SectionFit::AskWhenWider || (fit == SectionFit::WithoutSectionOnly && !section()))
        fitSectionToStations(xmin, xmax);
    showing.lower();
}

void StationWindow::fitSectionToStations(double xmin, double xmax)
{
    ModelTable* mt = myModelTable;
    // One station, or none with a position, gives no width to fit.
    if (!mt || !(xmin < xmax))
        return;
    SectionEdges edges = mt->document().edges();
    if (!section()) {
        edges.leftEdge = xmin;
        edges.rightEdge = xmax;
        mt->document().setEdges(edges);
        return;
    }
    if (!(xmin < edges.leftEdge || xmax > edges.rightEdge))
        return;
    AlertWindow& alert = AlertWindow::instance();
    alert.StaticText1()->setText(QStringLiteral("Reset width of section window to data?"));
    alert.cancelButton()->setText(QStringLiteral("No"));
    alert.OKButton()->setText(QStringLiteral("Yes"));
    alert.NoButton()->setVisible(false);
    alert.ShowModalWithin(this);
    if (alert.ok) {
        edges.rightEdge = xmax;
        edges.leftEdge = xmin;
        mt->document().setEdges(edges);
    }
}

bool StationWindow::mayLoseStations(const QString& before, const QString& cancelCaption)
{
    commitFields();
    // A value still being typed into the list is one of the stations asked about.
    DataListBox()->commitPendingEdit();
    if (!stations().changed())
        return true;
    const SavePrompt prompt{QStringLiteral("Do you want to save changes to the %1 %2").arg(dataName(), before),
        QStringLiteral("If you don't save, your changes will be lost. "), QStringLiteral("&Save"),
        QStringLiteral("&Don't Save"), cancelCaption, proposedFileName()};
    return askToSave(prompt, [this](const QString& path) { return SaveData(path); });
}

bool StationWindow::mayOpenOverStations()
{
    return mayLoseStations(QStringLiteral("before opening another?"), QStringLiteral("&Cancel"));
}

bool StationWindow::askBeforeQuit()
{
    return mayLoseStations(QStringLiteral("before closing?"), QStringLiteral("Cancel Quit"));
}

void StationWindow::importAskingFirst(const std::function<void()>& import)
{
    if (!mayLoseStations(QStringLiteral("before importing?"), QStringLiteral("&Cancel")))
        return;
    const std::shared_ptr<KeptDocument> kept = keepSavedState();
    const std::string before = dataFileText();
    import();
    // Stations an import brought are in no file yet (replaced, they are marked changed); the
    // stations the window held, brought again, leave the mark as it was.
    if (dataFileText() == before && kept)
        kept->putBack();
}

bool StationWindow::askToSave(const SavePrompt& prompt, const std::function<bool(const QString& path)>& save)
{
    FileTypes::_Initialize();
    for (;;) {
        const DialogButton answer = dialogs().threeButtons(this, prompt.message, prompt.explanation,
            prompt.saveCaption, prompt.dontSaveCaption, prompt.cancelCaption);
        if (answer == DialogButton::Alternate)
            return true;
        // Cancel, Escape and the prompt's close box keep everything.
        if (answer != DialogButton::Action)
            return false;
        const QString path = dialogs().saveFile(this, prompt.proposedName, FileTypes::pApplicationText->filter());
        // A cancelled file dialog or a failed save brings the prompt back.
        if (!path.isEmpty() && save(path))
            return true;
    }
}

} // namespace veltrano
