// INTERIM: the minimal ways a body enters the model and the vertex list is filled,
// for the model file reader until the full bodies and vertex lists replace this file.
#include "modelwindow/ModelTable.h"

#include "app/UnixButton.h"
#include "app/Utilities.h"
#include "platform/EditableList.h"
#include "platform/MenuItem.h"

#include "model/NumberText.h"

namespace veltrano {

// Adds a body to the model and shows it in the lists and in whichever companion windows are open.
// addBody leaves the list row and the model entry to addBodyBasic, then updates the section,
// gravity and magnetic windows and selects the new row. Bodies and vertices count from 1 and list
// rows from 0, so the third body stands in row 2.
bool ModelTable::addBody(const BodyRef& b)
{
    if (!addBodyBasic(b))
        return false;
    if (mySectionWindow)
        mySectionWindow->addBody(b);
    const int32_t m = bodies.ubound();
    if (myDataWindow)
        myDataWindow->updateBody(m);
    if (myMagWindow)
        myMagWindow->updateBody(m);
    ListBox1()->setListIndex(m - 1);
    showBodyVertices(m);
    if (mySectionWindow) {
        mySectionWindow->mySectionCanvas().clearSelection();
        mySectionWindow->mySectionCanvas().Refresh(true);
        if (myDataWindow || myMagWindow)
            mySectionWindow->loadModelData();
    }
    return true;
}

bool ModelTable::addBodyBasic(const BodyRef& b)
{
    EditableList& list = *ListBox1();
    const int c = list.ListCount();
    loading = true;
    // Without the menu item, or with it unchecked, remanence is shown times 1000: 0.002 reads as
    // 2.
    const bool cgs = Unitscgs() && Unitscgs()->checked();
    list.AddRow({QString::fromStdString(Str(c + 1)), QString::fromStdString(b->myShape->label),
        formattedString(b->density / densityUnit), formattedString(b->susceptibility / susceptibilityUnit),
        formattedString(cgs ? b->remanence : b->remanence * 1000), formattedString(b->remDec / Utilities::degToRad),
        formattedString(b->remInc / Utilities::degToRad)});
    DeleteBodyButton()->setEnabled(true);
    list.setListIndex(c);
    bodies.append(b);
    // Must follow the append: showBodyVertices empties the list for an index above
    // bodies.ubound().
    showBodyVertices(c + 1);
    markChanged();
    loading = false;
    return true;
}

void ModelTable::showBodyVertices(int32_t i)
{
    EditableList& list = *GeometryListBox();
    if (i < 1 || i > bodies.ubound() || !bodies[i] || !bodies[i]->myShape) {
        list.DeleteAllRows();
        return;
    }
    body& b = *bodies[i];
    const PolygonThing& p = *b.myShape;
    const int32_t n = p.x_raw.ubound();
    // Existing rows are reused: 5 rows for 3 vertices lose rows 4 and 3, and the loop below
    // overwrites the rest.
    while (list.ListCount() < n)
        list.AddRow({QStringLiteral(" ")});
    while (list.ListCount() > n)
        list.RemoveRow(list.ListCount() - 1);
    for (int32_t r = 0; r < n; ++r) {
        list.setCell(r, 0, formattedString(p.x_raw[r + 1]));
        // Stored heights become depths: -250 shows as 250.
        list.setCell(r, 1, formattedString(-p.y_raw[r + 1]));
        list.setCell(r, 2, formattedString(b.dip(r + 1)));
    }
    showBody = i;
}

} // namespace veltrano
