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

#include <algorithm>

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
    // The file's head tells what it holds, in a moment however large the file; the stations
    // further on are found within the operation, as its lines are read.
    bool whole = true;
    const int32_t t = Utilities::fileType(path, Utilities::fileTypeHead, &whole);
    if (t < 0) {
        dialogs().message(model, fileMessage(QStringLiteral("Error reading this file"), path, whyUnreadable(path)));
        return;
    }
    const auto nothingFound = [model, &path] {
        dialogs().message(
            model, fileMessage(QStringLiteral("No model, gravity or magnetic data were found in this file"), path, {}));
    };
    if (t < 4 && whole) {
        nothingFound();
        return;
    }
    const bool readsModel = (t & 4) == 4;
    // Every kind of stations the file holds is read, with a model or without: a file the data
    // windows saved one after the other holds both. Those its head does not show may follow.
    const bool mayHoldGravity = (t & 8) == 8 || !whole;
    const bool mayHoldMagnetic = (t & 16) == 16 || !whole;
    // Everything the file may replace is asked about first: a Cancel anywhere reads nothing.
    if (readsModel && !model->mayReplaceModel())
        return;
    if (mayHoldGravity && model->gravityWindow() && !model->gravityWindow()->mayReplaceStations())
        return;
    if (mayHoldMagnetic && model->magneticWindow() && !model->magneticWindow()->mayReplaceStations())
        return;
    // The file is read as one user's operation: cancelled anywhere, the model, the stations and
    // the windows are as they were before it.
    bool troubled = false;
    int32_t kinds = t;
    const bool done = runStationWork(model, &model->document(), [&] {
        // The user waits for the file from the start.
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
        } else if (!whole) {
            kinds |= std::max(Utilities::stationKinds(path), 0);
        }
        if ((kinds & 8) == 8)
            model->openStationData(ModelTable::StationWindows::Gravity, path);
        if ((kinds & 16) == 16)
            model->openStationData(ModelTable::StationWindows::Magnetic, path);
    });
    if (troubled)
        dialogs().message(model, fileMessage(QStringLiteral("Trouble opening this file"), path, whyUnreadable(path)));
    else if (done && kinds < 4)
        nothingFound();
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
