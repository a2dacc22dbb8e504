// Double-clicks found from mouse releases: the time and place of the previous release against the current one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace veltrano {

// Ticks of 1/60 second on a monotonic clock.
using TickClock = std::function<int64_t()>;
// The process's monotonic clock in ticks.
int64_t monotonicTicks();

class ReleaseTracker {
public:
    enum class Kind {
        First,       // not within the interval of a previous release (or none yet)
        DoubleClick, // within the interval and within 5 pixels of the previous release
        Stray,       // within the interval but farther away: the release does nothing
    };

    explicit ReleaseTracker(TickClock clock = monotonicTicks) : clock_(std::move(clock)) {}

    void setInterval(int32_t ticks) { interval_ = ticks; }
    int32_t interval() const { return interval_; }
    void setClock(TickClock clock) { clock_ = std::move(clock); }

    // Classifies a release at (x, y) now and records it as the previous one.
    Kind release(int32_t x, int32_t y);
    // Forgets the previous release.
    void reset() { last_.reset(); }

private:
    struct Release {
        int64_t ticks;
        int32_t x;
        int32_t y;
    };
    TickClock clock_;
    int32_t interval_ = 0;
    std::optional<Release> last_;
};

} // namespace veltrano
