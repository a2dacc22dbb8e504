#include "app/App.h"

#include "app/HelpEngine.h"

#include "common/Menus.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "modelwindow/PrefsFile.h"
#include "platform/Dialogs.h"
#include "platform/PageSetup.h"
#include "platform/WindowList.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace veltrano {

namespace {
std::unique_ptr<App>& slot()
{
    static std::unique_ptr<App> app;
    return app;
}
} // namespace

App& App::instance()
{
    if (!slot())
        slot().reset(new App);
    return *slot();
}

App* App::existing()
{
    return slot().get();
}

void App::release()
{
    // The stored page setup ends with the application object, as it began empty with it.
    storedPageSettings().clear();
    slot().reset();
}

App::App() : PageSettings(storedPageSettings()), applicationFolder(QCoreApplication::applicationDirPath()) {}

void App::Event_Open()
{
    settings.useErrorBars = false;
    ModelTable::instance().show();
    UniHelpGlobals::UniHelp = std::make_unique<HelpEngine>(applicationFolder);
    UniHelpGlobals::UHelpWidth = 600;
    UniHelpGlobals::UHelpHeight = 350;
    UniHelpGlobals::UHelpTop = 80;
    UniHelpGlobals::UHelpLeft = 50;
    settings.SetFonts();
}

void App::Event_EnableMenuItems()
{
    HelpGuide()->setEnabled(!existingHelpFolder(applicationFolder).isEmpty());
    for (MenuItem* item : {AppleSorrelbyII(), EditPreferences(), FileOpenModel(), FileQuit(), WindowModel(),
             ViewGravity(), ViewMagnetics(), ViewRemanentMag()})
        item->setEnabled(true);
}

bool App::Event_CancelClose()
{
    // The values come from the model window; without one there is nothing to
    // store that the file does not already hold, and making a window while
    // quitting would only flash it on the screen.
    if (ModelTable* model = Utilities::findModelWindow())
        Utilities::savePrefs(*model, Utilities::PrefsSave::AtQuit);
    return false;
}

void App::Event_OpenDocument(const QString& path)
{
    if (path.isEmpty())
        return;
    // Read by its content, as File > Open reads a file: a model with stations
    // also fills the gravity data window, a data file opens its own window.
    openFile(path);
}

ModelTable* App::FindModelWindow()
{
    return WindowList::instance().frontMost<ModelTable>();
}

QUrl App::updatesUrl() const
{
    QString configured = QStringLiteral(VELTRANO_UPDATES_URL);
    if (!configured.isEmpty())
        return QUrl(configured);
    QString help = existingHelpFolder(applicationFolder);
    if (help.isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(QDir(help).filePath("ReleaseNotes.htm"));
}

} // namespace veltrano
