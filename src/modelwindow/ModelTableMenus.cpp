// The model window's menu commands, its menu update and what it adjusts when it comes to the front.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/EditNumberField.h"
#include "platform/MenuItem.h"

#include <QEvent>
#include <QLabel>

namespace veltrano {

// Gives the menu bar's commands this window's handlers. A new command needs an entry in the table
// as well as its action method. EditPreferences, which Event_EnableMenuItems enables, has no entry
// here.
void ModelTable::AddMenuHandlers()
{
#define ACTION(item) VELTRANO_MENU_ACTION(ModelTable, item)
    static const MenuAction<ModelTable> actions[] = {ACTION(Unitsmetersm), ACTION(Unitskilometers),
        ACTION(FileSaveModel), ACTION(FileOpenModel), ACTION(FilePrint), ACTION(EditCopyModel), ACTION(WindowData),
        ACTION(WindowSection), ACTION(ViewGravity), ACTION(Unitsgpcc), ACTION(Unitskgpm3),
        ACTION(WindowMagneticData), ACTION(ViewMagnetics), ACTION(ViewRemanentMag), ACTION(Unitscgs),
        ACTION(Unitsmks)};
#undef ACTION
    bindActions(menuHandlers(), *this, actions);
}

// File > Open is always the application's: it classifies the file first.
bool ModelTable::_FileOpenModel_Action()
{
    return false;
}

// Works out each item from the document's present state, so nothing is remembered between calls.
// Either kind of magnetisation is enough for the magnetic items: with gravity off and just
// useRemanent on, both density units and the gravity data window are disabled, while cgs, SI and
// the magnetic window stay available.
void ModelTable::Event_EnableMenuItems()
{
    const bool gravity = doc_.view().useGravity;
    const bool magnetics = doc_.view().useInduced || doc_.view().useRemanent;
    enableItem(Unitsmetersm(), true);
    enableItem(Unitskilometers(), true);
    enableItem(Unitsgpcc(), gravity);
    enableItem(Unitskgpm3(), gravity);
    enableItem(Unitscgs(), magnetics);
    enableItem(Unitsmks(), magnetics);
    enableItem(FileOpenModel(), true);
    enableItem(FileSaveModel(), doc_.changed());
    // The section window, which shares the bar, gives this item another caption.
    if (MenuItem* save = FileSaveModel())
        save->setText(QStringLiteral("&Save Model..."));
    enableItem(FilePrint(), true);
    enableItem(EditCopyModel(), true);
    if (MenuItem* copy = EditCopyModel())
        copy->setText(QStringLiteral("Copy Model"));
    enableItem(WindowSection(), true);
    enableItem(WindowData(), gravity);
    enableItem(WindowMagneticData(), magnetics);
    enableItem(ViewGravity(), true);
    enableItem(ViewMagnetics(), true);
    enableItem(ViewRemanentMag(), true);
    enableItem(EditPreferences(), true);
}

// Fits the field entries to the way the field is given. With useMagDecInc set, the latitude label
// reads as an inclination and the declination is shown; otherwise the declination is hidden. With
// no magnetic mark on, the latitude label keeps the text it had.
void ModelTable::Event_Activate()
{
    const bool magnetics = doc_.view().useInduced || doc_.view().useRemanent;
    if (magnetics && document().field().useMagDecInc) {
        LatitudeText()->setText(QStringLiteral("Inclination:"));
        DeclinationText()->show();
        EditDeclination()->show();
    } else if (magnetics) {
        LatitudeText()->setText(QStringLiteral("Latitude:"));
        DeclinationText()->hide();
        EditDeclination()->hide();
    } else {
        DeclinationText()->hide();
        EditDeclination()->hide();
    }
    keepFieldLabelsWhole();
}

void ModelTable::changeEvent(QEvent* event)
{
    BaseWindow::changeEvent(event);
    // ActivationChange also arrives when the window stops being the active one; isActiveWindow()
    // leaves that case out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

} // namespace veltrano
