// The magnetic data window's commands on the whole list: File > Print, Edit > Copy Data and
// Edit > Paste Model Values, and the question before unsaved stations are lost.
#include "data/MagneticsWindow.h"

#include "common/DialogFilters.h"
#include "common/ListPrinter.h"
#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/PageSetup.h"
#include "platform/PainterGraphics.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>

namespace veltrano {

bool MagneticsWindow::askToSaveStations(const QString& message, const QString& explanation,
    const QString& saveCaption, const QString& dontSaveCaption, const QString& cancelCaption)
{
    FileTypes::_Initialize();
    for (;;) {
        const DialogButton answer
            = dialogs().threeButtons(this, message, explanation, saveCaption, dontSaveCaption, cancelCaption);
        if (answer == DialogButton::Alternate)
            return true;
        if (answer != DialogButton::Action)
            return false;
        // A cancelled file dialog or a failed save asks again.
        const QString path
            = dialogs().saveFile(this, QStringLiteral("myMagneticData"), FileTypes::pApplicationText->filter());
        if (!path.isEmpty() && SaveData(path))
            return true;
    }
}

QString MagneticsWindow::copyListBox(const EditableList& list) const
{
    const QString tab = QStringLiteral("\t");
    const QString eol = QStringLiteral("\n"); // the platform's line end
    QString text;
    if (list.HasHeading()) {
        QStringList headings;
        for (int c = 0; c < list.ColumnCount(); ++c)
            headings << list.Heading(c);
        text += headings.join(tab) + eol;
    }
    for (int row = 0; row < list.ListCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < list.ColumnCount(); ++c)
            cells << list.Cell(row, c);
        text += cells.join(tab) + eol;
    }
    return text;
}

void MagneticsWindow::copyData()
{
    const QString title = windowTitle().remove(QStringLiteral("[*]"));
    QGuiApplication::clipboard()->setText(title + QStringLiteral("\n\n") + copyListBox(*DataListBox()));
}

bool MagneticsWindow::_EditCopyModel_Action()
{
    DataListBox()->commitPendingEdit();
    copyData();
    return true;
}

bool MagneticsWindow::_EditPasteModelTimes_Action()
{
    DataListBox()->commitPendingEdit();
    if (isChanged
        && !askToSaveStations(QStringLiteral("Do you want to save changes to the data before pasting model values"),
            QStringLiteral("If you don't save, your current data will be lost. "), QStringLiteral("Save Data"),
            QStringLiteral("Overwrite"), QStringLiteral("Cancel Paste")))
        return true;
    guard([this] {
        EditableList& list = *DataListBox();
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            MagMeasurement& s = myMeasurements(k);
            // A station without a position has nothing calculated to take.
            if (!s.hasPosition() || !s.totalCalcAnomaly)
                continue;
            Vector3dRef observed = s.totalCalcAnomaly->copy();
            observed->x += DCoffset;
            observed->y += DCoffset;
            observed->z += DCoffset;
            s.ObsAnomaly = std::move(observed);
            list.setCell(row, 3, observedText(k));
        }
        updateRMS();
        reloadObservations();
        markChanged();
    });
    return true;
}

bool MagneticsWindow::_FilePrint_Action()
{
    DataListBox()->commitPendingEdit();
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, this))
        return false;
    if (!dialogs().printDialog(this, printer))
        return false;
    int32_t res = printer.resolution();
    if (res <= 0)
        res = 72;
    PainterGraphics g(&printer);
    if (!g.isActive()) {
        dialogs().message(this, QStringLiteral("Trouble printing: the printer could not be started"));
        return false;
    }
    PrintData(g, res);
    if (!g.finish()) {
        dialogs().message(this, QStringLiteral("Trouble printing: the pages could not be finished"));
        return false;
    }
    return true;
}

void MagneticsWindow::PrintData(Graphics& g, int32_t res)
{
    const double s = res / 72.0;
    g.setTextFont(Utilities::fontserif);
    g.setTextSize(14 * s);
    g.setBold(true);
    const int32_t h1 = g.TextHeight();
    const QString title = windowTitle().remove(QStringLiteral("[*]"));
    g.DrawString(title, g.Width() / 2 - g.StringWidth(title) / 2, h1);
    g.setTextSize(12 * s);
    g.setBold(false);
    const QString rmsLine = RMSText()->text();
    g.DrawString(rmsLine, g.Width() / 2 - g.StringWidth(rmsLine) / 2, 2 * h1);
    const int32_t h2 = g.TextHeight();
    printList(*DataListBox(), g, 2 * h1 + 2 * h2, res);
}

} // namespace veltrano
