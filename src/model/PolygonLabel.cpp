// Where a polygon's label goes: a pixel inside it, found with bounded work.
#include "model/PolygonThing.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace veltrano {

namespace {

// Each probe of the search tests every edge. The probes stop after this many
// edge tests in all (but never before kMinLabelProbes probes, and never after
// kMaxLabelProbes), so a polygon of many vertices on an extreme zoom is
// placed in milliseconds; the scan lines that follow are bounded alike.
constexpr int64_t kLabelSearchWork = int64_t{1} << 21;
constexpr int32_t kMinLabelProbes = 16;
constexpr int32_t kMaxLabelProbes = 100000;
constexpr int32_t kMinScanLines = 4;
constexpr int32_t kMaxScanLines = 4096;

int32_t boundedCount(int32_t n, int32_t least, int32_t most)
{
    return static_cast<int32_t>(std::clamp<int64_t>(kLabelSearchWork / std::max(n, 1), least, most));
}

// The pixel line `at` across the fixed axis (a column when fixed holds the
// x and along the y, a row the other way round): where the edges that span
// it meet it, with the same half-open spans and the same arithmetic as the
// crossing test, then the middle pixel of the longest run between an odd
// and an even meeting, which is where the crossing count says inside.
std::optional<int32_t> middleOfLongestRun(const OneBased<int32_t>& fixed, const OneBased<int32_t>& along, int32_t n,
                                          int32_t at, std::vector<double>& meets)
{
    meets.clear();
    const double p = at;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t j = (i < n) ? i + 1 : 1;
        const double fi = fixed[i], fj = fixed[j], ai = along[i], aj = along[j];
        if ((fi <= p && p < fj) || (fj <= p && p < fi))
            meets.push_back(ai + (aj - ai) * (p - fi) / (fj - fi));
    }
    std::sort(meets.begin(), meets.end());
    std::optional<int32_t> best;
    double bestLength = -1;
    for (std::size_t k = 0; k + 1 < meets.size(); k += 2) {
        const double first = std::ceil(meets[k]);
        const double last = std::ceil(meets[k + 1]) - 1;
        if (first <= last && last - first > bestLength) {
            bestLength = last - first;
            best = toInt32(std::floor((first + last) / 2));
        }
    }
    return best;
}

// Columns and rows through the centroid, through the box centre, then at
// halves, quarters, eighths ... of the box, until one gives a pixel that the
// crossing test takes, every pixel line has been seen or the work is spent.
std::optional<std::pair<int32_t, int32_t>> scanForInside(const PolygonThing& p, int32_t n, int32_t cx, int32_t cy,
                                                         int32_t bx, int32_t by, int32_t minX, int32_t minY,
                                                         double w, double h)
{
    std::vector<double> meets;
    const int32_t lines = boundedCount(n, kMinScanLines, kMaxScanLines);
    int32_t scanned = 0;
    auto tryColumn = [&](int32_t px) -> std::optional<std::pair<int32_t, int32_t>> {
        ++scanned;
        const std::optional<int32_t> py = middleOfLongestRun(p.x, p.y, n, px, meets);
        if (py && p.pointInside(px, *py))
            return std::pair{px, *py};
        return std::nullopt;
    };
    auto tryRow = [&](int32_t py) -> std::optional<std::pair<int32_t, int32_t>> {
        ++scanned;
        const std::optional<int32_t> px = middleOfLongestRun(p.y, p.x, n, py, meets);
        if (px && p.pointInside(*px, py))
            return std::pair{*px, py};
        return std::nullopt;
    };
    for (auto found : {tryColumn(cx), tryRow(cy), tryColumn(bx), tryRow(by)})
        if (found)
            return found;
    // Odd multiples of 1 / parts, parts doubling, down to a pixel's spacing.
    const double extent = std::max(w, h);
    for (double parts = 4; scanned < lines && parts <= 2 * extent; parts *= 2) {
        for (double k = 1; k < parts && scanned < lines; k += 2) {
            if (auto found = tryColumn(toInt32(minX + std::floor(w * k / parts))))
                return found;
            if (auto found = tryRow(toInt32(minY + std::floor(h * k / parts))))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

void PolygonThing::findLabelSpot()
{
    const int32_t n = std::min(x.ubound(), y.ubound());
    if (n < 1)
        return;
    int32_t minX = x[1], maxX = x[1], minY = y[1], maxY = y[1];
    int64_t sx = 0, sy = 0;
    for (int32_t k = 1; k <= n; ++k) {
        minX = std::min(minX, x[k]);
        maxX = std::max(maxX, x[k]);
        minY = std::min(minY, y[k]);
        maxY = std::max(maxY, y[k]);
        sx += x[k];
        sy += y[k];
    }
    const int32_t cx = toInt32(static_cast<double>(sx) / n);
    const int32_t cy = toInt32(static_cast<double>(sy) / n);
    if (pointInside(cx, cy)) {
        labelX = cx;
        labelY = cy;
        return;
    }
    const int32_t bx = toInt32((static_cast<double>(minX) + maxX) / 2);
    const int32_t by = toInt32((static_cast<double>(minY) + maxY) / 2);
    if (pointInside(bx, by)) {
        labelX = bx;
        labelY = by;
        return;
    }
    if (maxY == minY || maxX == minX) {
        labelX = cx;
        labelY = cy;
        return;
    }
    const double w = static_cast<double>(maxX) - minX;
    const double h = static_cast<double>(maxY) - minY;
    const double s = std::max(0.05 * std::min(h, w), 1.0);
    int32_t r = toInt32(s);
    double a = 0;
    int32_t px = cx, py = cy;
    // Squares of growing side about the centroid, each corner tested.
    const double limit = std::max(h, w);
    const int32_t probeLimit = boundedCount(n, kMinLabelProbes, kMaxLabelProbes);
    for (int32_t probes = 0; !pointInside(px, py) && r < limit && probes < probeLimit; ++probes) {
        px = toInt32(px + std::cos(a) * r);
        py = toInt32(py + std::sin(a) * r);
        a = a + 1.5707963269999996;
        if (a > 6.27) {
            r = toInt32(r + s);
            a = 0;
        }
    }
    if (pointInside(px, py)) {
        labelX = px;
        labelY = py;
        return;
    }
    // The probes ran out before the squares reached the polygon's size: look
    // along whole pixel lines instead. A search that covered the size and
    // found nothing ends at vertex 1 as it always has.
    if (r < limit) {
        if (const auto spot = scanForInside(*this, n, cx, cy, bx, by, minX, minY, w, h)) {
            labelX = spot->first;
            labelY = spot->second;
            return;
        }
    }
    labelX = x[1];
    labelY = y[1];
}

} // namespace veltrano
