/*
 * Checks how a release is classed by the ticks and pixels since the previous one, using a clock
 * the tests advance by hand.
 */
#include "canvas/ReleaseTracker.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

struct FakeClock {
    int64_t now = 0;
    TickClock clock()
    {
        // The function reads this object's now, so the FakeClock must outlive the tracker and stay
        // in place.
        return [this] { return now; };
    }
};

using Kind = ReleaseTracker::Kind;

TEST(ReleaseTracker, FirstReleaseIsNeverADoubleClickEvenAtTimeZero)
{
    FakeClock c;
    ReleaseTracker t(c.clock());
    t.setInterval(30);
    EXPECT_EQ(t.release(10, 10), Kind::First);
}

TEST(ReleaseTracker, SecondReleaseWithinTheInterval)
{
    FakeClock c;
    c.now = 1000;
    ReleaseTracker t(c.clock());
    t.setInterval(30);
    t.release(100, 100);
    c.now += 30;
    // Exactly 30 ticks and 5 pixels each way still count.
    EXPECT_EQ(t.release(105, 95), Kind::DoubleClick);
    c.now += 10;
    EXPECT_EQ(t.release(103, 95), Kind::DoubleClick); // a third one counts again
    c.now += 10;
    // Distance runs from the latest release: 109 - 103 = 6.
    EXPECT_EQ(t.release(109, 95), Kind::Stray);       // 6 px from the previous release
}

TEST(ReleaseTracker, AfterTheInterval)
{
    FakeClock c;
    ReleaseTracker t(c.clock());
    t.setInterval(30);
    t.release(100, 100);
    c.now += 31;
    EXPECT_EQ(t.release(100, 100), Kind::First);
    t.reset();
    // Without the reset, this release at the same time and spot would follow the last one.
    EXPECT_EQ(t.release(100, 100), Kind::First);
}

TEST(ReleaseTracker, MonotonicClockAdvances)
{
    const int64_t a = monotonicTicks();
    EXPECT_GE(monotonicTicks(), a);
}

} // namespace
} // namespace veltrano
