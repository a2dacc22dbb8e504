#include "modelwindow/ModelTable.h"

#include "modelwindow/FormattedString.h"

#include "app/Menus.h"
#include "app/Utilities.h"
#include "platform/Dialogs.h"
#include "platform/Quit.h"

#include <QCloseEvent>

namespace veltrano {

ModelTableNeighbours& neighbours()
{
    static ModelTableNeighbours parts;
    return parts;
}

bool isHelpViewer(const QWidget* window)
{
    return window && window->inherits("veltrano::UniHelpViewer");
}

ModelTable& ModelTable::instance()
{
    if (!ImplicitInstance<ModelTable>::existing())
        if (ModelTable* listed = WindowList::instance().frontMost<ModelTable>())
            ImplicitInstance<ModelTable>::set(listed);
    return ImplicitInstance<ModelTable>::get();
}

ModelTable* ModelTable::makeInstance()
{
    auto* window = new ModelTable;
    if (!ImplicitInstance<ModelTable>::existing())
        ImplicitInstance<ModelTable>::set(window);
    window->Event_Open();
    window->show();
    return window;
}

QString ModelTable::formattedString(double x)
{
    return QString::fromStdString(formatSignificant(x, Utilities::significantDigits));
}

body* ModelTable::shownBody() const
{
    if (showBody < 1 || showBody > bodies.ubound())
        return nullptr;
    body* b = bodies[showBody].get();
    return b && b->myShape ? b : nullptr;
}

void ModelTable::markChanged()
{
    changed = true;
    Utilities::SetWindowModified(this, true);
}

void ModelTable::check(const char* name, bool on)
{
    if (MenuItem* item = menuItem(name))
        item->setChecked(on);
}

void ModelTable::setMagView()
{
    check("ViewGravity", useGravity);
    check("ViewMagnetics", useInduced);
    check("ViewRemanentMag", useRemanent);
    bool gravity = menuItem("ViewGravity")->checked();
    bool magnetics = menuItem("ViewMagnetics")->checked() || menuItem("ViewRemanentMag")->checked();
    if (myMagWindow && myMagWindow->window())
        myMagWindow->window()->setVisible(magnetics);
    if (myDataWindow && myDataWindow->window())
        myDataWindow->window()->setVisible(gravity);
    if (mySectionWindow) {
        bool ok = mySectionWindow->loadModelData();
        mySectionWindow->updateSectionCanvas();
        if (!ok)
            dialogs().message(this, "Error updating model to section");
    }
}

void ModelTable::OpenDataWindow()
{
    if (myDataWindow) {
        if (myDataWindow->window())
            myDataWindow->window()->show();
        return;
    }
    myDataWindow = neighbours().newDataWindow ? neighbours().newDataWindow() : nullptr;
    if (myDataWindow && myDataWindow->window() && gravWinLimits(3) > 100)
        myDataWindow->window()->setGeometry(gravWinLimits(2), gravWinLimits(1), gravWinLimits(4), gravWinLimits(3));
    if (!myDataWindow || !myDataWindow->start(*this)) {
        dialogs().message(this, "Error in opening Gravity Data Window");
        myDataWindow = nullptr;
    }
}

void ModelTable::OpenMagWindow()
{
    if (myMagWindow) {
        if (myMagWindow->window())
            myMagWindow->window()->show();
        return;
    }
    myMagWindow = neighbours().newMagWindow ? neighbours().newMagWindow() : nullptr;
    if (myMagWindow && myMagWindow->window() && magWinLimits(3) > 100)
        myMagWindow->window()->setGeometry(magWinLimits(2), magWinLimits(1), magWinLimits(4), magWinLimits(3));
    if (!myMagWindow || !myMagWindow->start(*this))
        myMagWindow = nullptr;
}

void ModelTable::checkClosedWindows()
{
    if (isVisible())
        return;
    WindowList& list = WindowList::instance();
    int n = list.count();
    if (n < 2) {
        requestQuit();
    } else if (n == 2) {
        if (isHelpViewer(list.window(0)) || isHelpViewer(list.window(1)))
            close();
    }
}

bool ModelTable::changeToMeters()
{
    check("Unitsmetersm", true);
    check("Unitskilometers", false);
    distanceUnit = 1;
    return true;
}

bool ModelTable::changeTokm()
{
    check("Unitsmetersm", false);
    check("Unitskilometers", true);
    distanceUnit = 1000;
    return true;
}

void ModelTable::changeTogPercc()
{
    check("Unitsgpcc", true);
    check("Unitskgpm3", false);
    densityUnit = 1;
}

void ModelTable::changeTokgPerm3()
{
    check("Unitsgpcc", false);
    check("Unitskgpm3", true);
    densityUnit = 0.001;
}

void ModelTable::changeTocgs()
{
    check("Unitscgs", true);
    check("Unitsmks", false);
    susceptibilityUnit = 1;
}

void ModelTable::changeToSI()
{
    check("Unitscgs", false);
    check("Unitsmks", true);
    susceptibilityUnit = 0.07957747154594767;
}

} // namespace veltrano
