// The model window telling the gravity and magnetic windows what changed: one place, one order.
#include "modelwindow/ModelTable.h"

namespace veltrano {

namespace {

using W = ModelTable::StationWindows;

// Calls tell(window) for the open station windows of `which`, the gravity window
// first; each link is read when its turn comes, so a window the first one closed
// is not told. True when one was told.
template <typename Tell>
bool tellStationWindows(const ModelTable& m, W which, Tell tell)
{
    bool told = false;
    if (which != W::Magnetic && m.myDataWindow) {
        tell(*m.myDataWindow);
        told = true;
    }
    if (which != W::Gravity && m.myMagWindow) {
        tell(*m.myMagWindow);
        told = true;
    }
    return told;
}

} // namespace

bool ModelTable::hasStationWindows() const
{
    return myDataWindow || myMagWindow;
}

bool ModelTable::notifyBodyChanged(int32_t i, bool plot, StationWindows which)
{
    return tellStationWindows(*this, which, [i, plot](DataWindowLink& w) {
        if (plot)
            w.updateBody(i);
        else
            w.updateBodyNotPlot(i);
    });
}

void ModelTable::notifyBodyRemoved(int32_t i)
{
    tellStationWindows(*this, W::Both, [i](DataWindowLink& w) { w.removeBody(i); });
}

void ModelTable::notifyAllBodies(StationWindows which)
{
    tellStationWindows(*this, which, [](DataWindowLink& w) { w.updateAllBodies(); });
}

void ModelTable::notifyNewModel()
{
    // Telling each body to both windows in turn, and then every body, left the gravity
    // window's marks where it is open and the magnetic window's where it alone is: the
    // magnetic window marks first, then the gravity window's recomputation marks.
    if (myMagWindow)
        myMagWindow->markOverheads();
    notifyAllBodies();
}

void ModelTable::notifyDistanceUnits()
{
    tellStationWindows(*this, W::Both, [](DataWindowLink& w) { w.distanceUnitsChange(); });
}
void ModelTable::openStationData(StationWindows which, const QString& path)
{
    if (which == StationWindows::Magnetic) {
        if (!myMagWindow)
            OpenMagWindow();
        if (myMagWindow)
            myMagWindow->OpenData(path);
        return;
    }
    if (!myDataWindow)
        OpenDataWindow();
    if (myDataWindow)
        myDataWindow->OpenData(path);
}

} // namespace veltrano
