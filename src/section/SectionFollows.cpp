// The section following its model's document: the facts it hears while an edit runs, and what
// it shows of them once the edit is done (the bounds, the polygons, the profiles and the marks).
#include "section/SectionWindow.h"

#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"

#include <utility>

namespace veltrano {

bool SectionWindow::showModel()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return false;
    // Shown in the model's units, with nothing due: the window listens once it is linked.
    shownUnits_ = m->document().units();
    due_ = Due{};
    if (!loadModelData())
        return false;
    updateBounds();
    updateSectionCanvas();
    return true;
}

void SectionWindow::bodyAdded(int32_t i)
{
    // A polygon drawn here is on the canvas already; a body added elsewhere drops the selection.
    const CrossSectionCanvas& canvas = *mySectionCanvas_;
    const BodyList* bodies = myModelWindow ? &myModelWindow->document().bodies() : nullptr;
    const bool listed = bodies && i <= canvas.myPolygons.ubound() && (*bodies)(i)
        && canvas.myPolygons(i) == (*bodies)(i)->myShape;
    if (!listed && !editingHere_)
        mySectionCanvas_->clearSelection();
    due_.polygons = true;
}

void SectionWindow::bodyRemoved(int32_t)
{
    due_.polygons = true;
}

void SectionWindow::bodyChanged(int32_t)
{
    // A polygon moved here is drawn by the canvas as it moves.
    if (!editingHere_)
        due_.canvas = true;
}

void SectionWindow::modelReplaced()
{
    // A model read, or an operation put back: the polygons follow the bodies, and the section is
    // shown anew (letting its selection go unless it is in front) whether or not the stations
    // changed. The edges are not the bodies': a change of them is told by itself.
    due_.polygons = true;
    due_.profiles = true;
}

void SectionWindow::boundsChanged()
{
    due_.bounds = true;
}

void SectionWindow::unitsChanged()
{
    due_.units = true;
}

void SectionWindow::viewChanged()
{
    // The station marks on the section follow the View marks (a reload writes them and draws the
    // section anew where they changed); the polygons do not.
    due_.profiles = true;
}

void SectionWindow::stationsChanged(Stations kind, StationChange what)
{
    if (what == StationChange::Everything)
        due_.profiles = true;
    else if (what == StationChange::Calculated)
        // A body computed anew at the stations of a window the section shows.
        due_.profiles = due_.profiles || (myModelWindow && myModelWindow->hasStationWindows(kind));
    else if (kind == Stations::Gravity)
        due_.gravityObserved = true;
    else
        due_.magneticObserved = true;
}

bool SectionWindow::polygonsInStep() const
{
    const ModelTable* m = myModelWindow;
    if (!m)
        return true;
    const BodyList& bodies = m->document().bodies();
    const CrossSectionCanvas& canvas = *mySectionCanvas_;
    if (canvas.myPolygons.ubound() != bodies.ubound())
        return false;
    for (int32_t i = 1; i <= bodies.ubound(); ++i)
        if (!bodies(i) || canvas.myPolygons(i) != bodies(i)->myShape)
            return false;
    return true;
}

void SectionWindow::dropStaleSelection()
{
    const CrossSectionCanvas& canvas = *mySectionCanvas_;
    const std::shared_ptr<PolygonThing>& p = canvas.EditPolygon;
    if (!p)
        return;
    const int32_t n = std::min(p->x.ubound(), p->y.ubound());
    bool onVertices = canvas.EditHandles.ubound() == n;
    for (int32_t k = 1; onVertices && k <= n; ++k) {
        const std::shared_ptr<EditHandle>& h = canvas.EditHandles(k);
        onVertices = h && h->x == p->x(k) && h->y == p->y(k);
    }
    if (!onVertices)
        mySectionCanvas_->clearSelection();
}

void SectionWindow::editDone()
{
    // Told as an edit ends, also while a failure leaves it: nothing may escape.
    try {
        showDue();
    } catch (...) {
        due_ = Due{};
        dialogs().message(myModelWindow, QStringLiteral("Error updating model to section"));
    }
}

void SectionWindow::showDue()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    if (std::exchange(due_.units, false))
        showUnits();
    if (std::exchange(due_.bounds, false))
        updateBounds();
    const bool rebuild = std::exchange(due_.polygons, false) && !polygonsInStep();
    const bool redraw = std::exchange(due_.canvas, false);
    if (redraw && !rebuild) {
        // A polygon takes its new colour, label or vertices into its figure.
        for (const auto& polygon : mySectionCanvas_->myPolygons)
            if (polygon)
                polygon->refitFromRaw();
    }
    if (rebuild || redraw)
        dropStaleSelection();
    const ModelDocument& doc = m->document();
    if (std::exchange(due_.gravityObserved, false) && doc.gravityStations()->shown().window)
        loadObservationsGravity();
    if (std::exchange(due_.magneticObserved, false) && doc.magneticStations()->shown().window)
        loadObservationsMagnetic();
    // The change stands whether or not the profiles could be reloaded; a failure is told once.
    if (std::exchange(due_.profiles, false) && !loadModelData())
        dialogs().message(m, QStringLiteral("Error updating model to section"));
    if (rebuild)
        updateSectionCanvas();
    else if (redraw)
        mySectionCanvas_->Refresh(true);
}

void SectionWindow::showUnits()
{
    ModelTable& m = *myModelWindow;
    const DisplayUnits& units = m.document().units();
    const DisplayUnits shown = std::exchange(shownUnits_, units);
    if (units.distanceUnit != shown.distanceUnit) {
        due_.profiles = false;
        due_.bounds = false;
        updateBounds();
        if (loadModelData())
            updateSectionCanvas();
        else
            dialogs().message(&m, QStringLiteral("Error updating model to section"));
        if (m.document().gravityStations()->shown().window)
            loadObservationsGravity();
        if (m.document().magneticStations()->shown().window)
            loadObservationsMagnetic();
        due_.gravityObserved = false;
        due_.magneticObserved = false;
    } else if (units.susceptibilityUnit != shown.susceptibilityUnit) {
        // The magnetic pane's labels come out in the new unit; a failed reload is not
        // reported here.
        due_.profiles = false;
        loadModelData();
        updateSectionCanvas();
    }
}

} // namespace veltrano
