/*
 * Checks both menu bars against one table of expected items. Each of the first two tests builds a
 * fresh bar and hands it to checkBar, which goes through the menus in order and pairs the table's
 * rows for a menu with the bar's items by position. The later tests look at shortcuts, at the
 * shared instances and at the free accessor functions. State set on a shared instance stays there
 * after a test, so a test that sets a mark also takes it back.
 */
#include "common/Menus.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace veltrano;

namespace {

// One row serves both bars: the last int columns say separately for each bar whether the item is
// there and what its autoEnable() must be.
struct Expected {
    const char* menu;
    const char* name;
    const char* text;
    const char* shortcut;
    // 1 expects autoEnable() to be true, 0 expects false; a negative value makes checkBar skip the
    // row for that bar.
    int menuAuto;     // -1 absent from Menu
    int menuDataAuto; // -1 absent from MenuData
    MenuItemKind kind;
};

constexpr auto P = MenuItemKind::Plain;
constexpr auto S = MenuItemKind::Separator;

// The rows of one menu must stand in the order of the bar's items, because checkBar matches them
// by a running index and not by name.
const Expected expected[] = {
    {"UntitledMenu4", "FileOpenModel", "&Open...", "Cmd+O", 0, 0, P},
    {"UntitledMenu4", "FileImport", "Import Delimited Text...", "", -1, 1, P},
    {"UntitledMenu4", "UntitledMenu6", "-", "", 0, 0, S},
    {"UntitledMenu4", "FileSaveModel", "&Save Model...", "Cmd+S", 0, 0, P},
    {"UntitledMenu4", "FilePageSetup", "Page Set&up...", "", 0, 0, P},
    {"UntitledMenu4", "FilePrint", "&Print", "Cmd+P", 0, 0, P},
    {"UntitledMenu4", "UntitledMenu5", "-", "", 0, 0, S},
    {"UntitledMenu4", "FileQuit", "Quit", "Cmd+Q", 1, 1, MenuItemKind::Quit},
    {"UntitledMenu2", "EditUndo", "&Undo", "Cmd+Z", 0, 0, P},
    {"UntitledMenu2", "UntitledMenu3", "-", "", 0, 0, S},
    {"UntitledMenu2", "EditCut", "Cu&t", "Cmd+X", 0, 0, P},
    {"UntitledMenu2", "EditCopy", "&Copy", "Cmd+C", 0, 0, P},
    {"UntitledMenu2", "EditCopyModel", "Copy &Model", "", 0, 0, P},
    {"UntitledMenu2", "EditPasteModelTimes", "Paste Model &Values", "", -1, 1, P},
    {"UntitledMenu2", "EditPaste", "&Paste", "Cmd+V", 0, 0, P},
    {"UntitledMenu2", "EditClear", "Cle&ar", "", 0, 0, P},
    {"UntitledMenu2", "EditPreferences", "P&references...", "Cmd+,", 0, 1, MenuItemKind::Preferences},
    {"UnitsMenu", "Unitsmetersm", "&meters (m)", "", 0, 0, P},
    {"UnitsMenu", "Unitskilometers", "&kilometers", "", 0, 0, P},
    {"UnitsMenu", "UntitledMenu1", "-", "", 0, 0, S},
    {"UnitsMenu", "Unitsgpcc", "&g/cc", "", 0, 0, P},
    {"UnitsMenu", "Unitskgpm3", "kg/m^&3", "", 0, 0, P},
    {"UnitsMenu", "UntitledMenu0", "-", "", 0, 0, S},
    {"UnitsMenu", "Unitscgs", "&cgs (magnetics)", "", 0, 0, P},
    {"UnitsMenu", "Unitsmks", "&SI (magnetics)", "", 0, 0, P},
    {"ViewMenu", "ViewGravity", "&Gravity", "", 0, 0, P},
    {"ViewMenu", "ViewMagnetics", "&Induced Magnetics", "", 0, 0, P},
    {"ViewMenu", "ViewRemanentMag", "&Remanent Magnetics", "", 0, 0, P},
    {"WindowMenu", "WindowModel", "M&odel", "", 0, 1, P},
    {"WindowMenu", "WindowSection", "&Section", "", 0, 1, P},
    {"WindowMenu", "WindowData", "&Gravity Data", "", 0, 1, P},
    {"WindowMenu", "WindowMagneticData", "&Magnetic Data", "", 1, 1, P},
    {"WindowMenu", "AppleSorrelbyII", "About Veltrano...", "", 0, 1, MenuItemKind::AppleMenu},
    {"HelpMenu", "HelpGuide", "&Guide...", "", 1, 1, P},
    {"HelpMenu", "HelpUpdatesweb", "&Updates (web)", "", 1, 1, P},
};

// dataBar picks the column to test against. A failed ASSERT leaves only this function, so the
// calling test still runs its remaining lines.
void checkBar(const MenuBarModel& bar, bool dataBar)
{
    std::vector<std::pair<QString, QString>> menus = {{"UntitledMenu4", "&File"}, {"UntitledMenu2", "&Edit"},
        {"UnitsMenu", "&Units"}, {"ViewMenu", "&View"}, {"WindowMenu", "&Window"}, {"HelpMenu", "&Help"}};
    // Must hold before the loop, which indexes bar.menus() by the expected count.
    ASSERT_EQ(bar.menus().size(), menus.size());
    for (std::size_t m = 0; m < menus.size(); ++m) {
        MenuItem* menu = bar.menus()[m];
        EXPECT_EQ(menu->name(), menus[m].first);
        EXPECT_EQ(menu->text(), menus[m].second);
        EXPECT_EQ(menu->autoEnable(), menus[m].first == "HelpMenu");
        std::vector<MenuItem*> items = bar.itemsOf(menu->name());
        // Counts only the rows present in this bar. In the File menu index 1 is FileImport for
        // MenuData, but the separator UntitledMenu6 for Menu, where FileImport is skipped.
        std::size_t i = 0;
        for (const Expected& e : expected) {
            if (menus[m].first != e.menu || (dataBar ? e.menuDataAuto : e.menuAuto) < 0)
                continue;
            // A bar with too few items stops here, before the index runs past the end.
            ASSERT_LT(i, items.size()) << e.name;
            MenuItem* item = items[i++];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(item->name(), e.name);
            EXPECT_EQ(item->text(), e.text);
            EXPECT_EQ(item->keyboardShortcut(), e.shortcut);
            EXPECT_EQ(item->autoEnable(), (dataBar ? e.menuDataAuto : e.menuAuto) == 1);
            EXPECT_EQ(item->kind(), e.kind);
            EXPECT_FALSE(item->checked()) << "building sets no mark";
            // Qt's key text calls this modifier Ctrl, which is the Command key on macOS, so
            // "Cmd+O" is compared as "Ctrl+O". An item without a shortcut must have an empty key
            // sequence.
            QString qtShortcut = QString(e.shortcut).replace("Cmd", "Ctrl");
            if (e.kind != S) {
                EXPECT_EQ(item->action()->shortcut(), QKeySequence(qtShortcut));
            }
        }
        // Catches surplus items at the end of a menu, which the loop over the table would not
        // notice.
        EXPECT_EQ(i, items.size());
    }
}

} // namespace

TEST(Menus, TheApplicationBarHoldsEveryItemWithItsCaptionShortcutAndAutoEnable)
{
    Menu bar;
    checkBar(bar, false);
    EXPECT_EQ(bar.item("FileImport"), nullptr);
    EXPECT_EQ(bar.item("EditPasteModelTimes"), nullptr);
}

TEST(Menus, TheDataBarAddsImportAndPasteValues)
{
    MenuData bar;
    checkBar(bar, true);
}

TEST(Menus, ExactlyNineItemsCarryAShortcut)
{
    QStringList shortcuts;
    Menu bar;
    for (MenuItem* item : bar.items())
        if (!item->keyboardShortcut().isEmpty())
            shortcuts << item->keyboardShortcut();
    // The comparison includes the order, so items() has to run through the File menu before the
    // Edit menu.
    EXPECT_EQ(shortcuts,
        QStringList({"Cmd+O", "Cmd+S", "Cmd+P", "Cmd+Q", "Cmd+Z", "Cmd+X", "Cmd+C", "Cmd+V", "Cmd+,"}));
}

TEST(Menus, OneInstanceOfEachBarWithSeparateItems)
{
    EXPECT_EQ(&Menu::instance(), &Menu::instance());
    EXPECT_EQ(&MenuData::instance(), &MenuData::instance());
    // The actions are compared and not just the items: two items sharing one QAction would share
    // its checked and enabled state.
    QSet<QAction*> menuActions;
    for (MenuItem* item : Menu::instance().items())
        menuActions.insert(item->action());
    for (MenuItem* item : MenuData::instance().items())
        EXPECT_FALSE(menuActions.contains(item->action())) << item->name().toStdString();

    MenuData::instance().item("ViewMagnetics")->setChecked(true);
    EXPECT_FALSE(ViewMagnetics()->checked()) << "a mark of one bar is not seen on the other";
    // The shared bar outlives this test, so the mark must not stay for later ones.
    MenuData::instance().item("ViewMagnetics")->setChecked(false);
}

TEST(Menus, GlobalAccessorsReachTheApplicationBarIgnoringCaseOfLookups)
{
    EXPECT_EQ(ViewGravity(), Menu::instance().item("viewgravity"));
    EXPECT_EQ(FileQuit()->kind(), MenuItemKind::Quit);
    EXPECT_EQ(EditPreferences()->kind(), MenuItemKind::Preferences);
    EXPECT_EQ(AppleSorrelbyII()->kind(), MenuItemKind::AppleMenu);
    for (MenuItem* item : {FileOpenModel(), FileQuit(), EditPreferences(), Unitsmetersm(), Unitskilometers(),
             ViewGravity(), ViewMagnetics(), ViewRemanentMag(), WindowModel(), AppleSorrelbyII(), HelpGuide()})
        ASSERT_NE(item, nullptr);
}
