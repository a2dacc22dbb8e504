/*
 * Finds or makes the model window, gives it the program's settings, formats its numbers and keeps
 * its title and menu marks in step with the document. Settings have to be installed before a
 * window asks for them. A window already listed is adopted before the implicit instance is asked
 * for, and the first one made registers itself. The marks are worked out afresh from the
 * document's units, view and changed state, so they hold no state of their own.
 */
#include "modelwindow/ModelTable.h"

#include "common/Menus.h"
#include "common/Settings.h"
#include "common/WindowHelpers.h"
#include "platform/Dialogs.h"
#include "platform/MenuItem.h"
#include "platform/Quit.h"

#include "model/FormatSignificant.h"
#include "model/NumberText.h"

#include <QCloseEvent>

#include <utility>

namespace veltrano {

namespace {
Settings*& installedSettings()
{
    static Settings* settings = nullptr;
    return settings;
}
} // namespace

// Returns the pointer that was installed before, so a caller can put it back; neither object is
// deleted here.
Settings* ModelTable::installSettings(Settings* settings)
{
    return std::exchange(installedSettings(), settings);
}

Settings& ModelTable::sharedSettings()
{
    // qFatal ends the program, so the dereference below is not reached with a null pointer.
    if (!installedSettings())
        qFatal("A model window was made before the preferences were installed");
    return *installedSettings();
}

ModelTableNeighbours& neighbours()
{
    static ModelTableNeighbours parts;
    return parts;
}

bool isHelpViewer(const QWidget* window)
{
    // Compared by class name through Qt's meta-object, so the viewer's header is not needed here,
    // but the text must match its qualified name. Null gives false.
    return window && window->inherits("veltrano::UniHelpViewer");
}

ModelTable* Utilities::findModelWindow()
{
    WindowList& list = WindowList::instance();
    for (int i = 0; i < list.count(); ++i)
        if (auto* model = dynamic_cast<ModelTable*>(list.window(i)))
            return model;
    return nullptr;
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
    // Registered before Event_Open, so a call to instance() while the window opens finds this one.
    // A later window leaves the first registered.
    if (!ImplicitInstance<ModelTable>::existing())
        ImplicitInstance<ModelTable>::set(window);
    window->Event_Open();
    window->show();
    return window;
}

QString ModelTable::formattedString(double x) const
{
    return formattedString(x, settings_.significantDigits);
}

QString ModelTable::formattedString(double x, int32_t digits)
{
    // A value whose conversion to a display unit overflowed shows as the largest there is.
    return QString::fromStdString(formatSignificant(saturated(x), digits));
}

double ModelTable::formattedNumber(double x, int32_t digits)
{
    // Goes through the text, so the result is the number as displayed, not the stored one.
    return Val(formatSignificant(saturated(x), digits));
}

body* ModelTable::shownBody() const
{
    const int32_t i = showBody();
    if (i < 1)
        return nullptr;
    body* b = doc_.bodies()[i].get();
    // A body without a shape counts as none, so callers may use myShape unchecked. The document's
    // list keeps ownership of the body.
    return b && b->myShape ? b : nullptr;
}

void ModelTable::markSaved()
{
    doc_.markSaved();
}

void ModelTable::showSavedMark()
{
    if (!doc_.changed())
        Utilities::SetWindowModified(this, false);
    // A nudge marks the model at every key: the title is shown anew only the first time.
    else if (!isWindowModified())
        Utilities::SetWindowModified(this, true);
}

void ModelTable::editDone()
{
    showDueRows();
    showSavedMark();
}

void ModelTable::check(const char* name, bool on)
{
    checkItem(menuItem(name), on);
}

void ModelTable::unitsChanged()
{
    showUnitMarks();
    // Columns show converted values, so a new unit changes their contents as well as the menu
    // marks.
    showValueColumns();
}

void ModelTable::viewChanged()
{
    showViewMarks();
}

void ModelTable::showUnitMarks()
{
    const DisplayUnits& units = doc_.units();
    const bool km = units.distanceUnit == 1000;
    check("Unitsmetersm", !km);
    check("Unitskilometers", km);
    // Any density unit other than 1 is marked as kg/m^3, so exactly one of the pair is checked.
    const bool gPerCc = units.densityUnit == 1;
    check("Unitsgpcc", gPerCc);
    check("Unitskgpm3", !gPerCc);
    check("Unitscgs", units.cgs());
    check("Unitsmks", !units.cgs());
}

void ModelTable::showViewMarks()
{
    check("ViewGravity", doc_.view().useGravity);
    check("ViewMagnetics", doc_.view().useInduced);
    check("ViewRemanentMag", doc_.view().useRemanent);
}

} // namespace veltrano
