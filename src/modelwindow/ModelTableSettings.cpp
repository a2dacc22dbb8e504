// The model window's field entries, Units and View commands, and its links to the section and data windows.
#include "modelwindow/ModelTable.h"

#include <QWidget>

namespace veltrano {

// The field entries are stored by the field-parameter handlers; until then an
// entry changes nothing.
void ModelTable::EditLatitude_LostFocus() {}
void ModelTable::EditFieldInten_LostFocus() {}
void ModelTable::EditAzimuth_LostFocus() {}
void ModelTable::EditDeclination_LostFocus() {}

bool ModelTable::_Unitsmetersm_Action() { return changeToMeters(); }
bool ModelTable::_Unitskilometers_Action() { return changeTokm(); }

bool ModelTable::_Unitsgpcc_Action()
{
    changeTogPercc();
    return true;
}

bool ModelTable::_Unitskgpm3_Action()
{
    changeTokgPerm3();
    return true;
}

bool ModelTable::_Unitscgs_Action()
{
    changeTocgs();
    return true;
}

bool ModelTable::_Unitsmks_Action()
{
    changeToSI();
    return true;
}

// The View commands are the application's for now.
bool ModelTable::_ViewGravity_Action() { return false; }
bool ModelTable::_ViewMagnetics_Action() { return false; }
bool ModelTable::_ViewRemanentMag_Action() { return false; }

bool ModelTable::_WindowData_Action()
{
    OpenDataWindow();
    return true;
}

bool ModelTable::_WindowMagneticData_Action()
{
    OpenMagWindow();
    return true;
}

bool ModelTable::_WindowSection_Action()
{
    return OpenSectionWindow() != nullptr;
}

SectionWindowLink* ModelTable::OpenSectionWindow()
{
    // No section window can be made yet: an open one is only shown.
    if (mySectionWindow && mySectionWindow->window())
        mySectionWindow->window()->show();
    return mySectionWindow;
}

void ModelTable::includeAllData()
{
    if (mySectionWindow)
        mySectionWindow->updateBounds();
}

void ModelTable::updatePhones()
{
    if (!mySectionWindow)
        return;
    mySectionWindow->updateBounds();
    mySectionWindow->updateSectionCanvas();
}

} // namespace veltrano
