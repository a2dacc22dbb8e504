// The two menu bars: Menu (application, model and section windows) and MenuData (data windows).
#pragma once

#include "platform/MenuBarModel.h"

namespace veltrano {

// The application's bar; one instance, made by the first call of instance().
class Menu : public MenuBarModel {
public:
    // A bar built anew; the program uses the single instance().
    Menu();
    static Menu& instance();
    // The instance when it exists, without making it.
    static Menu* existing();

    void Untitled1(); // File
    void Untitled2(); // Edit
    void Untitled3(); // Units
    void Untitled4(); // View
    void Untitled5(); // Window
    void Untitled6(); // Help
};

// The data windows' bar: the same menus plus the import and paste-values items.
class MenuData : public MenuBarModel {
public:
    MenuData();
    static MenuData& instance();
    static MenuData* existing();

    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
};

// Items of the application's bar, looked up by name at every call; none when absent.
MenuItem* FileOpenModel();
MenuItem* FileQuit();
MenuItem* EditPreferences();
MenuItem* Unitsmetersm();
MenuItem* Unitskilometers();
MenuItem* ViewGravity();
MenuItem* ViewMagnetics();
MenuItem* ViewRemanentMag();
MenuItem* WindowModel();
MenuItem* AppleSorrelbyII();
MenuItem* HelpGuide();

} // namespace veltrano
