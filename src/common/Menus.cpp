/*
 * Builds the application's bar and the data windows' bar from one shared set of tables, one table
 * to a menu. A row has a column for each bar that says whether the item is there and with which
 * AutoEnable. A bar's constructor runs its six menu methods, which hand the tables to build(), and
 * instance() keeps the finished bar in a slot until the program ends. Items are looked up by the
 * row's name, so a row renamed here must be renamed wherever that string is asked for.
 */
#include "common/Menus.h"

#include <memory>

namespace veltrano {

namespace {

// One row of a menu: which bars hold it and its AutoEnable in each.
struct Row {
    const char* name;
    const char* text;
    const char* shortcut;
    MenuItemKind kind;
    int inMenu;     // -1 absent, 0 AutoEnable off, 1 on
    int inMenuData; // the same for the data windows' bar
};

constexpr MenuItemKind P = MenuItemKind::Plain;
constexpr MenuItemKind S = MenuItemKind::Separator;

// Rows are appended in this order. FileImport has -1 for the application's bar, so there the
// separator follows Open directly, while the data bar gets the import item between them.
const Row fileRows[] = {
    {"FileOpenModel", "&Open...", "Cmd+O", P, 0, 0},
    {"FileImport", "Import Delimited Text...", "", P, -1, 1},
    {"UntitledMenu6", "-", "", S, 0, 0},
    {"FileSaveModel", "&Save Model...", "Cmd+S", P, 0, 0},
    {"FilePageSetup", "Page Set&up...", "", P, 0, 0},
    {"FilePrint", "&Print", "Cmd+P", P, 0, 0},
    {"UntitledMenu5", "-", "", S, 0, 0},
    {"FileQuit", "Quit", "Cmd+Q", MenuItemKind::Quit, 1, 1},
};
// The bars differ in two rows: EditPasteModelTimes is absent from the application's bar, and
// EditPreferences has AutoEnable off there but on in the data bar.
const Row editRows[] = {
    {"EditUndo", "&Undo", "Cmd+Z", P, 0, 0},
    {"UntitledMenu3", "-", "", S, 0, 0},
    {"EditCut", "Cu&t", "Cmd+X", P, 0, 0},
    {"EditCopy", "&Copy", "Cmd+C", P, 0, 0},
    {"EditCopyModel", "Copy &Model", "", P, 0, 0},
    {"EditPasteModelTimes", "Paste Model &Values", "", P, -1, 1},
    {"EditPaste", "&Paste", "Cmd+V", P, 0, 0},
    {"EditClear", "Cle&ar", "", P, 0, 0},
    {"EditPreferences", "P&references...", "Cmd+,", MenuItemKind::Preferences, 0, 1},
};
const Row unitsRows[] = {
    {"Unitsmetersm", "&meters (m)", "", P, 0, 0},
    {"Unitskilometers", "&kilometers", "", P, 0, 0},
    {"UntitledMenu1", "-", "", S, 0, 0},
    {"Unitsgpcc", "&g/cc", "", P, 0, 0},
    {"Unitskgpm3", "kg/m^&3", "", P, 0, 0},
    {"UntitledMenu0", "-", "", S, 0, 0},
    {"Unitscgs", "&cgs (magnetics)", "", P, 0, 0},
    {"Unitsmks", "&SI (magnetics)", "", P, 0, 0},
};
const Row viewRows[] = {
    {"ViewGravity", "&Gravity", "", P, 0, 0},
    {"ViewMagnetics", "&Induced Magnetics", "", P, 0, 0},
    {"ViewRemanentMag", "&Remanent Magnetics", "", P, 0, 0},
};
// WindowMagneticData has AutoEnable on in both bars; the other four have it on in the data bar
// alone.
const Row windowRows[] = {
    {"WindowModel", "M&odel", "", P, 0, 1},
    {"WindowSection", "&Section", "", P, 0, 1},
    {"WindowData", "&Gravity Data", "", P, 0, 1},
    {"WindowMagneticData", "&Magnetic Data", "", P, 1, 1},
    {"AppleSorrelbyII", "About Veltrano...", "", MenuItemKind::AppleMenu, 0, 1},
};
const Row helpRows[] = {
    {"HelpGuide", "&Guide...", "", P, 1, 1},
    {"HelpUpdatesweb", "&Updates (web)", "", P, 1, 1},
};

// N is deduced from the table, so a row can be added without keeping a count. The menu is added
// before its rows because append() refers to it by name.
template <std::size_t N>
void build(MenuBarModel& bar, bool dataBar, const char* menuName, bool menuAutoEnable, const char* menuText,
    const Row (&rows)[N])
{
    bar.addMenu(menuName, menuAutoEnable, menuText);
    for (const Row& row : rows) {
        int presence = dataBar ? row.inMenuData : row.inMenu;
        if (presence < 0)
            continue;
        bar.append(menuName, row.name, row.kind, presence == 1, row.text, row.shortcut);
    }
}

// A static inside a function is made at the first call, so other files' globals may ask for the
// bar while they are being set up. An empty slot means that no bar has been made.
std::unique_ptr<Menu>& menuSlot()
{
    static std::unique_ptr<Menu> slot;
    return slot;
}
std::unique_ptr<MenuData>& menuDataSlot()
{
    static std::unique_ptr<MenuData> slot;
    return slot;
}

} // namespace

Menu::Menu() : MenuBarModel("Menu")
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

Menu& Menu::instance()
{
    // The slot is still empty while the bar is being built, so a call to instance() from within
    // the constructor would start another bar.
    if (!menuSlot()) {
        // The slot takes the bar only once it is built whole.
        std::unique_ptr<Menu> bar(new Menu);
        menuSlot() = std::move(bar);
    }
    return *menuSlot();
}

Menu* Menu::existing()
{
    return menuSlot().get();
}

void Menu::Untitled1() { build(*this, false, "UntitledMenu4", false, "&File", fileRows); }
void Menu::Untitled2() { build(*this, false, "UntitledMenu2", false, "&Edit", editRows); }
void Menu::Untitled3() { build(*this, false, "UnitsMenu", false, "&Units", unitsRows); }
void Menu::Untitled4() { build(*this, false, "ViewMenu", false, "&View", viewRows); }
void Menu::Untitled5() { build(*this, false, "WindowMenu", false, "&Window", windowRows); }
// Help is the one menu whose own AutoEnable is on.
void Menu::Untitled6() { build(*this, false, "HelpMenu", true, "&Help", helpRows); }

MenuData::MenuData() : MenuBarModel("MenuData")
{
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
    Untitled5();
    Untitled6();
}

// Has a slot of its own, so making one bar does not make the other.
MenuData& MenuData::instance()
{
    if (!menuDataSlot()) {
        std::unique_ptr<MenuData> bar(new MenuData);
        menuDataSlot() = std::move(bar);
    }
    return *menuDataSlot();
}

MenuData* MenuData::existing()
{
    return menuDataSlot().get();
}

// The true picks the inMenuData column; the names and texts are the same rows the application's
// bar uses, so an edit to them changes both bars.
void MenuData::Untitled1() { build(*this, true, "UntitledMenu4", false, "&File", fileRows); }
void MenuData::Untitled2() { build(*this, true, "UntitledMenu2", false, "&Edit", editRows); }
void MenuData::Untitled3() { build(*this, true, "UnitsMenu", false, "&Units", unitsRows); }
void MenuData::Untitled4() { build(*this, true, "ViewMenu", false, "&View", viewRows); }
void MenuData::Untitled5() { build(*this, true, "WindowMenu", false, "&Window", windowRows); }
void MenuData::Untitled6() { build(*this, true, "HelpMenu", true, "&Help", helpRows); }

// Going through instance(), the first of these calls makes the bar; code that must not make it has
// Menu::existing().
MenuItem* FileOpenModel() { return Menu::instance().item("FileOpenModel"); }
MenuItem* FileQuit() { return Menu::instance().item("FileQuit"); }
MenuItem* EditPreferences() { return Menu::instance().item("EditPreferences"); }
MenuItem* Unitsmetersm() { return Menu::instance().item("Unitsmetersm"); }
MenuItem* Unitskilometers() { return Menu::instance().item("Unitskilometers"); }
MenuItem* ViewGravity() { return Menu::instance().item("ViewGravity"); }
MenuItem* ViewMagnetics() { return Menu::instance().item("ViewMagnetics"); }
MenuItem* ViewRemanentMag() { return Menu::instance().item("ViewRemanentMag"); }
MenuItem* WindowModel() { return Menu::instance().item("WindowModel"); }
MenuItem* AppleSorrelbyII() { return Menu::instance().item("AppleSorrelbyII"); }
MenuItem* HelpGuide() { return Menu::instance().item("HelpGuide"); }

} // namespace veltrano
