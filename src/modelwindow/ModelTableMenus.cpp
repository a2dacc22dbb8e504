// The model window's menu commands, its menu update and what it adjusts when it comes to the front.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/EditNumberField.h"
#include "platform/MenuItem.h"

#include <QEvent>
#include <QLabel>

namespace veltrano {

namespace {

void enable(MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

} // namespace

void ModelTable::AddMenuHandlers()
{
    MenuHandlers& h = menuHandlers();
    h.bind("Unitsmetersm", [this] { return _Unitsmetersm_Action(); });
    h.bind("Unitskilometers", [this] { return _Unitskilometers_Action(); });
    h.bind("FileSaveModel", [this] { return _FileSaveModel_Action(); });
    h.bind("FileOpenModel", [this] { return _FileOpenModel_Action(); });
    h.bind("FilePrint", [this] { return _FilePrint_Action(); });
    h.bind("EditCopyModel", [this] { return _EditCopyModel_Action(); });
    h.bind("WindowData", [this] { return _WindowData_Action(); });
    h.bind("WindowSection", [this] { return _WindowSection_Action(); });
    h.bind("ViewGravity", [this] { return _ViewGravity_Action(); });
    h.bind("Unitsgpcc", [this] { return _Unitsgpcc_Action(); });
    h.bind("Unitskgpm3", [this] { return _Unitskgpm3_Action(); });
    h.bind("WindowMagneticData", [this] { return _WindowMagneticData_Action(); });
    h.bind("ViewMagnetics", [this] { return _ViewMagnetics_Action(); });
    h.bind("ViewRemanentMag", [this] { return _ViewRemanentMag_Action(); });
    h.bind("Unitscgs", [this] { return _Unitscgs_Action(); });
    h.bind("Unitsmks", [this] { return _Unitsmks_Action(); });
}

// File > Open is always the application's: it classifies the file first.
bool ModelTable::_FileOpenModel_Action()
{
    return false;
}

void ModelTable::Event_EnableMenuItems()
{
    const bool gravity = checked("ViewGravity");
    const bool magnetics = checked("ViewMagnetics") || checked("ViewRemanentMag");
    enable(Unitsmetersm(), true);
    enable(Unitskilometers(), true);
    enable(Unitsgpcc(), gravity);
    enable(Unitskgpm3(), gravity);
    enable(Unitscgs(), magnetics);
    enable(Unitsmks(), magnetics);
    enable(FileOpenModel(), true);
    enable(FileSaveModel(), changed);
    // The section window, which shares the bar, gives this item another caption.
    if (MenuItem* save = FileSaveModel())
        save->setText(QStringLiteral("&Save Model..."));
    enable(FilePrint(), true);
    enable(EditCopyModel(), true);
    if (MenuItem* copy = EditCopyModel())
        copy->setText(QStringLiteral("Copy Model"));
    enable(WindowSection(), true);
    enable(WindowData(), gravity);
    enable(WindowMagneticData(), magnetics);
    enable(ViewGravity(), true);
    enable(ViewMagnetics(), true);
    enable(ViewRemanentMag(), true);
    enable(EditPreferences(), true);
}

void ModelTable::Event_Activate()
{
    const bool magnetics = checked("ViewMagnetics") || checked("ViewRemanentMag");
    if (magnetics && Utilities::useMagDecInc) {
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
}

void ModelTable::changeEvent(QEvent* event)
{
    BaseWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

} // namespace veltrano
