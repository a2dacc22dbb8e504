// The application-level menu commands.
#include "app/App.h"

#include "app/HelpEngine.h"

#include "common/DialogFilters.h"
#include "common/FileClassifier.h"
#include "common/StationWork.h"
#include "document/StationSet.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/LongWork.h"
#include "platform/PageSetup.h"
#include "platform/PendingEdits.h"
#include "platform/SafeFileWrite.h"
#include "platform/TextLines.h"
#include "platform/WindowList.h"

#include <QDir>
#include <QFileInfo>

namespace veltrano {

bool App::_FilePageSetup_Action()
{
    runPageSetup(nullptr);
    return true;
}

bool App::preparePrinter(QPrinter& printer, QWidget* parent)
{
    return veltrano::preparePrinter(printer, parent);
}

bool App::_FileOpenModel_Action()
{
    FileTypes::_Initialize();
    // The program reads its files by their content, so a file of any name may be chosen.
    QString path = dialogs().openFile(nullptr, FileTypes::pTextPlain->filter() + QStringLiteral(";;All files (*)"));
    if (path.isEmpty())
        return true;
    openFile(path);
    return true;
}

void App::openFile(const QString& path)
{
    ModelTable* model = WindowList::instance().backMost<ModelTable>();
    if (!model)
        model = ModelTable::makeInstance();
    // What File > Open may ask about: unsaved work of each kind it may replace, the open edits
    // committed first as a question commits them (a window's stations are the document's).
    commitPendingEdits();
    const bool modelUnsaved = model->hasUnsavedModel();
    const bool gravityUnsaved = model->gravityWindow() && model->document().gravityStations()->changed();
    const bool magneticUnsaved = model->magneticWindow() && model->document().magneticStations()->changed();
    const auto asks = [=](int32_t kinds) {
        return ((kinds & 4) == 4 && modelUnsaved) || ((kinds & 8) == 8 && gravityUnsaved)
            || ((kinds & 16) == 16 && magneticUnsaved);
    };
    // What the file holds is known before anything is asked, from every one of its lines. The
    // look ends early only once what follows can no longer change what is asked or read: a model
    // found, and the stations of each unsaved kind too (the stations further on are found by the
    // model's read). The file's first megabyte, looked at in a moment, holds most files whole or
    // settles them.
    const auto settled = [=](int32_t found) {
        return (found & 4) == 4 && (!gravityUnsaved || (found & 8) == 8) && (!magneticUnsaved || (found & 16) == 16);
    };
    bool whole = false;
    int32_t t = Utilities::fileTypeOfHead(path, Utilities::fileTypeFirstLook, whole);
    const bool lookThrough = t >= 0 && !whole && !settled(t);

    // The file is read as one user's operation: cancelled anywhere, the model, the stations and
    // the windows are as they were before it.
    bool troubled = false;
    int32_t kinds = t;
    const auto read = [&] {
        // The user waits for the file from the moment it is chosen.
        LongWork::showWaitCursor();
        if ((kinds & 4) == 4) {
            bool stopped = false;
            int32_t found = 0;
            if (!model->OpenModel(path, &stopped, &found)) {
                // A read stopped for its size is said by the model window once this is over.
                troubled = !stopped;
                return;
            }
            kinds |= found;
        }
        if ((kinds & 8) == 8)
            model->openStationData(ModelTable::StationWindows::Gravity, path);
        if ((kinds & 16) == 16)
            model->openStationData(ModelTable::StationWindows::Magnetic, path);
    };
    const auto sayTrouble = [&] {
        if (troubled)
            dialogs().message(model, fileMessage(QStringLiteral("Trouble opening this file"), path, whyUnreadable(path)));
    };
    // The rest of a longer file is looked through within the operation, the reads going on in it
    // when nothing is to be asked (one progress dialog for all of it); otherwise it ends there,
    // and its reads follow the questions. A Cancel while it looks reads nothing.
    bool readAlready = false;
    if (lookThrough) {
        const bool looked = runStationWork(model, &model->document(), [&] {
            LongWork::showWaitCursor();
            {
                const LongWork::Stage looking(QStringLiteral("Reading the file…"));
                t = Utilities::fileType(path, settled);
            }
            kinds = t;
            if (t < 4 || asks(t))
                return;
            readAlready = true;
            read();
        });
        if (!looked)
            return;
    }
    if (readAlready) {
        sayTrouble();
        return;
    }
    if (t < 0) {
        dialogs().message(model, fileMessage(QStringLiteral("Error reading this file"), path, whyUnreadable(path)));
        return;
    }
    if (t < 4) {
        dialogs().message(
            model, fileMessage(QStringLiteral("No model, gravity or magnetic data were found in this file"), path, {}));
        return;
    }
    // Every kind of stations the file holds is read, with a model or without: a file the data
    // windows saved one after the other holds both. What the file replaces is asked about
    // first, and only that: a Cancel anywhere reads nothing.
    if ((t & 4) == 4 && !model->mayReplaceModel())
        return;
    if ((t & 8) == 8 && model->gravityWindow() && !model->gravityWindow()->mayReplaceStations())
        return;
    if ((t & 16) == 16 && model->magneticWindow() && !model->magneticWindow()->mayReplaceStations())
        return;
    runStationWork(model, &model->document(), read);
    sayTrouble();
}

bool App::_AppleSorrelbyII_Action()
{
    if (showAbout)
        showAbout();
    return true;
}

bool App::_EditPreferences_Action()
{
    if (showPreferences)
        showPreferences();
    return true;
}

bool App::_WindowModel_Action()
{
    ModelTable* model = WindowList::instance().backMost<ModelTable>();
    if (!model)
        model = ModelTable::makeInstance();
    model->show();
    model->raise();
    model->activateWindow();
    return true;
}

// The View marks are the model's: the model window's commands turn them.
bool App::_ViewGravity_Action()
{
    if (ModelTable* model = FindModelWindow())
        model->_ViewGravity_Action();
    return true;
}

bool App::_ViewMagnetics_Action()
{
    if (ModelTable* model = FindModelWindow())
        model->_ViewMagnetics_Action();
    return true;
}

bool App::_ViewRemanentMag_Action()
{
    if (ModelTable* model = FindModelWindow())
        model->_ViewRemanentMag_Action();
    return true;
}

bool App::_HelpUpdatesweb_Action()
{
    const QUrl url = updatesUrl();
    if (!url.isValid()) {
        dialogs().message(nullptr,
            QStringLiteral("The page about updates could not be found: there is no help folder with Veltrano"));
        return true;
    }
    // The page is named as the user would look for it: a file by its path, a web page by its address.
    const QString page = url.isLocalFile() ? url.toLocalFile() : url.toString();
    const QString words = QStringLiteral("The page about updates could not be opened");
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        dialogs().message(nullptr, fileMessage(words, page, QStringLiteral("No such file")));
    else if (!dialogs().openUrl(url))
        dialogs().message(nullptr, fileMessage(words, page, QStringLiteral("No program to show it was found")));
    return true;
}

bool App::_HelpGuide_Action()
{
    HelpEngine* engine = UniHelpGlobals::UniHelp.get();
    bool shown = false;
    if (engine && !engine->HelpFolder.isEmpty()) {
        QString page = QDir(engine->HelpFolder).filePath("002-Veltrano/001-Introduction.htm");
        shown = engine->Run(page);
    }
    if (!shown)
        dialogs().message(nullptr, "Help files not found in help folder with Veltrano");
    return true;
}

bool App::_UntitledMenu0_Action()
{
    return false;
}

} // namespace veltrano
