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

void StationWindow::runOverStations(const std::function<void(int32_t k)>& one, bool concurrently)
{
    // The list is read and written on this thread only; the stations may be
    // recomputed on several, each by one thread and alone.
    const std::vector<int32_t> stations = rowStations();
    computeStations(stations, one, concurrently, keepingStations());
}

void StationWindow::recalculateBodyAtStations(int32_t b, bool plot)
{
    if (!myModelTable)
        return;
    store().recalculateBody(b, *this);
    rewriteCalculated();
    if (plot)
        store().announce(StationChange::Observed);
    updateRMS();
}

void StationWindow::removeBodyFromStations(int32_t b)
{
    if (!myModelTable)
        return;
    store().removeBody(b, *this);
    rewriteCalculated();
    store().announce(StationChange::Everything);
    // The misfit follows the removal at once rather than at the next change.
    updateRMS();
}

void StationWindow::recalculateAllStations()
{
    if (!myModelTable)
        return;
    store().recalculateAll(*this);
    rewriteCalculated();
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
