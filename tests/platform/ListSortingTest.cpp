// Sorting the editable list by a click on a heading: the owner's comparison of two rows, or
// the owner's numbers of every row at once.
#include "ListTestSupport.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace veltrano {
namespace {

using test::ListWindow;

// The rows are numbered by their tags as they are added, so the two rows reading "2" can still be
// told apart after a sort, as tags 1 and 3. Real clicks on the heading drive each sort.
TEST(EditableListSorting, HeadingClickSortsOnlySortableColumnsWithTheOwnersComparison)
{
    ListWindow w(0);
    const QStringList ids{"10", "2", "33", "2", "1"};
    for (int i = 0; i < ids.size(); ++i) {
        w.list->AddRow({ids[i], QStringLiteral("n%1").arg(i)});
        w.list->setRowTag(i, i);
    }
    // Compares the cells as numbers; compared as text, "10" would come before "2".
    w.list->CompareRows = [&](int a, int b, int column, int& result) {
        const double x = w.list->Cell(a, column).toDouble();
        const double y = w.list->Cell(b, column).toDouble();
        result = x > y ? 1 : (x < y ? -1 : 0);
        return true;
    };
    auto column0 = [&] {
        QStringList out;
        for (int r = 0; r < w.list->ListCount(); ++r)
            out << w.list->Cell(r, 0);
        return out;
    };
    // The click goes to the header's viewport because sectionViewportPosition gives coordinates in
    // it; half the section's size is added to land mid-heading, away from the edges where a drag
    // resizes columns.
    auto clickHeading = [&](int column) {
        QHeaderView* header = w.list->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    w.list->setListIndex(1); // the row "2" with tag 1
    clickHeading(0);
    EXPECT_EQ(column0(), (QStringList{"10", "2", "33", "2", "1"})) << "no direction set: no sort";

    w.list->setColumnSortDirection(0, EditableList::SortDirection::Ascending);
    clickHeading(0);
    EXPECT_EQ(column0(), (QStringList{"1", "2", "2", "10", "33"}));
    EXPECT_EQ(w.list->RowTag(1).toInt(), 1) << "stable: equal rows keep their order";
    EXPECT_EQ(w.list->RowTag(2).toInt(), 3);
    // The second column moves with the first: "n0" was added beside "10", which now stands in row
    // 3.
    EXPECT_EQ(w.list->Cell(3, 1), QStringLiteral("n0"));
    EXPECT_EQ(w.list->ListIndex(), 1) << "the selection follows its row";
    // A second click on the same heading turns the order round.
    clickHeading(0);
    EXPECT_EQ(column0(), (QStringList{"33", "10", "2", "2", "1"}));
    EXPECT_EQ(w.list->SortedColumn(), 0);

    // Writes never re-sort.
    w.list->setCell(0, 0, QStringLiteral("0"));
    // In descending order "0" belongs below "1", yet the row written to stays on top.
    EXPECT_EQ(w.list->Cell(0, 0), QStringLiteral("0"));
    EXPECT_EQ(w.list->Cell(1, 0), QStringLiteral("10"));
}

// An owner that gives a column's numbers all at once gets the order its comparison of those
// numbers gives, both ways, ties in the order they stood and a NaN as 0; CompareRows is not
// asked. An owner that gives none is compared row by row.
TEST(EditableListSorting, AnOwnersNumbersSortAsItsComparisonOfThemWould)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Holds ties (three 3s, two 2s, two -1s), both zeros, NaNs that must tie with them, a tiny
    // negative that must not, and both infinities.
    const std::vector<double> numbers = {3, -1, 0, nan, 3, -0.0, 1e300, -1e-300, 2, 3, 0, -1,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), nan, 2};
    // Builds a fresh list, sorts it `times` times and returns the rows' original indices in their
    // final order, so that even the order of tied rows shows.
    auto sorted = [&](bool byNumbers, bool ascending, int times) {
        EditableList list;
        list.setColumnCount(1);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            list.AddRow({QString::number(static_cast<int>(i))});
            list.setRowTag(static_cast<int>(i), static_cast<int>(i));
        }
        // Looks the number up by tag, not by row, since rows move between sorts while a tag stays
        // with its row.
        auto number = [&](int row) {
            const double v = numbers[static_cast<std::size_t>(list.RowTag(row).toInt())];
            return std::isnan(v) ? 0.0 : v;
        };
        int compared = 0;
        list.CompareRows = [&](int a, int b, int, int& result) {
            ++compared;
            result = number(a) > number(b) ? 1 : (number(a) < number(b) ? -1 : 0);
            return true;
        };
        // Gives one number per row in the rows' present order, with NaN left as it is, so reading
        // it as 0 falls to the list. Returning false sends the list to CompareRows.
        list.sortNumbers = [&](int column, std::vector<double>& out) {
            EXPECT_EQ(column, 0);
            if (!byNumbers)
                return false;
            out.clear();
            for (int row = 0; row < list.ListCount(); ++row)
                out.push_back(numbers[static_cast<std::size_t>(list.RowTag(row).toInt())]);
            return true;
        };
        list.showSortedBy(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        for (int i = 0; i < times; ++i)
            list.Sort();
        EXPECT_EQ(compared > 0, !byNumbers);
        QStringList order;
        for (int row = 0; row < list.ListCount(); ++row)
            order << list.Cell(row, 0);
        return order;
    };
    for (bool ascending : {true, false})
        for (int times : {1, 2})
            EXPECT_EQ(sorted(true, ascending, times), sorted(false, ascending, times)) << ascending << times;
    // Fixes the order itself, where the loop only compares the two ways with each other: index 13
    // holds minus infinity, and 1 and 11 hold the tied -1s.
    EXPECT_EQ(sorted(true, true, 1).mid(0, 3), (QStringList{"13", "1", "11"}));
}

// A comparison that calls both a > b and b > a true defines no order, and std::sort has undefined
// behaviour with one. So only the rows' survival is checked: each of the 40 is still there, once.
TEST(EditableListSorting, SortSurvivesAnInconsistentComparison)
{
    EditableList list;
    list.setColumnCount(1);
    for (int i = 0; i < 40; ++i)
        list.AddRow({QString::number(i)});
    list.CompareRows = [](int, int, int, int& result) {
        result = 1; // every row is greater than every other
        return true;
    };
    list.setSortedColumn(0);
    list.Sort();
    QStringList cells;
    for (int r = 0; r < list.ListCount(); ++r)
        cells << list.Cell(r, 0);
    // Both lists are sorted as text, which puts "10" before "2" in each alike, so the comparison
    // ignores the order Sort left.
    cells.sort();
    QStringList expected;
    for (int i = 0; i < 40; ++i)
        expected << QString::number(i);
    expected.sort();
    EXPECT_EQ(cells, expected);
}

} // namespace
} // namespace veltrano
