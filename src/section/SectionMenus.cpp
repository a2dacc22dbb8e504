// The section window's menu commands and its menu update.
#include "section/SectionWindow.h"

#include "canvas/SectionCanvas.h"
#include "modelwindow/ModelTable.h"
#include "platform/MenuItem.h"

namespace veltrano {

namespace {

void enable(MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

bool isChecked(const MenuItem* item)
{
    return item && item->checked();
}

} // namespace

void SectionWindow::AddMenuHandlers()
{
#define ACTION(item) VELTRANO_MENU_ACTION(SectionWindow, item)
    static const MenuAction<SectionWindow> actions[] = {ACTION(FilePrint), ACTION(EditCopy), ACTION(WindowData),
        ACTION(WindowModel), ACTION(FileSaveModel), ACTION(Unitsmetersm), ACTION(Unitskilometers),
        ACTION(WindowMagneticData), ACTION(unitsmks), ACTION(unitscgs)};
#undef ACTION
    bindActions(menuHandlers(), *this, actions);
}

void SectionWindow::Event_EnableMenuItems()
{
    const bool magnetics = isChecked(ViewMagnetics()) || isChecked(ViewRemanentMag());
    enable(EditCopy(), true);
    enable(FilePrint(), true);
    enable(WindowModel(), true);
    enable(WindowData(), isChecked(ViewGravity()));
    enable(WindowMagneticData(), magnetics);
    enable(FileSaveModel(), true);
    if (MenuItem* save = FileSaveModel(); save && save->text() != QStringLiteral("Save As..."))
        save->setText(QStringLiteral("Save As..."));
    // A polygon being drawn keeps its unit until it is finished.
    const bool drawing = mySectionCanvas_->AddingPoly != nullptr;
    enable(Unitskilometers(), !drawing);
    enable(Unitsmetersm(), !drawing);
    enable(Unitscgs(), magnetics);
    enable(Unitsmks(), magnetics);
}

bool SectionWindow::_WindowData_Action()
{
    if (ModelTable* m = myModelWindow)
        m->OpenDataWindow();
    return true;
}

bool SectionWindow::_WindowModel_Action()
{
    if (ModelTable* m = myModelWindow) {
        m->show();
        m->raise();
        m->activateWindow();
    }
    return true;
}

bool SectionWindow::_WindowMagneticData_Action()
{
    if (ModelTable* m = myModelWindow)
        m->OpenMagWindow();
    return true;
}

bool SectionWindow::_Unitsmetersm_Action()
{
    ModelTable* m = myModelWindow;
    return m ? m->changeToMeters() : true;
}

bool SectionWindow::_Unitskilometers_Action()
{
    ModelTable* m = myModelWindow;
    return m ? m->changeTokm() : true;
}

bool SectionWindow::_unitsmks_Action()
{
    if (ModelTable* m = myModelWindow)
        m->changeToSI();
    return true;
}

bool SectionWindow::_unitscgs_Action()
{
    if (ModelTable* m = myModelWindow)
        m->changeTocgs();
    return true;
}

} // namespace veltrano
