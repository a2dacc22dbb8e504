// Edits the stations compute: taken, or put back with one message where the stations cannot compute them.
#include "modelwindow/ModelTable.h"

#include "common/StationFailure.h"
#include "common/StationWork.h"
#include "document/KeptDocument.h"
#include "platform/Dialogs.h"
#include "platform/LongWork.h"

#include "model/Station.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace veltrano {

namespace {

// The message of an edit that was not made: what could not be computed, of which body.
QString notComputedMessage(const BodyList& bodies, int32_t i, const FailedCalculation& failed)
{
    QString of = bodyNamed(bodies, i >= 1 ? i : failed.body);
    if (of.isEmpty())
        of = QStringLiteral("the bodies");
    QString what = of;
    if (failed.anomaly == FailedCalculation::Anomaly::Gravity)
        what = QStringLiteral("the gravity anomaly of ") + of;
    else if (failed.anomaly == FailedCalculation::Anomaly::Magnetic)
        what = QStringLiteral("the magnetic anomaly of ") + of;
    return QStringLiteral("The change was not made: %1 could not be computed at every station.").arg(what);
}

// Runs `edit` in a pass that holds the stations' failures; its first failure, a calculation
// that failed out of `edit` counting as one. Any other failure of the edit is the caller's,
// and so is the user's Cancel (the operation puts the model back).
std::optional<FailedCalculation> heldFailures(const std::function<void()>& edit)
{
    RecalculationPass pass(RecalculationPass::Failures::Held);
    try {
        edit();
    } catch (const CalculationFailure&) {
        RecalculationPass::failureToReport();
    }
    return pass.heldFailure();
}

} // namespace

bool ModelTable::takeEdit(int32_t i, const std::function<void()>& change, const std::function<void(KeptDocument&)>& keep)
{
    // Kept in what the running operation keeps, else for this change alone.
    std::shared_ptr<KeptDocument> own;
    KeptDocument* kept = keptForCancel(doc_);
    if (!kept) {
        own = doc_.keepChange();
        kept = own.get();
    }
    if (i >= 1 && i <= doc_.bodies().ubound())
        kept->keepBody(i);
    else if (i >= 1)
        kept->keepBodyCount();
    else
        kept->keepModel();
    if (keep)
        keep(*kept);
    const std::optional<FailedCalculation> failed = heldFailures(change);
    if (!failed)
        return true;
    // Named before the edit is put back: a new body goes with it.
    const QString message = notComputedMessage(doc_.bodies(), i, *failed);
    // The model as it was, and the stations' values: as kept within an operation, else
    // computed anew (in a pass that holds what fails of them, as the change's did).
    heldFailures([kept] { kept->putBack(); });
    // Told once the views show the edit put back.
    doc_.afterEdit([window = QPointer<ModelTable>(this), message] { dialogs().message(window, message); });
    return false;
}

bool ModelTable::hasStationWindows(Stations which) const
{
    return (which != Stations::Magnetic && gravityWindow()) || (which != Stations::Gravity && magneticWindow());
}

void ModelTable::openStationData(StationWindows which, const QString& path)
{
    const bool magnetic = which == StationWindows::Magnetic;
    const auto link = [this, magnetic]() -> DataWindowLink* {
        return magnetic ? static_cast<DataWindowLink*>(magneticWindow()) : gravityWindow();
    };
    // Opening the window and reading into it are one user's operation: cancelled, the window
    // opened for the read goes again, and the frame it would leave is the one kept before.
    runStationWork(this, &doc_, [&] {
        if (!link()) {
            // Kept before the window opens: its start is part of the operation too.
            LongWork::onCancel([model = QPointer<ModelTable>(this), link, magnetic,
                                   kept = storedFrame(magnetic ? OtherWindow::Magnetic : OtherWindow::Gravity)] {
                if (!model)
                    return;
                if (DataWindowLink* opened = link(); opened && opened->window())
                    opened->window()->close();
                (magnetic ? model->magWinLimits : model->gravWinLimits) = kept;
            });
            magnetic ? OpenMagWindow() : OpenDataWindow();
        }
        if (link())
            link()->OpenData(path);
    });
}

} // namespace veltrano
