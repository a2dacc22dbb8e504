// The gravity data window's commands on its list: printing, copying as text and pasting
// the model's values as observations.
#include "data/DataWindow.h"

#include "common/PrintPages.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/Graphics.h"

#include "model/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

namespace veltrano {

bool DataWindow::_FilePrint_Action()
{
    commitFields();
    // The print dialog stands over no window.
    return printPages(this, nullptr, [this](Graphics& g, int32_t res) { guard([&] { PrintData(g, res); }); });
}

void DataWindow::PrintData(Graphics& g, int32_t res)
{
    g.setTextFont(Utilities::fontserif);
    g.setBold(true);
    g.setTextSize(static_cast<float>(14.0 * res / 72.0));
    const int32_t t = g.TextHeight();
    const QString title = titleText();
    g.DrawString(title, toInt32(g.Width() / 2.0 - toInt32(g.StringWidth(title) / 2.0)), t);
    g.setBold(false);
    g.setTextSize(static_cast<float>(12.0 * res / 72.0));
    const QString misfit = RMSText()->text();
    g.DrawString(misfit, toInt32(g.Width() / 2.0 - toInt32(g.StringWidth(misfit) / 2.0)), 2 * t);
    const int32_t h = g.TextHeight();
    if (myModelTable)
        myModelTable->printListbox(*DataListBox(), g, 2 * t + 2 * h, res);
}

bool DataWindow::_EditCopyModel_Action()
{
    commitFields();
    copyData();
    return true;
}

void DataWindow::copyData()
{
    const QString eol = QStringLiteral("\n"); // the platform's line end
    QGuiApplication::clipboard()->setText(titleText() + eol + eol + copyListBox(*DataListBox()));
}

QString DataWindow::copyListBox(const EditableList& list)
{
    const QChar tab(9);
    const QString eol = QStringLiteral("\n");
    QString s;
    const int columns = list.ColumnCount();
    if (list.HasHeading()) {
        for (int c = 0; c < columns; ++c)
            s += (c > 0 ? QString(tab) : QString()) + list.Heading(c);
        s += eol;
    }
    for (int r = 0; r < list.ListCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            s += (c > 0 ? QString(tab) : QString()) + list.Cell(r, c);
        s += eol;
    }
    return s;
}

bool DataWindow::_EditPasteModelTimes_Action()
{
    commitFields();
    if (isChanged) {
        const SavePrompt prompt{QStringLiteral("Do you want to save changes to the data before pasting model values"),
            QStringLiteral("If you don't save, your current data will be lost. "), QStringLiteral("Save Data"),
            QStringLiteral("Overwrite"), QStringLiteral("Cancel Paste"), QStringLiteral("myGravityData")};
        if (!askToSave(prompt, [this](const QString& path) { return SaveData(path); }))
            return true;
    }
    loading = true;
    guard([this] {
        EditableList& list = *DataListBox();
        for (int row = 0; row < list.ListCount(); ++row) {
            const int32_t k = stationOfRow(row);
            // A station without a position has no calculated value of its own: its
            // total is its observed value, which a paste would shift by the offset.
            if (k < 1 || k > myMeasurements.ubound() || !hasPosition(k))
                continue;
            list.setCell(row, 3, list.Cell(row, revTimeColumn));
            Measurement& s = myMeasurements(k);
            s.ObsAnomaly = s.totalCalcAnomaly + DCOffset;
        }
        loading = false;
        updateRMS();
        reloadObservations();
    });
    loading = false;
    markChanged();
    return true;
}

} // namespace veltrano
