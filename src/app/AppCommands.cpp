// The application-level menu commands.
#include "app/App.h"

#include "app/HelpEngine.h"

#include "common/DialogFilters.h"
#include "common/FileClassifier.h"
#include "common/StationWork.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/LongWork.h"
#include "platform/PageSetup.h"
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
    // What the file holds is known before anything is asked, from every one of its lines. The
    // look ends early only once what follows can no longer change what is asked or read: a model
    // found, and the stations of each kind with a window to ask about found too (the stations
    // further on are found by the model's read). The file's first megabyte, looked at in a
    // moment, holds most files whole or settles them; the rest of a longer file is looked
    // through within an operation of its own (the wait cursor at once, as the user waits for
    // the file from the moment it is chosen; the progress dialog after its usual delay).
    const bool gravityWindow = model->gravityWindow() != nullptr;
    const bool magneticWindow = model->magneticWindow() != nullptr;
    const auto settled = [gravityWindow, magneticWindow](int32_t found) {
        return (found & 4) == 4 && (!gravityWindow || (found & 8) == 8) && (!magneticWindow || (found & 16) == 16);
    };
    bool whole = false;
    int32_t t = Utilities::fileTypeOfHead(path, Utilities::fileTypeFirstLook, whole);
    bool looked = true;
    if (t >= 0 && !whole && !settled(t)) {
        looked = LongWork::run(model, QStringLiteral("Reading the file…"), [&] {
            LongWork::showWaitCursor();
            t = Utilities::fileType(path, settled);
        });
    }
    // Cancelled: nothing is read.
    if (!looked)
        return;
    if (t < 0) {
        dialogs().message(model, fileMessage(QStringLiteral("Error reading this file"), path, whyUnreadable(path)));
        return;
    }
    if (t < 4) {
        dialogs().message(
            model, fileMessage(QStringLiteral("No model, gravity or magnetic data were found in this file"), path, {}));
        return;
    }
    const bool readsModel = (t & 4) == 4;
    // Every kind of stations the file holds is read, with a model or without: a file the data
    // windows saved one after the other holds both.
    const bool gravity = (t & 8) == 8;
    const bool magnetic = (t & 16) == 16;
    // What the file replaces is asked about first, and only that: a Cancel anywhere reads nothing.
    if (readsModel && !model->mayReplaceModel())
        return;
    if (gravity && model->gravityWindow() && !model->gravityWindow()->mayReplaceStations())
        return;
    if (magnetic && model->magneticWindow() && !model->magneticWindow()->mayReplaceStations())
        return;
    // The file is read as one user's operation: cancelled anywhere, the model, the stations and
    // the windows are as they were before it.
    bool troubled = false;
    int32_t kinds = t;
    runStationWork(model, &model->document(), [&] {
        LongWork::showWaitCursor();
        if (readsModel) {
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
    });
    if (troubled)
        dialogs().message(model, fileMessage(QStringLiteral("Trouble opening this file"), path, whyUnreadable(path)));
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
