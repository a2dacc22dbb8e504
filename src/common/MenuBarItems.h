// The items of the program's menu bars (Menu and MenuData) by name, for every window that shows one.
#pragma once

#include "platform/MenuItem.h"

namespace veltrano {

// A window class derives from MenuBarItems<itself> beside its BaseWindow and gets one
// accessor per item; an item that its bar lacks (FileImport on Menu) answers none.
template <class Window>
class MenuBarItems {
public:
    // The strings must match the row names in Menus.cpp letter for letter: the compiler cannot
    // check them, so a wrong one shows only at run time.
    MenuItem* HelpMenu() const { return item("HelpMenu"); }
    MenuItem* HelpUpdatesweb() const { return item("HelpUpdatesweb"); }
    MenuItem* HelpGuide() const { return item("HelpGuide"); }
    MenuItem* WindowMenu() const { return item("WindowMenu"); }
    // The "About Veltrano..." row of the Window menu.
    MenuItem* AppleSorrelbyII() const { return item("AppleSorrelbyII"); }
    MenuItem* WindowMagneticData() const { return item("WindowMagneticData"); }
    MenuItem* WindowData() const { return item("WindowData"); }
    MenuItem* WindowSection() const { return item("WindowSection"); }
    MenuItem* WindowModel() const { return item("WindowModel"); }
    MenuItem* ViewMenu() const { return item("ViewMenu"); }
    MenuItem* ViewRemanentMag() const { return item("ViewRemanentMag"); }
    MenuItem* ViewMagnetics() const { return item("ViewMagnetics"); }
    MenuItem* ViewGravity() const { return item("ViewGravity"); }
    MenuItem* UnitsMenu() const { return item("UnitsMenu"); }
    MenuItem* Unitsmks() const { return item("Unitsmks"); }
    MenuItem* Unitscgs() const { return item("Unitscgs"); }
    // A separator of the Units menu. The UntitledMenu names are of two sorts: 0, 1, 3, 5 and 6 are
    // separators, 2 and 4 are whole menus.
    MenuItem* UntitledMenu0() const { return item("UntitledMenu0"); }
    MenuItem* Unitskgpm3() const { return item("Unitskgpm3"); }
    MenuItem* Unitsgpcc() const { return item("Unitsgpcc"); }
    MenuItem* UntitledMenu1() const { return item("UntitledMenu1"); }
    MenuItem* Unitskilometers() const { return item("Unitskilometers"); }
    MenuItem* Unitsmetersm() const { return item("Unitsmetersm"); }
    // The Edit menu itself, not an item in it.
    MenuItem* UntitledMenu2() const { return item("UntitledMenu2"); }
    MenuItem* EditPreferences() const { return item("EditPreferences"); }
    MenuItem* EditClear() const { return item("EditClear"); }
    MenuItem* EditPaste() const { return item("EditPaste"); }
    // Reads "Paste Model Values" on the screen; like FileImport, it is in the data windows' bar
    // alone.
    MenuItem* EditPasteModelTimes() const { return item("EditPasteModelTimes"); }
    MenuItem* EditCopyModel() const { return item("EditCopyModel"); }
    MenuItem* EditCopy() const { return item("EditCopy"); }
    MenuItem* EditCut() const { return item("EditCut"); }
    MenuItem* UntitledMenu3() const { return item("UntitledMenu3"); }
    MenuItem* EditUndo() const { return item("EditUndo"); }
    // The File menu itself, not an item in it.
    MenuItem* UntitledMenu4() const { return item("UntitledMenu4"); }
    MenuItem* FileQuit() const { return item("FileQuit"); }
    MenuItem* UntitledMenu5() const { return item("UntitledMenu5"); }
    MenuItem* FilePrint() const { return item("FilePrint"); }
    MenuItem* FilePageSetup() const { return item("FilePageSetup"); }
    MenuItem* FileSaveModel() const { return item("FileSaveModel"); }
    MenuItem* UntitledMenu6() const { return item("UntitledMenu6"); }
    MenuItem* FileImport() const { return item("FileImport"); }
    MenuItem* FileOpenModel() const { return item("FileOpenModel"); }

private:
    // The cast holds only because Window derives from MenuBarItems<Window>; with another class as
    // the argument it would be undefined behaviour. Window must offer a menuItem(name) that can be
    // called on a const object and reached from here. A template's member bodies are compiled when
    // used, so a window without it fails at its first accessor call, not where the class is
    // declared. No item is kept here: each call asks the window again.
    MenuItem* item(const char* name) const { return static_cast<const Window*>(this)->menuItem(name); }
};

} // namespace veltrano
