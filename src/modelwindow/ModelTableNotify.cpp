// The model window telling the gravity and magnetic windows what changed: one place, one order.
#include "modelwindow/ModelTable.h"

#include "platform/Dialogs.h"
#include "platform/LongWork.h"

#include "model/Station.h"

#include <optional>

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
    if (which != W::Magnetic && m.gravityWindow()) {
        tell(*m.gravityWindow());
        told = true;
    }
    if (which != W::Gravity && m.magneticWindow()) {
        tell(*m.magneticWindow());
        told = true;
    }
    return told;
}

// The message of an edit that was not made: what could not be computed, of which body.
QString notComputedMessage(const BodyList& bodies, int32_t i, const FailedCalculation& failed)
{
    const int32_t b = i >= 1 ? i : failed.body;
    QString of = QStringLiteral("the bodies");
    if (b >= 1 && b <= bodies.ubound() && bodies(b) && bodies(b)->myShape) {
        const QString label = QString::fromStdString(bodies(b)->myShape->label);
        of = label.isEmpty() ? QStringLiteral("body %1").arg(b) : QStringLiteral("body \"%1\"").arg(label);
    }
    QString what = of;
    if (failed.anomaly == FailedCalculation::Anomaly::Gravity)
        what = QStringLiteral("the gravity anomaly of ") + of;
    else if (failed.anomaly == FailedCalculation::Anomaly::Magnetic)
        what = QStringLiteral("the magnetic anomaly of ") + of;
    return QStringLiteral("The change was not made: %1 could not be computed at every station.").arg(what);
}

// Runs `tell` in a pass that holds the stations' failures; its first failure, a failure that
// escaped `tell` counting as one.
std::optional<FailedCalculation> heldFailures(const std::function<void()>& tell)
{
    RecalculationPass pass(RecalculationPass::Failures::Held);
    try {
        tell();
    } catch (const WorkCancelled&) {
        throw; // the user's Cancel: the operation puts the model back
    } catch (...) {
        RecalculationPass::failureToReport();
    }
    return pass.heldFailure();
}

} // namespace

bool ModelTable::takeEdit(int32_t i, const std::function<void()>& tell, const std::function<void()>& undo)
{
    const std::optional<FailedCalculation> failed = heldFailures(tell);
    if (!failed)
        return true;
    undo();
    // The values before the edit, as they were computed before it.
    heldFailures(tell);
    dialogs().message(this, notComputedMessage(doc_.bodies(), i, *failed));
    return false;
}

bool ModelTable::hasStationWindows() const
{
    return gravityWindow() || magneticWindow();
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
    if (magneticWindow())
        magneticWindow()->markOverheads();
    notifyAllBodies();
}

void ModelTable::notifyDistanceUnits()
{
    tellStationWindows(*this, W::Both, [](DataWindowLink& w) { w.distanceUnitsChange(); });
}
void ModelTable::openStationData(StationWindows which, const QString& path)
{
    if (which == StationWindows::Magnetic) {
        if (!magneticWindow())
            OpenMagWindow();
        if (magneticWindow())
            magneticWindow()->OpenData(path);
        return;
    }
    if (!gravityWindow())
        OpenDataWindow();
    if (gravityWindow())
        gravityWindow()->OpenData(path);
}

} // namespace veltrano
