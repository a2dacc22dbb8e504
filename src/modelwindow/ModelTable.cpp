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

bool ModelTable::checked(const char* name) const
{
    const MenuItem* item = menuItem(name);
    return item && item->checked();
}

} // namespace veltrano
