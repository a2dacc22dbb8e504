#include "platform/ColumnWidths.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QStringList>

#include <cmath>
#include <numeric>

namespace veltrano {
namespace {

struct WidthCase {
    const char* widths;
    int columns;
    int total;
    std::vector<int> expected;
};

// The case as test output shows it (CTest's names carry no parameter values).
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << '"' << c.widths << "\" over " << c.columns << " columns of " << c.total;
}

class ColumnWidthsTable : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidthsTable, ResolvesToPixels)
{
    const WidthCase& c = GetParam();
    EXPECT_EQ(resolveColumnWidths(QString::fromLatin1(c.widths), c.columns, c.total), c.expected)
        << '"' << c.widths << "\" over " << c.total;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidthsTable,
    ::testing::Values(
        WidthCase{"50%,25%,25%", 3, 400, {200, 100, 100}},
        WidthCase{"2*,1*", 2, 300, {200, 100}},
        WidthCase{"100,0,50", 3, 400, {100, 0, 50}},
        WidthCase{"100,50%,*", 3, 400, {100, 200, 100}},
        WidthCase{"100,2*,1*", 3, 400, {100, 200, 100}},
        WidthCase{"0,27%,27%,27%,0,0,0,19%", 8, 1000, {0, 270, 270, 270, 0, 0, 0, 190}},
        // The bodies list's first layout: the hidden ID, the rest share the width.
        WidthCase{"0,", 3, 300, {0, 150, 150}},
        // No text: equal shares that add up to the whole width exactly.
        WidthCase{"", 3, 301, {100, 101, 100}},
        WidthCase{"*,*,*", 3, 100, {33, 34, 33}},
        WidthCase{" 50% , 50% ", 2, 200, {100, 100}},
        WidthCase{"1.5*,0.5*", 2, 200, {150, 50}},
        WidthCase{"0%,0*,*", 3, 90, {0, 0, 90}},
        // Fixed columns wider than the list leave nothing for the star columns.
        WidthCase{"300,300,*", 3, 400, {300, 300, 0}},
        // Not a number counts as a share; a negative width hides.
        WidthCase{"abc,*", 2, 200, {100, 100}},
        WidthCase{"-5,*", 2, 200, {0, 200}},
        // Entries past the last column are ignored.
        WidthCase{"10,20,30", 2, 500, {10, 20}},
        WidthCase{"*,*", 2, 0, {0, 0}},
        WidthCase{"50%", 1, -20, {0}}));

TEST(ColumnWidths, StarColumnsFillTheRestExactlyForEveryWidth)
{
    for (int total = 0; total < 400; ++total) {
        const std::vector<int> w = resolveColumnWidths(QStringLiteral("0,30,3*,*,2*"), 5, total);
        const int stars = w[2] + w[3] + w[4];
        EXPECT_EQ(stars, std::max(0, total - 30)) << total;
        EXPECT_LE(std::abs(w[2] - 3 * w[3]), 3) << total;
    }
}

// "0,15%,15%,15%,15%,15%,15%,10%" took 413 pixels of a list 410 wide, each 61.5 rounded up: the
// list scrolled sideways by 3 pixels. Percentages that add up to 100 take the whole width exactly,
// each within a pixel of its share.
TEST(ColumnWidths, PercentagesAddingUpToAHundredFillTheWidthExactly)
{
    for (const char* widths : {"0,15%,15%,15%,15%,15%,15%,10%", "0,27%,27%,27%,0,0,0,19%", "0,24%,0,0,22%,22%,22%,10%"}) {
        for (int total = 0; total < 600; ++total) {
            const std::vector<int> w = resolveColumnWidths(QString::fromLatin1(widths), 8, total);
            EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), total) << widths << " over " << total;
            const QStringList entries = QString::fromLatin1(widths).split(QLatin1Char(','));
            for (int c = 0; c < 8; ++c)
                EXPECT_LE(std::abs(w[static_cast<size_t>(c)] - total * entries[c].chopped(entries[c].endsWith('%') ? 1 : 0).toDouble() / 100), 1.0)
                    << widths << " over " << total << ", column " << c;
        }
    }
}

TEST(ColumnWidths, NoColumnsGiveNoWidths)
{
    EXPECT_TRUE(resolveColumnWidths(QStringLiteral("10,20"), 0, 100).empty());
}

} // namespace
} // namespace veltrano
