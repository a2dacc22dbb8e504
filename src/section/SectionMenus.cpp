// The section window's menu commands and its menu update.
#include "section/SectionWindow.h"

#include "canvas/SectionCanvas.h"
#include "modelwindow/ModelTable.h"
#include "platform/MenuItem.h"

namespace veltrano {

// Connects the section window's menu commands to their handlers and keeps the items' enabled state
// in line with the model's view and the canvas. The window and unit commands are passed to the
// linked ModelTable and simply return true when there is none. Print, copy and save are bound here
// too, but work on the window's own canvases.
void SectionWindow::AddMenuHandlers()
{
#define ACTION(item) VELTRANO_MENU_ACTION(SectionWindow, item)
    // Static, so the table is built once and shared by every section window; bindActions ties it
    // to this one.
    static const MenuAction<SectionWindow> actions[] = {ACTION(FilePrint), ACTION(EditCopy), ACTION(WindowData),
        ACTION(WindowModel), ACTION(FileSaveModel), ACTION(Unitsmetersm), ACTION(Unitskilometers),
        ACTION(WindowMagneticData), ACTION(unitsmks), ACTION(unitscgs)};
#undef ACTION
    bindActions(menuHandlers(), *this, actions);
}

void SectionWindow::Event_EnableMenuItems()
{
    // The model's View marks, which the bar's marks show.
    const ViewMarks view = myModelWindow ? myModelWindow->document().view() : ViewMarks{};
    // Either kind of magnetization is enough to enable the magnetic data window and both
    // susceptibility units. Without a model the default marks decide.
    const bool magnetics = view.useInduced || view.useRemanent;
    enableItem(EditCopy(), true);
    enableItem(FilePrint(), true);
    enableItem(WindowModel(), true);
    enableItem(WindowData(), view.useGravity);
    enableItem(WindowMagneticData(), magnetics);
    enableItem(FileSaveModel(), true);
    if (MenuItem* save = FileSaveModel(); save && save->text() != QStringLiteral("Save As..."))
        save->setText(QStringLiteral("Save As..."));
    // A polygon being drawn keeps its unit until it is finished.
    const bool drawing = mySectionCanvas_->AddingPoly != nullptr;
    enableItem(Unitskilometers(), !drawing);
    enableItem(Unitsmetersm(), !drawing);
    enableItem(Unitscgs(), magnetics);
    enableItem(Unitsmks(), magnetics);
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
    // The model's own answer is passed on, so a unit change can report failure here; the
    // susceptibility commands below return true regardless.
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
