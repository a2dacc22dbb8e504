#include "document/StationSet.h"

#include "document/ModelDocument.h"

#include "model/BlockSums.h"
#include "model/NilObject.h"

#include <algorithm>
#include <optional>

namespace veltrano {

namespace {

// Below this many station-edge pairs a body is recomputed on this thread alone:
// waking the pool's threads and waiting for them costs more than it saves. On a
// quiet machine one thread takes about 16 ns a pair and the pool about 0.35 ms
// more than its share of the work (10,000 pairs: 0.16 ms alone, 0.38 ms on the
// pool); they meet near 25,000 pairs (bench/NudgeBench.cpp, BM_NudgeParts 0 and 1).
constexpr int64_t kPoolPairs = 25000;

// A station's total is added up again after a body's change. About eight of its additions
// take as long as one station-edge pair.
int64_t totalAsPairs(int32_t bodies)
{
    return BlockSums<double>::additionsAfterAChange(bodies) / 8;
}

} // namespace

body* StationStore::modelBody(int32_t b) const
{
    const BodyList* bodies = modelBodies();
    return bodies && b >= 1 && b <= bodies->ubound() ? (*bodies)(b).get() : nullptr;
}

void StationStore::recalculateBody(int32_t b, StationLoop& loop, bool showObserved)
{
    bool concurrently = false;
    if (const body* moved = modelBody(b)) {
        const int64_t edges = moved->myShape ? moved->myShape->x_raw.ubound() : 0;
        concurrently = (edges + totalAsPairs(modelBodies()->ubound())) * ubound() >= kPoolPairs;
    }
    // The body's orientation is settled once, before the loop.
    std::optional<Announcing> told;
    if (showObserved)
        told.emplace(*this, StationChange::Observed);
    loop.runOverStations(bodyRecalculation(b), concurrently);
    markOverhead(b);
}

void StationStore::removeBody(int32_t b, StationLoop& loop)
{
    const Announcing told(*this, StationChange::Everything);
    loop.runOverStations(bodyRemoval(b), worthThePool(ubound()));
}

void StationStore::recalculateAll(StationLoop& loop)
{
    const Announcing told(*this, StationChange::Everything);
    loop.runOverStations(recomputation(), worthThePool(ubound()));
}

bool StationStore::anyNotComputed() const
{
    return std::any_of(notComputed_.begin(), notComputed_.end(), [](uint8_t m) { return m != 0; });
}

bool StationStore::place(int32_t k, double x, double z)
{
    if (!moveComputed(k, x, z))
        return false;
    announce(StationChange::Observed);
    announce(StationChange::Everything);
    setChanged(true);
    return true;
}

void StationStore::pasteCalculatedAll()
{
    for (int32_t k = 1; k <= ubound(); ++k)
        pasteCalculated(k);
    setChanged(true);
}

void StationStore::takeDCOffset(double offset)
{
    DCOffset_ = offset;
    announce(StationChange::Everything);
}

void StationStore::setShown(const Shown& shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    announce(StationChange::Everything);
}

void StationStore::setChanged(bool changed)
{
    changed_ = changed;
    if (document_)
        document_->stationsSavedStateChanged(kind());
}

void StationStore::announce(StationChange what) const
{
    if (document_)
        document_->stationsChanged(kind(), what);
}

// Told also when the loop fails or is cancelled part way: what it changed stands until put back.
StationStore::Announcing::~Announcing()
{
    try {
        set_.announce(what_);
    } catch (...) {
    }
}

void StationStore::markOverhead(int32_t b)
{
    if (document_ && modelBody(b))
        document_->markOverhead(b, kind());
}

void StationStore::markEveryOverhead()
{
    if (document_)
        document_->markEveryOverhead(kind());
}

bool StationStore::underBody(int32_t b) const
{
    const body* marked = modelBody(b);
    // The body's extents are taken once; a body without stations is not asked for them.
    return marked && ubound() >= 1 && anyUnder(marked->overheadTest());
}

bool StationStore::worthThePool(int64_t stations) const
{
    int64_t edges = 0;
    if (const BodyList* bodies = modelBodies())
        for (const BodyRef& b : *bodies)
            if (b && b->myShape)
                edges += b->myShape->x_raw.ubound();
    return edges * stations >= kPoolPairs;
}

BodyOrientation StationStore::settledBodies() const
{
    const BodyList* bodies = modelBodies();
    return bodies ? settleBodies(*bodies) : BodyOrientation::Settle;
}

void StationStore::settleBody(int32_t b) const
{
    body* settled = modelBody(b);
    if (!settled)
        return;
    try {
        settled->drawPolarity();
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
    return document_ ? &document_->stationBodies() : nullptr;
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

StationEdgeSums* StationStore::sharedWalkOf(int32_t b, body::Walk (*walk)(const body&))
{
    if (!share_.walk || share_.index != b)
        return nullptr;
    try {
        const body& taken = stationBody(stationBodies(this), b);
        const PolygonThing& shape = requireShape(taken.myShape);
        const body::Walk own = walk(taken);
        if (!share_.first)
            return share_.walk->prepareSecond(shape, own.start, own.direction, ubound()) ? share_.walk : nullptr;
        const body::Walk other = share_.otherWalk ? share_.otherWalk(taken) : own;
        if (other.direction != own.direction)
            return nullptr;
        return share_.walk->prepareFirst(shape, own.start, other.start, own.direction, ubound()) ? share_.walk : nullptr;
    } catch (...) {
        return nullptr;
    }
}

template class StationSet<Measurement>;
template class StationSet<MagMeasurement>;

} // namespace veltrano
