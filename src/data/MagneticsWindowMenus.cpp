// The magnetic data window's menu bar: what it handles, its menu update, the window and unit
// commands and File > Save.
#include "data/MagneticsWindow.h"

#include "common/DialogFilters.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/MenuHandlers.h"

namespace veltrano {

// The table is static, so one copy serves each window of this class; it therefore names only the
// handlers, and the window they run on is passed separately to bindActions as *this.
void MagneticsWindow::AddMenuHandlers()
{
#define ACTION(item) VELTRANO_MENU_ACTION(MagneticsWindow, item)
    static const MenuAction<MagneticsWindow> actions[] = {ACTION(WindowModel), ACTION(FileSaveModel),
        ACTION(FileOpenModel), ACTION(FilePrint), ACTION(EditCopyModel), ACTION(EditPasteModelTimes),
        ACTION(WindowSection), ACTION(Unitsmetersm), ACTION(Unitskilometers), ACTION(WindowData), ACTION(Unitscgs),
        ACTION(Unitsmks), ACTION(FileImport)};
#undef ACTION
    bindActions(menuHandlers(), *this, actions);
}

// Runs without a model table too: the unit marks then show metres and cgs, the defaults that the
// !mt tests choose.
void MagneticsWindow::Event_EnableMenuItems()
{
    enableListMenuItems(QStringLiteral("&Save Magnetics Data..."));
    const ModelTable* mt = myModelTable;
    // Only a distanceUnit of exactly 1 counts as metres; another value marks kilometres, so one of
    // the two items is checked at a time.
    const bool metres = !mt || mt->document().units().distanceUnit == 1;
    enableItem(Unitsmetersm(), true);
    checkItem(Unitsmetersm(), metres);
    enableItem(Unitskilometers(), true);
    checkItem(Unitskilometers(), !metres);
    // A threshold, not an equality: a susceptibilityUnit of 1 marks cgs, 0.5 or less marks mks.
    // updateRMS makes the same test, so the misfit's unit agrees with this mark.
    const bool cgs = !mt || mt->document().units().susceptibilityUnit > 0.5;
    enableItem(Unitscgs(), true);
    checkItem(Unitscgs(), cgs);
    enableItem(Unitsmks(), true);
    checkItem(Unitsmks(), !cgs);
    // As the bar's own mark stands now: the copy from the model window comes after.
    enableItem(WindowData(), ViewGravity() && ViewGravity()->checked());
    enableItem(ViewGravity(), true);
    enableItem(ViewMagnetics(), true);
    enableItem(ViewRemanentMag(), true);
    // With no model table there is no view to copy, and the three marks stay as they were.
    if (mt) {
        const ViewMarks& view = mt->document().view();
        checkItem(ViewGravity(), view.useGravity);
        checkItem(ViewMagnetics(), view.useInduced);
        checkItem(ViewRemanentMag(), view.useRemanent);
    }
}

bool MagneticsWindow::_WindowData_Action()
{
    return modelCommand(&ModelTable::OpenDataWindow);
}

bool MagneticsWindow::_Unitscgs_Action()
{
    return modelCommand(&ModelTable::changeTocgs);
}

bool MagneticsWindow::_Unitsmks_Action()
{
    return modelCommand(&ModelTable::changeToSI);
}

} // namespace veltrano
