// The sizes a memory refusal names: in one unit, with the places it takes for the memory needed
// to read larger than the memory allowed.
#include "common/StationWork.h"

#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace veltrano;

namespace {

constexpr uint64_t MiB = uint64_t{1} << 20;
constexpr uint64_t GiB = uint64_t{1} << 30;
// 5.9 GiB, a quarter of a computer of 23.6 GiB.
constexpr uint64_t allowedOf5_9GiB = 6335076761;

} // namespace

TEST(MemorySizes, TheNeedReadsLargerThanTheLimitInOneUnit)
{
    struct Case {
        uint64_t need;
        uint64_t allowed;
        const char* needText;
        const char* allowedText;
    };
    const Case cases[] = {
        // Far apart: the unit's own places.
        {2411724, MiB, "2 MB", "1 MB"},
        {12 * GiB, 4 * GiB, "12.0 GB", "4.0 GB"},
        // Both below a gigabyte's worth in the smaller: megabytes.
        {GiB + GiB / 5, 900 * MiB, "1229 MB", "900 MB"},
        // Close: a place more at a time, until they differ.
        {6370000000, allowedOf5_9GiB, "5.93 GB", "5.90 GB"},
        {6388763852, allowedOf5_9GiB, "5.95 GB", "5.90 GB"},
        {allowedOf5_9GiB + 200000, allowedOf5_9GiB, "5.9002 GB", "5.9000 GB"},
        {MiB + 4300, MiB, "1.004 MB", "1.000 MB"},
        // Closer than the finest place: bytes.
        {allowedOf5_9GiB + 1, allowedOf5_9GiB, "6335076762 bytes", "6335076761 bytes"},
        {MiB + 200, MiB, "1048776 bytes", "1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needText);
        const MemorySizes sizes = memorySizes(c.need, c.allowed);
        EXPECT_EQ(sizes.need, QLatin1String(c.needText));
        EXPECT_EQ(sizes.allowed, QLatin1String(c.allowedText));
    }
}

// The refusal names the two sizes so.
TEST(MemorySizes, TheRefusalShowsTheNeedLargerThanTheLimit)
{
    ScriptedDialogs dialogs;
    const DialogsScope scope(dialogs);
    const uint64_t before = setCalculatedValueBudget(allowedOf5_9GiB);
    StationLoad load;
    load.bodies = 1;
    load.gravityStations = 6370000000 / sizeof(double);
    load.gravityStations -= static_cast<int64_t>(bodyBytes(load) / sizeof(double));
    EXPECT_FALSE(stationLoadFits(nullptr, QStringLiteral("Adding a body"), load));
    setCalculatedValueBudget(before);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("would take 5.93 GB of memory for the bodies and the calculated values, "
                                               "more than the 5.90 GB allowed"))
        << dialogs.messages()[0].toStdString();
}
