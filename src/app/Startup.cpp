#include "app/Startup.h"

#include "app/App.h"
#include "app/DialogCommands.h"
#include "app/HelpEngine.h"

#include "common/AppModelContext.h"
#include "common/DialogFilters.h"
#include "common/Menus.h"
#include "common/Settings.h"
#include "modelwindow/ModelTable.h"
#include "platform/MenuRouter.h"
#include "platform/Quit.h"

#include <QGuiApplication>

namespace veltrano {

namespace {
AppModelContext& context()
{
    static AppModelContext instance;
    return instance;
}
} // namespace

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
    setModelContext(&context());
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
    MenuHandlers& h = app.menuHandlers();
    h.bind("FilePageSetup", [&app] { return app._FilePageSetup_Action(); });
    h.bind("FileOpenModel", [&app] { return app._FileOpenModel_Action(); });
    h.bind("AppleSorrelbyII", [&app] { return app._AppleSorrelbyII_Action(); });
    h.bind("EditPreferences", [&app] { return app._EditPreferences_Action(); });
    h.bind("WindowModel", [&app] { return app._WindowModel_Action(); });
    h.bind("ViewGravity", [&app] { return app._ViewGravity_Action(); });
    h.bind("ViewMagnetics", [&app] { return app._ViewMagnetics_Action(); });
    h.bind("ViewRemanentMag", [&app] { return app._ViewRemanentMag_Action(); });
    h.bind("HelpUpdatesweb", [&app] { return app._HelpUpdatesweb_Action(); });
    h.bind("HelpGuide", [&app] { return app._HelpGuide_Action(); });
    h.bind("UntitledMenu0", [&app] { return app._UntitledMenu0_Action(); });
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
    setModelContext(nullptr);
    MenuRouter::instance().setApplication(nullptr, nullptr, {});
    UniHelpGlobals::UniHelp.reset();
    App::release();
    FileTypes::release();
    Utilities::resetSettings();
}

} // namespace veltrano
