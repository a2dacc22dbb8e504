/*
 * Sets two callbacks on the application; each one opens its dialog only when it is called.
 */
#include "app/DialogCommands.h"

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/PrefsWindow.h"

namespace veltrano {

void installDialogCommands(App& app)
{
    app.showAbout = [] { AboutWindow::showModal(); };
    app.showPreferences = [&app] { PrefsWindow::showPreferences(app.settings); };
}

} // namespace veltrano
