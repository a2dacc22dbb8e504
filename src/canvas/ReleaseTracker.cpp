/*
 * Sorts mouse releases by comparing each with the one before it in time and place.
 */
#include "canvas/ReleaseTracker.h"

#include <chrono>
#include <cstdlib>

namespace veltrano {

int64_t monotonicTicks()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // 500 ms gives 500 * 60 / 1000 = 30 ticks.
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count() * 60 / 1000;
}

ReleaseTracker::Kind ReleaseTracker::release(int32_t x, int32_t y)
{
    const int64_t now = clock_ ? clock_() : 0;
    Kind kind = Kind::First;
    if (last_ && now - last_->ticks <= interval_) {
        const bool near = std::llabs(static_cast<int64_t>(x) - last_->x) <= 5
            && std::llabs(static_cast<int64_t>(y) - last_->y) <= 5;
        kind = near ? Kind::DoubleClick : Kind::Stray;
    }
    // Recorded for every kind, so a third quick release nearby is a DoubleClick again.
    last_ = Release{now, x, y};
    return kind;
}

} // namespace veltrano
