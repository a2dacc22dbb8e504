// What both data windows do with their whole list (printing it under the title and the
// misfit line, copying it as text) and the menu commands they run alike.
#include "data/StationWindow.h"

#include "common/PrintPages.h"
#include "common/Settings.h"
#include "document/KeptDocument.h"
#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/Graphics.h"
#include "platform/LongWork.h"
#include "platform/MenuItem.h"

#include "model/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include <optional>

namespace veltrano {

namespace {

// Copy Data of a list of at least this many rows shows the wait cursor.
constexpr int kRowsCopiedWaiting = 10000;

} // namespace

void StationWindow::enableListMenuItems(const QString& saveCaption)
{
    enableItem(menuItem("WindowModel"), true);
    enableItem(menuItem("FileOpenModel"), true);
    enableItem(menuItem("FileSaveModel"), stations().changed());
    if (MenuItem* save = menuItem("FileSaveModel"))
        save->setText(saveCaption);
    enableItem(menuItem("FilePrint"), true);
    enableItem(menuItem("EditCopyModel"), true);
    if (MenuItem* copy = menuItem("EditCopyModel"))
        copy->setText(QStringLiteral("Copy Data"));
    enableItem(menuItem("EditPasteModelTimes"), true);
    enableItem(menuItem("WindowSection"), true);
}

bool StationWindow::_EditPasteModelTimes_Action()
{
    commitFields();
    if (stations().changed()) {
        const SavePrompt prompt{QStringLiteral("Do you want to save changes to the data before pasting model values"),
            QStringLiteral("If you don't save, your current data will be lost. "), QStringLiteral("Save Data"),
            QStringLiteral("Overwrite"), QStringLiteral("Cancel Paste"), proposedFileName()};
        if (!askToSave(prompt, [this](const QString& path) { return SaveData(path); }))
            return true;
    }
    Raised pasting(loading);
    const std::shared_ptr<KeptDocument> kept = keepSavedState();
    const bool shown = guard([this] {
        stations().pasteCalculatedAll();
        // The stored values, as every Observed cell shows them.
        DataListBox()->showColumnFrom(3, rowStations(), cellSource(3));
    });
    // Only an update that went through to the end, the views told, leaves the window changed.
    if (!shown && kept)
        kept->putBack();
    return true;
}

bool StationWindow::_FilePrint_Action()
{
    commitFields();
    // The print dialog stands over no window.
    return printPages(this, nullptr, [this](Graphics& g, int32_t res) { guard([&] { PrintData(g, res); }); });
}

void StationWindow::PrintData(Graphics& g, int32_t res)
{
    g.setTextFont(settings().fontserif);
    g.setBold(true);
    g.setTextSize(static_cast<float>(14.0 * res / 72.0));
    const int32_t t = g.TextHeight();
    const QString title = titleText();
    g.DrawString(title, toInt32(g.Width() / 2.0 - toInt32(g.StringWidth(title) / 2.0)), t);
    g.setBold(false);
    g.setTextSize(static_cast<float>(12.0 * res / 72.0));
    const QString misfit = misfitLine();
    g.DrawString(misfit, toInt32(g.Width() / 2.0 - toInt32(g.StringWidth(misfit) / 2.0)), 2 * t);
    const int32_t h = g.TextHeight();
    if (myModelTable)
        myModelTable->printListbox(*DataListBox(), g, 2 * t + 2 * h, res);
}

bool StationWindow::_EditCopyModel_Action()
{
    commitFields();
    copyData();
    return true;
}

void StationWindow::copyData()
{
    // A list of many rows takes a moment to copy (100,000: some tenths of a second the first
    // time, the memory for its text new to the process).
    std::optional<WaitCursor> waiting;
    if (DataListBox()->ListCount() >= kRowsCopiedWaiting)
        waiting.emplace();
    const QString eol = QStringLiteral("\n"); // the platform's line end
    QGuiApplication::clipboard()->setText(copyListBox(titleText() + eol + eol));
}

bool StationWindow::_WindowModel_Action()
{
    commitFields();
    if (ModelTable* mt = myModelTable) {
        mt->show();
        mt->raise();
        mt->activateWindow();
    }
    return true;
}

bool StationWindow::modelCommand(void (ModelTable::*command)())
{
    commitFields();
    if (myModelTable)
        (myModelTable->*command)();
    return true;
}

bool StationWindow::_FileOpenModel_Action()
{
    commitFields();
    return false;
}

bool StationWindow::_WindowSection_Action()
{
    commitFields();
    return myModelTable && myModelTable->OpenSectionWindow() != nullptr;
}

bool StationWindow::_Unitsmetersm_Action()
{
    commitFields();
    return !myModelTable || myModelTable->changeToMeters();
}

bool StationWindow::_Unitskilometers_Action()
{
    commitFields();
    return !myModelTable || myModelTable->changeTokm();
}

} // namespace veltrano
