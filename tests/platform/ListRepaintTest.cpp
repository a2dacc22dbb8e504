// Which cells a change paints again, counted cell by cell through the list's paint hook: a
// station list recomputed paints only the cells in sight whose text or look changed.
#include "ListTestSupport.h"

#include "platform/ListCell.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

using test::ListWindow;
using Cells = std::set<std::pair<int, int>>;

struct Texts : CellSource {
    std::vector<QString> texts;
    QString cellText(int32_t k) const override { return texts[static_cast<std::size_t>(k)]; }
};

void settleRepaints()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(ListRepaint, ARecomputationPaintsOnlyTheCellsInSightWhoseTextOrLookChanged)
{
    constexpr int rows = 60;
    auto calculated = std::make_shared<Texts>();
    auto positions = std::make_shared<Texts>();
    std::vector<int32_t> keys;
    for (int32_t k = 0; k < rows; ++k) {
        keys.push_back(k);
        calculated->texts.push_back(QString::number(k * 0.25 - 3));
        positions->texts.push_back(QString::number(k * 100));
    }
    ListWindow w(0);
    w.list->setListCount(rows);
    w.list->showColumnFrom(0, keys, positions);
    w.list->showColumnFrom(2, keys, calculated);
    Cells painted;
    w.list->CellBackgroundPaint = [&painted](QPainter&, int row, int column, const QSize&) {
        painted.insert({row, column});
        return false;
    };
    // The window's first paints, until nothing more is painted.
    for (int round = 0; round < 20 && (round == 0 || !painted.empty()); ++round) {
        painted.clear();
        settleRepaints();
    }
    ASSERT_TRUE(painted.empty());
    const int lastInSight = w.list->rowAt(w.list->viewport()->height() - 1);
    ASSERT_GT(lastInSight, 5) << "rows 0 to 5 are in sight";
    ASSERT_LT(lastInSight, 40) << "row 40 is out of sight";

    struct Case {
        const char* name;
        std::vector<int> changed; // rows whose Calculated text changes
        Cells expected;
    };
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"three values changed", {1, 4, 5}, {{1, 2}, {4, 2}, {5, 2}}},
        {"one changed out of sight", {40}, {}},
        {"one in sight, one out of sight", {2, 41}, {{2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int row : c.changed)
            calculated->texts[static_cast<std::size_t>(row)] += QStringLiteral("1");
        painted.clear();
        w.list->showColumnFrom(2, keys, calculated);
        settleRepaints();
        EXPECT_EQ(painted, c.expected);
        for (const int row : c.changed)
            EXPECT_EQ(w.list->Cell(row, 2), calculated->texts[static_cast<std::size_t>(row)]);
    }
    // A cell whose look changes is painted again, alone; a style set again paints nothing.
    painted.clear();
    w.list->setCellItalic(3, 1, true);
    settleRepaints();
    EXPECT_EQ(painted, (Cells{{3, 1}}));
    painted.clear();
    w.list->setCellItalic(3, 1, true);
    settleRepaints();
    EXPECT_TRUE(painted.empty());
    w.list->clearHandlers();
}

// A number too wide for its fixed form is drawn in exponent form at the digits the list writes
// numbers with: when the digits change, the cell's text is the same but what it shows is not, so
// showing the number again, from a column's source or set as a cell's text, paints it anew.
TEST(ListRepaint, NewDigitsPaintAgainANumberDrawnInExponentForm)
{
    const QString huge = QStringLiteral("1") + QString(306, QLatin1Char('0'));
    auto values = std::make_shared<Texts>();
    values->texts = {huge, QStringLiteral("2.5")};
    const std::vector<int32_t> keys{0, 1};
    int32_t digits = 5;
    ListWindow w(0);
    w.list->NumberDigits = [&digits] { return digits; };
    w.list->setColumnHoldsNumbers(1, true);
    w.list->setColumnHoldsNumbers(2, true);
    w.list->setListCount(2);
    w.list->showColumnFrom(2, keys, values);
    w.list->setCell(0, 1, huge);
    Cells painted;
    w.list->CellBackgroundPaint = [&painted](QPainter&, int row, int column, const QSize&) {
        painted.insert({row, column});
        return false;
    };
    settleRepaints();
    struct Way {
        const char* name;
        std::function<void()> show;
        std::pair<int, int> cell;
    };
    const Way ways[] = {
        {"from the column's source", [&] { w.list->showColumnFrom(2, keys, values); }, {0, 2}},
        {"as the cell's text", [&] { w.list->setCell(0, 1, huge); }, {0, 1}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        painted.clear();
        way.show();
        settleRepaints();
        EXPECT_TRUE(painted.empty()) << "the same text at the same digits";
        digits = digits == 5 ? 3 : 5;
        way.show();
        settleRepaints();
        EXPECT_TRUE(painted.count(way.cell)) << "the number in exponent form, at the new digits";
    }
    w.list->clearHandlers();
}

} // namespace veltrano
