// Recalculation the model asks for: one body at every station, a deleted body, every body;
// the bodies' overhead marks; the extent of the stations.
#include "data/StationWindow.h"

#include "data/StationLines.h"
#include "data/StationPieces.h"

#include "modelwindow/ModelTable.h"
#include "platform/EditableList.h"
#include "platform/LongWork.h"

#include "model/PolygonThing.h"
#include "model/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace veltrano {

namespace {

// A loop within a user's operation runs in pieces: the first of this many stations (or of
// this many station-edge pairs a thread, about a tenth of a second of gravity stations and
// somewhat more of magnetic ones), the next ones sized to take about this long.
constexpr int32_t kFirstPiece = 1024;
constexpr int64_t kFirstPiecePairs = 4000000;
constexpr double kPieceSeconds = 0.2;
// The fewest stations the pool shares out to a thread (parallelFor's grain).
constexpr int32_t kPoolGrain = 256;
// The work of a share of a piece, on one thread, and the fewest stations of a share where
// the piece has enough (the values a share keeps for Cancel are packed one station from the
// next, the first few poorly).
constexpr double kShareSeconds = 0.004;
constexpr int32_t kLeastShare = 32;

} // namespace

int32_t firstStationPiece(int64_t pairs, unsigned threads)
{
    const int64_t least = std::max(threads, 1u);
    const int64_t piece = kFirstPiecePairs * least / std::max<int64_t>(pairs, 1);
    return static_cast<int32_t>(std::clamp<int64_t>(piece, least, std::max<int64_t>(kFirstPiece, least)));
}

int32_t nextStationPiece(int32_t piece, double seconds, unsigned threads)
{
    const double grow = seconds > 0 ? std::clamp(kPieceSeconds / seconds, 0.5, 4.0) : 4.0;
    return static_cast<int32_t>(std::clamp(piece * grow, static_cast<double>(std::max(threads, 1u)), 1e9));
}

int32_t stationShareGrain(int32_t piece, unsigned threads)
{
    const int64_t shares = 2 * int64_t{std::max(threads, 1u)};
    return static_cast<int32_t>(std::clamp<int64_t>(piece / shares, 1, kPoolGrain));
}

int32_t stationShare(int32_t piece, unsigned threads, double stationSeconds)
{
    const int32_t most = stationShareGrain(piece, threads);
    if (!(stationSeconds > 0))
        return most;
    const double least = std::min(kLeastShare, most);
    return static_cast<int32_t>(std::clamp(kShareSeconds / stationSeconds, least, static_cast<double>(most)));
}

void StationWindow::computeStations(const std::vector<int32_t>& stations,
    const std::function<void(int32_t k)>& recompute, bool concurrently, KeptStations* kept,
    std::vector<int32_t>* failures)
{
    RecalculationPass pass;
    const auto count = static_cast<int32_t>(stations.size());
    // Per station, the body whose anomaly failed (0: the total or no one body; -1: none).
    std::vector<int32_t> failed(stations.size(), -1);
    auto one = [&](int32_t i) {
        const auto r = static_cast<std::size_t>(i);
        try {
            recompute(stations[r]);
        } catch (const CalculationFailure& f) {
            failed[r] = f.body();
        } catch (...) {
            failed[r] = 0;
        }
    };
    if (LongWork::current() == 0) {
        if (concurrently)
            parallelFor(0, count, one, stationShareGrain(count, ThreadPool::shared().size()));
        else
            for (int32_t i = 0; i < count; ++i)
                one(i);
    } else {
        // Rows first..last - 1, one after the other, through what keeps their values.
        auto share = [&](int32_t first, int32_t last) {
            if (kept) {
                kept->recompute(stations.data() + first, last - first, [&](int32_t i) { one(first + i); });
            } else {
                for (int32_t i = first; i < last; ++i)
                    one(i);
            }
        };
        // In pieces of about a fifth of a second, the operation's step after each: the
        // progress dialog, the windows painted, Cancel. Each piece in short shares, which
        // every thread takes from until none is left.
        using Clock = std::chrono::steady_clock;
        const unsigned threads = concurrently ? ThreadPool::shared().size() : 1;
        int64_t pairs = 0;
        if (const BodyList* bodies = this->stations().modelBodies())
            for (const BodyRef& b : *bodies)
                if (b && b->myShape)
                    pairs += b->myShape->x_raw.ubound();
        int32_t piece = firstStationPiece(pairs, threads);
        double stationSeconds = 0;
        for (int32_t first = 0; first < count;) {
            const int32_t last = static_cast<int32_t>(std::min<int64_t>(count, int64_t{first} + piece));
            const Clock::time_point start = Clock::now();
            if (concurrently) {
                const int32_t size = stationShare(last - first, threads, stationSeconds);
                // The threads wait awake for the next piece, which follows once the step is taken.
                ThreadPool::shared().parallelShares(
                    0, (last - first + size - 1) / size,
                    [&](int32_t s) {
                        const int32_t from = first + s * size;
                        share(from, std::min(last, from + size));
                    },
                    last < count);
            } else {
                share(first, last);
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            stationSeconds = seconds * threads / (last - first);
            first = last;
            LongWork::step(first, count);
            piece = nextStationPiece(piece, seconds, threads);
        }
    }
    if (failures) {
        *failures = std::move(failed);
        return;
    }
    // The pass tells its first failure, naming the body to blame where there is one.
    const auto first = std::find_if(failed.begin(), failed.end(), [](int32_t body) { return body >= 0; });
    if (first == failed.end())
        return;
    reportFailureAt(*first);
}

void StationWindow::reportFailureAt(int32_t b)
{
    const QString named = myModelTable ? bodyNamed(myModelTable->document().stationBodies(), b) : QString();
    reportStationFailure({stations().anomaly(), b},
        named.isEmpty() ? QString() : anomalyWords(stations().anomaly()) + QStringLiteral(" of ") + named);
}

void StationWindow::runOverStations(const std::function<void(int32_t k)>& one, bool concurrently)
{
    // The list is read and written on this thread only; the stations may be
    // recomputed on several, each by one thread and alone.
    const std::vector<int32_t> stations = rowStations();
    computeStations(stations, one, concurrently, keepingStations());
}

DataLimits StationWindow::stationLimits() const
{
    DataLimits limits;
    bool any = false;
    for (int32_t k = 1; k <= stations().ubound(); ++k) {
        const double x = stations().x(k);
        const double z = stations().z(k);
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
