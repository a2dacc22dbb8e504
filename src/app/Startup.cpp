#include "app/Startup.h"

#include "app/App.h"
#include "app/DialogCommands.h"
#include "app/HelpEngine.h"

#include "common/DialogFilters.h"
#include "common/Menus.h"
#include "common/Settings.h"
#include "data/DataWindow.h"
#include "data/MagneticsWindow.h"
#include "modelwindow/ModelTable.h"
#include "platform/MenuRouter.h"
#include "platform/Quit.h"
#include "section/SectionWindow.h"

#include <QGuiApplication>

namespace veltrano {

void _InitFileTypes()
{
    FileTypes::_Initialize();
}

void _NewAppInstance()
{
    App& app = App::instance();
    installDialogCommands(app);
    MenuRouter::instance().setApplication(&Menu::instance(), &app.menuHandlers(), [] {
        if (App* a = App::existing())
            a->Event_EnableMenuItems();
    });
    // Every model window shares the application's preferences.
    ModelTable::installSettings(&app.settings);
    // The windows the model window opens; a maker already in place (a test's) stays.
    if (!neighbours().newDataWindow)
        installDataWindowMaker();
    if (!neighbours().newMagWindow)
        installMagWindowMaker();
    if (!neighbours().newSectionWindow)
        installSectionWindowMaker();
    setQuitHandler([] {
        if (App* a = App::existing())
            a->Event_CancelClose();
        return closeAllWindowsAndQuit();
    });
    // The windows decide when closing one quits; but once the model window is
    // gone and the last other window closes, nothing is left to work with.
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &app, [] {
        if (!quitting() && !Utilities::findModelWindow())
            requestQuit();
    });
}

void _ApplicationAddMenuHandlers()
{
    App& app = App::instance();
    app.menuHandlers().checkAgainst(&Menu::instance());
#define ACTION(item) VELTRANO_MENU_ACTION(App, item)
    static const MenuAction<App> actions[] = {ACTION(FilePageSetup), ACTION(FileOpenModel), ACTION(AppleSorrelbyII),
        ACTION(EditPreferences), ACTION(WindowModel), ACTION(ViewGravity), ACTION(ViewMagnetics),
        ACTION(ViewRemanentMag), ACTION(HelpUpdatesweb), ACTION(HelpGuide), ACTION(UntitledMenu0)};
#undef ACTION
    bindActions(app.menuHandlers(), app, actions);
}

void _MakeDefaultView()
{
    ModelTable::instance();
}

void _Startup(const QStringList& documents)
{
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    // The application's Open runs before the model window reads the stored
    // preferences, so that they, not the application's defaults, hold.
    App::instance().Event_Open();
    _MakeDefaultView();
    for (const QString& document : documents)
        App::instance().Event_OpenDocument(document);
    MenuRouter::instance().updateMenus();
}

void _Shutdown()
{
    setQuitHandler({});
    MenuRouter::instance().setApplication(nullptr, nullptr, {});
    UniHelpGlobals::UniHelp.reset();
    ModelTable::installSettings(nullptr);
    App::release();
    FileTypes::release();
}

} // namespace veltrano
