#include "document/StationSet.h"

#include "document/ModelDocument.h"

#include "model/NilObject.h"

namespace veltrano {

BodyOrientation StationStore::settledBodies() const
{
    const BodyList* bodies = modelBodies();
    return bodies ? settleBodies(*bodies) : BodyOrientation::Settle;
}

void StationStore::settleBody(int32_t b) const
{
    const BodyList* bodies = modelBodies();
    if (!bodies || b < 1 || b > bodies->ubound() || !(*bodies)(b))
        return;
    try {
        (*bodies)(b)->drawPolarity();
    } catch (...) {
        // The stations report it.
    }
}

MagneticSettings StationStore::magneticSettings() const
{
    return document_ ? document_->magneticSettings() : MagneticSettings{};
}

const BodyList* StationStore::modelBodies() const
{
    return document_ ? &document_->bodies() : nullptr;
}

void StationStore::keepEdgeTerms(bool keep)
{
    keepingEdges_ = keep;
    if (!keep)
        keptEdges_.clear();
}

void StationStore::clearKept()
{
    keptEdges_.clear();
}

bool StationStore::keepEdgesOf(int32_t b, body::Walk (*walk)(const body&), KeptEdges::Sums sums)
{
    try {
        const body& moved = stationBody(stationBodies(this), b);
        const body::Walk w = walk(moved);
        return keptEdges_.prepare(requireShape(moved.myShape), w.start, w.direction, ubound(), sums);
    } catch (...) {
        keptEdges_.clear();
        return false;
    }
}

template class StationSet<Measurement>;
template class StationSet<MagMeasurement>;

} // namespace veltrano
