// The gravity data window's menu commands, its menu update and its close request.
#include "data/DataWindow.h"

#include "modelwindow/ModelTable.h"
#include "platform/Quit.h"
#include "platform/MenuItem.h"

namespace veltrano {

void DataWindow::AddMenuHandlers()
{
#define ACTION(item) VELTRANO_MENU_ACTION(DataWindow, item)
    // The table is static, so it is built once and shared by the data windows; `*this` ties its
    // entries to one window. A new command needs its entry here.
    static const MenuAction<DataWindow> actions[] = {ACTION(WindowModel), ACTION(FileSaveModel),
        ACTION(FileOpenModel), ACTION(FilePrint), ACTION(EditCopyModel), ACTION(EditPasteModelTimes),
        ACTION(WindowSection), ACTION(Unitsmetersm), ACTION(Unitskilometers), ACTION(WindowMagneticData),
        ACTION(FileImport)};
#undef ACTION
    bindActions(menuHandlers(), *this, actions);
}

void DataWindow::Event_EnableMenuItems()
{
    enableListMenuItems(QStringLiteral("&Save Gravity Data..."));
    enableItem(Unitsmetersm(), true);
    // Without a model table this is false, so the mark goes to kilometers.
    const bool metres = myModelTable && myModelTable->document().units().distanceUnit < 10;
    checkItem(Unitsmetersm(), metres);
    enableItem(Unitskilometers(), true);
    checkItem(Unitskilometers(), !metres);
    // By the marks the bar still carries from the last update of a data window.
    enableItem(WindowMagneticData(), isItemChecked(ViewMagnetics()) || isItemChecked(ViewRemanentMag()));
    // The View items change only after the magnetic data item has read their old marks. Moved
    // above it, these lines would make it see the new marks instead.
    enableItem(ViewGravity(), true);
    enableItem(ViewMagnetics(), true);
    enableItem(ViewRemanentMag(), true);
    checkItem(ViewGravity(), true);
    // Both marks follow the model's view settings and are cleared when there is no model table.
    checkItem(ViewMagnetics(), myModelTable && myModelTable->document().view().useInduced);
    checkItem(ViewRemanentMag(), myModelTable && myModelTable->document().view().useRemanent);
}

bool DataWindow::_WindowMagneticData_Action()
{
    return modelCommand(&ModelTable::OpenMagWindow);
}

} // namespace veltrano
