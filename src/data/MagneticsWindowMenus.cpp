// The magnetic data window's menu bar: what it handles, its menu update, the window and unit
// commands and File > Save.
#include "data/MagneticsWindow.h"

#include "common/DialogFilters.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"
#include "platform/MenuHandlers.h"

namespace veltrano {

namespace {

void enable(MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

void check(MenuItem* item, bool on)
{
    if (item)
        item->setChecked(on);
}

} // namespace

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

void MagneticsWindow::Event_EnableMenuItems()
{
    enable(WindowModel(), true);
    enable(FileOpenModel(), true);
    enable(FileSaveModel(), isChanged);
    if (MenuItem* save = FileSaveModel())
        save->setText(QStringLiteral("&Save Magnetics Data..."));
    enable(FilePrint(), true);
    enable(EditCopyModel(), true);
    if (MenuItem* copy = EditCopyModel())
        copy->setText(QStringLiteral("Copy Data"));
    enable(EditPasteModelTimes(), true);
    enable(WindowSection(), true);
    const ModelTable* mt = myModelTable;
    const bool metres = !mt || mt->distanceUnit == 1;
    enable(Unitsmetersm(), true);
    check(Unitsmetersm(), metres);
    enable(Unitskilometers(), true);
    check(Unitskilometers(), !metres);
    const bool cgs = !mt || mt->susceptibilityUnit > 0.5;
    enable(Unitscgs(), true);
    check(Unitscgs(), cgs);
    enable(Unitsmks(), true);
    check(Unitsmks(), !cgs);
    // As the bar's own mark stands now: the copy from the model window comes after.
    enable(WindowData(), ViewGravity() && ViewGravity()->checked());
    enable(ViewGravity(), true);
    enable(ViewMagnetics(), true);
    enable(ViewRemanentMag(), true);
    if (mt) {
        check(ViewGravity(), mt->useGravity);
        check(ViewMagnetics(), mt->useInduced);
        check(ViewRemanentMag(), mt->useRemanent);
    }
}

bool MagneticsWindow::_FileSaveModel_Action()
{
    commitFields();
    FileTypes::_Initialize();
    const QString path
        = dialogs().saveFile(this, QStringLiteral("myMagneticsData.txt"), FileTypes::pApplicationText->filter());
    if (path.isEmpty())
        return false;
    return SaveData(path);
}

bool MagneticsWindow::_WindowData_Action()
{
    commitFields();
    if (myModelTable)
        myModelTable->OpenDataWindow();
    return true;
}

bool MagneticsWindow::_Unitscgs_Action()
{
    commitFields();
    if (myModelTable)
        myModelTable->changeTocgs();
    return true;
}

bool MagneticsWindow::_Unitsmks_Action()
{
    commitFields();
    if (myModelTable)
        myModelTable->changeToSI();
    return true;
}

} // namespace veltrano
