// Recalculation the model asks for: one body at every station, a deleted body, every body;
// the bodies' overhead marks; the extent of the stations.
#include "data/StationWindow.h"

#include "data/StationPieces.h"

#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"

#include "model/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace veltrano {

namespace {

// Below this many station-edge pairs a body is recomputed on this thread alone:
// waking the pool's threads and waiting for them costs more than it saves. On a
// quiet machine one thread takes about 16 ns a pair and the pool about 0.35 ms
// more than its share of the work (10,000 pairs: 0.16 ms alone, 0.38 ms on the
// pool); they meet near 25,000 pairs (bench/NudgeBench.cpp, BM_NudgeParts 0 and 1).
constexpr int64_t kPoolPairs = 25000;

// A loop within a user's operation runs in pieces: the first of this many stations, the
// next ones sized to take about this long.
constexpr int32_t kFirstPiece = 1024;
constexpr double kPieceSeconds = 0.2;
// The fewest stations the pool shares out to a thread (parallelFor's grain).
constexpr int32_t kPoolGrain = 256;

} // namespace

int32_t nextStationPiece(int32_t piece, double seconds)
{
    const double grow = seconds > 0 ? std::clamp(kPieceSeconds / seconds, 0.5, 4.0) : 4.0;
    return static_cast<int32_t>(std::clamp(piece * grow, double{kFirstPiece} / 4, 1e9));
}

int32_t stationShareGrain(int32_t piece, unsigned threads)
{
    const int64_t shares = 2 * int64_t{std::max(threads, 1u)};
    return static_cast<int32_t>(std::clamp<int64_t>(piece / shares, 1, kPoolGrain));
}

void StationWindow::computeStations(const std::vector<int32_t>& stations,
    const std::function<void(int32_t k)>& recompute, bool concurrently, const std::function<void(int32_t k)>& keep)
{
    RecalculationPass pass;
    const auto count = static_cast<int32_t>(stations.size());
    // Per station, the body whose anomaly failed (0: the total or no one body; -1: none).
    std::vector<int32_t> failed(stations.size(), -1);
    auto one = [&](int32_t i) {
        const auto r = static_cast<std::size_t>(i);
        if (keep)
            keep(stations[r]);
        try {
            recompute(stations[r]);
        } catch (const CalculationFailure& f) {
            failed[r] = f.body();
        } catch (...) {
            failed[r] = 0;
        }
    };
    auto some = [&](int32_t first, int32_t last) {
        if (concurrently) {
            parallelFor(first, last, one, stationShareGrain(last - first, ThreadPool::shared().size()));
        } else {
            for (int32_t i = first; i < last; ++i)
                one(i);
        }
    };
    if (LongWork::current() == 0) {
        some(0, count);
    } else {
        // In pieces of about a fifth of a second, the operation's step after each: the
        // progress dialog, the windows painted, Cancel.
        using Clock = std::chrono::steady_clock;
        int32_t piece = kFirstPiece;
        for (int32_t first = 0; first < count;) {
            const int32_t last = static_cast<int32_t>(std::min<int64_t>(count, int64_t{first} + piece));
            const Clock::time_point start = Clock::now();
            some(first, last);
            first = last;
            LongWork::step(first, count);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            piece = nextStationPiece(piece, seconds);
        }
    }
    for (const int32_t body : failed)
        if (body >= 0)
            reportStationFailure({store().anomaly(), body});
}

void StationWindow::recomputeRows(const std::function<void(int32_t k)>& recompute, bool concurrently)
{
    // The list is read and written on this thread only; the stations may be
    // recomputed on several, each by one thread and alone.
    const std::vector<int32_t> stations = rowStations();
    computeStations(stations, recompute, concurrently, keepingStations());
    rewriteCalculated();
}

bool StationWindow::worthThePool(int64_t stations) const
{
    int64_t edges = 0;
    if (const BodyList* bodies = modelBodies())
        for (const BodyRef& b : *bodies)
            if (b && b->myShape)
                edges += b->myShape->x_raw.ubound();
    return edges * stations >= kPoolPairs;
}

void StationWindow::recalculateBodyAtStations(int32_t b, bool plot)
{
    if (!myModelTable)
        return;
    const BodyList& bodies = myModelTable->document().bodies();
    bool concurrently = false;
    if (b >= 1 && b <= bodies.ubound() && bodies(b)) {
        const body& moved = *bodies(b);
        const int64_t edges = moved.myShape ? moved.myShape->x_raw.ubound() : 0;
        concurrently = edges * DataListBox()->ListCount() >= kPoolPairs;
    }
    // The set settles the body's orientation once, before the loop.
    recomputeRows(store().bodyRecalculation(b), concurrently);
    markOverhead(b);
    if (plot && section())
        reloadObservations();
    updateRMS();
}

void StationWindow::markOverhead(int32_t b)
{
    const BodyList& bodies = myModelTable->document().bodies();
    if (b < 1 || b > bodies.ubound() || !bodies(b))
        return;
    // The body's extents are taken once; a body without stations is not asked for them.
    // The model window shows the mark as its document tells it.
    myModelTable->document().setOverhead(b, store().ubound() >= 1 && store().anyUnder(bodies(b)->overheadTest()));
}

void StationWindow::markEveryOverhead()
{
    if (myModelTable)
        for (int32_t b = 1; b <= myModelTable->document().bodies().ubound(); ++b)
            markOverhead(b);
}

void StationWindow::removeBodyFromStations(int32_t b)
{
    if (!myModelTable)
        return;
    recomputeRows(store().bodyRemoval(b), worthThePool(DataListBox()->ListCount()));
    if (section())
        section()->loadModelData();
    // The misfit follows the removal at once rather than at the next change.
    updateRMS();
}

void StationWindow::recalculateAllStations()
{
    if (myModelTable)
        recomputeRows(store().recomputation(), worthThePool(DataListBox()->ListCount()));
}

DataLimits StationWindow::stationLimits() const
{
    DataLimits limits;
    bool any = false;
    for (int32_t k = 1; k <= store().ubound(); ++k) {
        const double x = store().x(k);
        const double z = store().z(k);
        if (isMissingValue(x) || isMissingValue(z))
            continue;
        if (!any) {
            limits = DataLimits{z, z, x, x};
            any = true;
            continue;
        }
        limits.top = std::min(limits.top, z);
        limits.bottom = std::max(limits.bottom, z);
        limits.left = std::min(limits.left, x);
        limits.right = std::max(limits.right, x);
    }
    return limits;
}

} // namespace veltrano
