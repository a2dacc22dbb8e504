// Closing the model window: hidden while other windows are open, else the save prompt and the end of the program.
#include "modelwindow/ModelTable.h"

#include "common/DialogFilters.h"
#include "document/KeptDocument.h"
#include "platform/Dialogs.h"
#include "platform/PendingEdits.h"
#include "platform/Quit.h"
#include "platform/WindowList.h"

#include <QCloseEvent>

namespace veltrano {

bool ModelTable::otherWindowOpen() const
{
    // Windows the user can see, other than the help viewer and a window now closing.
    return companionWindows(closingWindow_) > 0;
}

bool ModelTable::runSavePrompt(const QString& question, const QString& cancelCaption)
{
    FileTypes::_Initialize();
    for (;;) {
        const DialogButton answer = dialogs().threeButtons(this, question,
            QStringLiteral("If you don't save, your changes will be lost. "), QStringLiteral("&Save"),
            QStringLiteral("&Don't Save"), cancelCaption);
        if (answer == DialogButton::Alternate)
            return false;
        // Cancel, Escape and the prompt's close box keep everything.
        if (answer != DialogButton::Action)
            return true;
        const QString path = dialogs().saveFile(this, QStringLiteral("myPemberline"),
            FileTypes::pApplicationText->filter());
        // A cancelled file dialog or a failed save brings the prompt back.
        if (!path.isEmpty() && SaveModel(path))
            return false;
    }
}

bool ModelTable::hasUnsavedModel()
{
    commitPendingEdits(this);
    commitFocusedField();
    return doc_.changed();
}

bool ModelTable::mayReplaceModel()
{
    return !hasUnsavedModel()
        || !runSavePrompt(QStringLiteral("Do you want to save changes to the model before opening another?"),
            QStringLiteral("&Cancel"));
}

bool ModelTable::askBeforeQuit()
{
    return !hasUnsavedModel()
        || !runSavePrompt(QStringLiteral("Do you want to save changes to the model before closing?"),
            QStringLiteral("&Cancel Quit"));
}

bool ModelTable::Event_CancelClose(bool appQuitting)
{
    const bool others = otherWindowOpen();
    if (!appQuitting && others) {
        hide();
        return true;
    }
    // A quit asked every window before closing any: this one has answered.
    if (!(appQuitting && quitQuestionsAnswered()) && !askBeforeQuit())
        return true;
    if (!appQuitting) {
        // The last window: closing it quits the program, without asking this window again.
        const std::shared_ptr<KeptDocument> kept = doc_.keepApart();
        kept->keepSavedState();
        markSaved();
        if (!requestQuit()) {
            // Another window cancelled: this one stays as it was.
            kept->putBack();
            return true;
        }
    }
    return false;
}

void ModelTable::Event_Close() {}

void ModelTable::closeEvent(QCloseEvent* event)
{
    // A value still being typed into a list is part of the model the prompt asks about.
    commitPendingEdits(this);
    commitFocusedField();
    if (Event_CancelClose(quitting())) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

} // namespace veltrano
