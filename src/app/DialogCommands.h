// Hands the application's About and Preferences commands their dialogs.
#pragma once

namespace veltrano {

class App;

void installDialogCommands(App& app);

} // namespace veltrano
