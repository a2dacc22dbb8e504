// Printing a list box: column widths from the width text or the screen, headings, check boxes, pages.
#include "modelwindow/DocumentFixture.h"

#include "platform/EditableList.h"
#include "platform/RecordingGraphics.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class ListPrinterTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        settings.fontserif = QStringLiteral("Serif");
        list.setHeadings({"ID", "X (m)", "Z (m)", "Observed", "Error", "Calc", "Spare", "Use"});
        list.AddRow({"1", "10", "0", "1.5", "0.1", "1.4", "", "yes"});
        list.AddRow({"2", "20", "0", "1.7", "0.1", "1.6", "", ""});
    }
    // Headings, or the first row's cells, as "text@x/wrap".
    static QStringList placed(const RecordingGraphics& g, int first, int count)
    {
        QStringList out;
        int seen = 0;
        for (const GraphicsCall& c : g.calls()) {
            if (c.op != QLatin1String("DrawString"))
                continue;
            if (seen >= first && seen < first + count)
                out << QStringLiteral("%1@%2/%3").arg(c.text).arg(c.x).arg(c.wrap);
            ++seen;
        }
        return out;
    }
    EditableList list;
};

} // namespace

TEST_F(ListPrinterTest, PercentagesOfThePageLessTenPrintOnlyTheWiderColumns)
{
    list.setColumnWidths("0,27%,27%,27%,0,0,0,19%");
    RecordingGraphics g(1010, 2000, 72);
    const int32_t end = m->printListbox(list, g, 40, 72);
    // Text wraps 4 pixels short of its column's width, clear of the rule on its right.
    EXPECT_EQ(placed(g, 0, 4), QStringList({"X (m)@5/266", "Z (m)@275/266", "Observed@545/266", "Use@815/186"}));
    EXPECT_EQ(placed(g, 4, 4), QStringList({"10@5/266", "0@275/266", "1.5@545/266", "yes@815/186"}));
    // Headings one line below the top; the rule 6 below them; rows a line high and 4 apart.
    const std::vector<GraphicsCall>& calls = g.calls();
    const auto heading = std::find_if(calls.begin(), calls.end(), [](const GraphicsCall& c) { return c.op == "DrawString"; });
    EXPECT_EQ(heading->y, 55);
    EXPECT_TRUE(heading->bold);
    EXPECT_TRUE(g.drawLog().contains("DrawLine 0,61 1010,61"));
    EXPECT_EQ(end, 76 + 2 * (15 + 4));
    EXPECT_EQ(g.drawLog().last(), "DrawRect 0,61 1009x38") << "from the rule to 4 below the last baseline, 95";
}

TEST_F(ListPrinterTest, StarsAreSharesAndBareNumbersArePercentages)
{
    struct Case {
        const char* widths;
        QStringList headings;
    };
    const Case cases[] = {
        {"1*,2*", {"ID@5/496", "X (m)@505/996"}},
        {"40", {"ID@5/396"}},
        {"*,50%", {"X (m)@5/496"}},
        {"10%,0.5%,10%", {"ID@5/96", "Z (m)@105/96"}},
    };
    for (const Case& c : cases) {
        list.setColumnWidths(c.widths);
        RecordingGraphics g(1010, 2000, 72);
        m->printListbox(list, g, 0, 72);
        EXPECT_EQ(placed(g, 0, static_cast<int>(c.headings.size())), c.headings) << c.widths;
    }
}

TEST_F(ListPrinterTest, WithoutAWidthTextTheColumnsKeepTheirShareOfTheScreen)
{
    list.resize(400, 200);
    list.setColumnWidths("");
    for (int c = 0; c < 8; ++c)
        list.setColumnWidth(c, c == 1 ? 100 : 50);
    list.setColumnHidden(6, true);
    RecordingGraphics g(460, 2000, 72);
    m->printListbox(list, g, 0, 72);
    // 400 pixels on screen shared out over the 450 of the page.
    EXPECT_EQ(placed(g, 0, 3), QStringList({"ID@5/52", "X (m)@61/108", "Z (m)@173/52"}));
    const QStringList headings = placed(g, 0, 7);
    EXPECT_EQ(headings.last(), "Use@397/52") << "the hidden column is not printed";
}

TEST_F(ListPrinterTest, CheckBoxesPrintYesOrNo)
{
    list.setColumnWidths("10%,10%,10%,10%,10%,10%,10%,10%");
    list.setCellType(0, 7, EditableList::Type::CheckBox);
    list.setCellCheck(0, 7, true);
    list.setCellType(1, 7, EditableList::Type::CheckBox);
    RecordingGraphics g(1010, 2000, 72);
    m->printListbox(list, g, 0, 72);
    EXPECT_EQ(placed(g, 15, 1), QStringList({"Yes@705/96"}));
    EXPECT_EQ(placed(g, 23, 1), QStringList({"No@705/96"}));
}

TEST_F(ListPrinterTest, LaterPagesRepeatTheWholeHeadingsEvenForAListWithoutThem)
{
    list.setHeadings({"A very long heading", "B"});
    list.DeleteAllRows();
    for (int r = 0; r < 20; ++r)
        list.AddRow({QString::number(r), "x"});
    list.setColumnWidths("3%,50%");
    list.setHasHeading(false);
    RecordingGraphics g(1010, 200, 72);
    const int32_t end = m->printListbox(list, g, 30, 72);
    ASSERT_GE(g.pageCount(), 2);
    std::vector<GraphicsCall> page1;
    std::vector<GraphicsCall> page2;
    for (const GraphicsCall& c : g.calls())
        if (c.op == "DrawString")
            (c.page == 1 ? page1 : page2).push_back(c);
    EXPECT_EQ(page1.front().text, "0") << "no headings on the first page";
    EXPECT_EQ(page1.front().y, 30);
    EXPECT_EQ(page2.front().text, "A very long heading") << "whole, wrapped in its 30 pixels";
    EXPECT_EQ(page2.front().y, 15);
    // The first page's rules and frame start at the top, where its rule would be, and run to the bottom.
    EXPECT_TRUE(g.drawLog().contains("DrawLine 33,30 33,199"));
    EXPECT_TRUE(g.drawLog().contains("DrawLine 533,30 533,199"));
    EXPECT_TRUE(g.drawLog().contains("DrawRect 0,30 1009x169"));
    EXPECT_GT(end, 0);
}

TEST_F(ListPrinterTest, AnEmptyListPrintsItsHeadingsAndReturnsALineBelowTheRule)
{
    list.DeleteAllRows();
    list.setColumnWidths("50%,50%");
    RecordingGraphics g(1010, 2000, 144);
    const int32_t end = m->printListbox(list, g, 100, 144);
    // Headings at 24 pixels: baseline 130, rule at 142, a line is 30 high.
    EXPECT_EQ(end, 142 + 30);
    EXPECT_EQ(g.drawLog().last(), "DrawRect 0,142 1009x-4") << "130 + 8 - 142: near -2 × scale";
}

// A number too wide for its printed column keeps its sign and exponent, as on the screen; text in
// a column that holds no numbers prints whole (wrapped as before).
TEST_F(ListPrinterTest, ANumberTooWideForItsColumnPrintsCutToFitWithItsExponent)
{
    list.setColumnWidths("0,0,0,0,0,5%,0,5%");
    list.setColumnHoldsNumbers(5, true);
    list.setCell(0, 5, "1.02987E-5");
    list.setCell(1, 5, "-123456789");
    list.setCell(0, 7, "1.02987E-5");
    RecordingGraphics g(1010, 2000, 72);
    m->printListbox(list, g, 40, 72);
    QStringList texts;
    for (const QString& p : placed(g, 2, 4))
        texts << p.section('@', 0, 0);
    // 46 pixels of room at 6 pixels a character: seven characters, so a whole number too wide for
    // them shows in exponent form.
    EXPECT_EQ(texts, QStringList({"1.03E-5", "1.02987E-5", "-1.2E+8", ""}));
}
