/*
 * Decides whether a failed station calculation is to be shown now, and words the message and the
 * name of the body to blame.
 */
#include "common/StationFailure.h"

#include "platform/Dialogs.h"

#include "model/PolygonThing.h"
#include "model/Station.h"

#include <QString>

namespace veltrano {

void reportStationFailure(const FailedCalculation& what, const QString& cause)
{
    if (!RecalculationPass::failureToReport(what))
        return;
    QString message = QString::fromUtf8(kStationFailureMessage);
    if (!cause.isEmpty())
        message += QStringLiteral(": %1 could not be computed at every station.").arg(cause);
    dialogs().message(nullptr, message);
}

QString bodyNamed(const BodyList& bodies, int32_t b)
{
    // Bodies count from 1, so the range is tested before the element is read, and the body before
    // its shape.
    if (b < 1 || b > bodies.ubound() || !bodies(b) || !bodies(b)->myShape)
        return {};
    const QString label = QString::fromStdString(bodies(b)->myShape->label);
    return label.isEmpty() ? QStringLiteral("body %1").arg(b) : QStringLiteral("body \"%1\"").arg(label);
}

} // namespace veltrano
