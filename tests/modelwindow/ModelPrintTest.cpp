// File > Print: the printed model's geometry on recording page graphics, and a real print to PDF.
#include "QtMessages.h"

#include "modelwindow/DocumentFixture.h"

#include "platform/PageSetup.h"
#include "platform/RecordingGraphics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class ModelPrintTest : public DocumentFixture {
protected:
    QString fs(double x) const { return m->formattedString(x); }
    void SetUp() override
    {
        DocumentFixture::SetUp();
        settings.fontserif = QStringLiteral("Serif");
    }
    void TearDown() override
    {
        storedPageSettings().clear();
        DocumentFixture::TearDown();
    }
    void view(bool gravity, bool induced, bool remanent)
    {
        m->document().setView({gravity, induced, remanent});
        m->setMagView();
    }
    static std::vector<GraphicsCall> strings(const RecordingGraphics& g, int page = 0)
    {
        std::vector<GraphicsCall> out;
        for (const GraphicsCall& c : g.calls())
            if (c.op == QLatin1String("DrawString") && (page == 0 || c.page == page))
                out.push_back(c);
        return out;
    }
};

} // namespace

TEST_F(ModelPrintTest, ThreeColumnsOneRowPerVertexRuledAndFramed)
{
    view(false, false, false);
    m->document().addBody(makeBody("B", 1, 1, 1, 0, 0, {{10, -20}, {30, -40}}));
    RecordingGraphics g(600, 800, 72);
    m->printModel(g, 72);
    // At 72 dpi a character is half the text size wide and a line 1.25 times it high:
    // the title at 14 is 18 high, text at 12 is 15 high; (600 - 10) / 3 = 196 per column.
    const QStringList expected{
        "DrawString \"Model Table\" 261,18 wrap 0",
        "DrawString \"Name\" 5,51 wrap 192",
        "DrawString \"X (m)\" 201,51 wrap 192",
        "DrawString \"Depth (m)\" 397,51 wrap 192",
        "DrawLine 0,57 600,57",
        "DrawString \"B\" 5,72 wrap 192",
        "DrawString \"" + fs(10) + "\" 201,72 wrap 192",
        "DrawString \"" + fs(20) + "\" 397,72 wrap 192",
        "DrawString \" \" 5,91 wrap 192",
        "DrawString \"" + fs(30) + "\" 201,91 wrap 192",
        "DrawString \"" + fs(40) + "\" 397,91 wrap 192",
        "DrawLine 0,95 600,95",
        "DrawLine 199,57 199,95",
        "DrawLine 395,57 395,95",
        "DrawRect 0,57 599x38",
    };
    EXPECT_EQ(g.drawLog(), expected);
    EXPECT_EQ(strings(g)[0].size, 14);
    EXPECT_TRUE(strings(g)[0].bold);
    EXPECT_TRUE(strings(g)[1].bold);
    EXPECT_FALSE(strings(g)[4].bold);
    EXPECT_EQ(strings(g)[4].font, "Serif");
    EXPECT_EQ(g.TextSize(), 12) << "left with the text size, plain and black";
    EXPECT_FALSE(g.Bold());
    EXPECT_EQ(g.ForeColor(), QColor(Qt::black));
}

// A number too wide for its printed column keeps its sign and size in exponent form, with the
// lists' digits, as on the screen: a vertex 1e12 m out prints as 1.00E+12, not 13 digits that
// run into the next column.
TEST_F(ModelPrintTest, ANumberTooWideForItsColumnPrintsInExponentForm)
{
    view(false, false, false);
    m->document().addBody(makeBody("B", 1, 1, 1, 0, 0, {{1e12, -20}, {-1e306, -40}}));
    RecordingGraphics g(150, 800, 72);
    m->printModel(g, 72);
    QStringList printed;
    for (const GraphicsCall& c : strings(g))
        printed << c.text;
    // (150 - 10) / 3 = 46 pixels a column: seven characters of 6 pixels.
    EXPECT_TRUE(printed.contains("1.0E+12")) << printed.join(' ').toStdString();
    EXPECT_TRUE(printed.contains("-1E+306")) << printed.join(' ').toStdString();
    EXPECT_TRUE(printed.contains(fs(20)));
}

TEST_F(ModelPrintTest, EveryColumnInUseWithTheUnitsOfTheMenus)
{
    view(true, true, true);
    m->changeTokgPerm3();
    m->changeToSI();
    changeUnits(m->document(), [](DisplayUnits& u) { u.distanceUnit = 1000; });
    m->document().addBody(makeBody("Sill", 2.5, 0.01, 0.004, 10 * degree, -45 * degree, {{1.5, -0.25}, {2, -0.5}}));
    RecordingGraphics g(1610, 2000, 72);
    m->printModel(g, 72);
    const std::vector<GraphicsCall> s = strings(g);
    ASSERT_GE(s.size(), 25u);
    QStringList headings;
    for (int i = 1; i <= 8; ++i)
        headings << s[static_cast<std::size_t>(i)].text;
    EXPECT_EQ(headings, QStringList({"Name", "Density (kg/m^3)", "Suscept. (SI)", "Reman. (A/m)", "Declination",
                            "Inclination", "X (km)", "Depth (km)"}));
    QStringList first;
    for (int i = 9; i <= 16; ++i)
        first << s[static_cast<std::size_t>(i)].text;
    EXPECT_EQ(first, QStringList({"Sill", fs(2500), fs(0.01 / 0.07957747154594767), fs(4), fs(10), fs(-45), fs(1.5),
                         fs(0.25)}));
    EXPECT_EQ(s[9].x, 5);
    EXPECT_EQ(s[10].x, 5 + 200) << "(1610 - 10) / 8 = 200 per column";
    QStringList second;
    for (int i = 17; i <= 24; ++i)
        second << s[static_cast<std::size_t>(i)].text;
    EXPECT_EQ(second, QStringList({" ", " ", " ", " ", " ", " ", fs(2), fs(0.5)}));
}

TEST_F(ModelPrintTest, AtTwiceTheResolutionSizesAndSomeOffsetsDouble)
{
    view(false, false, false);
    m->document().addBody(makeBody("B", 1, 1, 1, 0, 0, {{10, -20}, {30, -40}}));
    RecordingGraphics g(1200, 1600, 144);
    m->printModel(g, 144);
    const std::vector<GraphicsCall> s = strings(g);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0].size, 28) << "title";
    EXPECT_EQ(s[0].y, 35) << "one title line: 28 × 1.25";
    EXPECT_EQ(s[1].size, 24);
    EXPECT_EQ(s[1].x, 5) << "headings start at 5 device pixels";
    const int headingBaseline = s[1].y;
    EXPECT_EQ(headingBaseline, 70 + 30);
    EXPECT_EQ(s[4].x, 10) << "cells start at 5 × scale";
    EXPECT_EQ(s[4].y, headingBaseline + 12 + 30) << "the rule 12 below the headings, then a line";
    EXPECT_EQ(s[7].y, s[4].y + 30 + 8) << "rows 8 pixels apart beyond their height";
    const QStringList lines = g.drawLog().filter("DrawLine");
    EXPECT_EQ(lines.first(), QStringLiteral("DrawLine 0,%1 1200,%1").arg(headingBaseline + 12));
    // Closing rules count from 3 × scale: 6 + 396 and 6 + 792.
    EXPECT_TRUE(lines.contains(QStringLiteral("DrawLine 402,%1 402,%2").arg(headingBaseline + 12).arg(s[7].y + 8)));
    EXPECT_TRUE(lines.contains(QStringLiteral("DrawLine 798,%1 798,%2").arg(headingBaseline + 12).arg(s[7].y + 8)));
}

// On a narrow page the headings wrap between words only, at a size that lets every word fit its
// column; the rule and the first row clear the heading of most lines; and no text of a cell
// reaches the rule on its column's right.
TEST_F(ModelPrintTest, HeadingsWrapBetweenWordsAboveTheRowsAndTextStaysInsideItsRules)
{
    view(true, true, true);
    m->changeTokgPerm3();
    m->document().addBody(makeBody(std::string(30, 'w'), 2.5, 0.01, 0.004, 10 * degree, -45 * degree,
        {{123456.789, -0.25}, {2, -987654.321}}));
    // Eight columns of (500 - 10) / 8 = 61 pixels: "Declination" is 66 wide at 12.
    RecordingGraphics g(500, 2000, 72);
    m->printModel(g, 72);
    const std::vector<GraphicsCall> s = strings(g);
    ASSERT_GE(s.size(), 17u);
    int headingBottom = 0;
    for (std::size_t i = 1; i <= 8; ++i) {
        const GraphicsCall& h = s[i];
        EXPECT_EQ(h.lines.join(' '), h.text) << "a word is broken in " << h.text.toStdString();
        const int charWidth = std::max(1, static_cast<int>(std::lround(h.size / 2)));
        for (const QString& line : h.lines)
            EXPECT_LE(static_cast<int>(line.size()) * charWidth, h.wrap) << line.toStdString();
        headingBottom = std::max(headingBottom, h.y + (static_cast<int>(h.lines.size()) - 1) * g.TextHeight());
    }
    EXPECT_EQ(s[5].text, "Declination");
    EXPECT_GT(s[3].lines.size(), 1u) << "\"Suscept. (cgs)\" takes two lines";
    const QRegularExpression rule(QStringLiteral("^DrawLine 0,(\\d+) 500,\\1$"));
    const int ruleY = rule.match(g.drawLog().filter(rule).first()).captured(1).toInt();
    EXPECT_GT(ruleY, headingBottom);
    EXPECT_GT(s[9].y - 12, ruleY) << "the first row's text starts below the rule";

    // The closing rules: one per column boundary.
    std::vector<int> rules;
    for (const GraphicsCall& c : g.calls())
        if (c.op == QLatin1String("DrawLine") && c.x == c.x2 && c.y == ruleY)
            rules.push_back(c.x);
    ASSERT_EQ(rules.size(), 7u);
    for (std::size_t i = 9; i < s.size(); ++i) {
        const GraphicsCall& cell = s[i];
        const auto right = std::upper_bound(rules.begin(), rules.end(), cell.x);
        if (right == rules.end())
            continue;
        const int charWidth = std::max(1, static_cast<int>(std::lround(cell.size / 2)));
        for (const QString& line : cell.lines)
            EXPECT_LT(cell.x + static_cast<int>(line.size()) * charWidth, *right)
                << line.toStdString() << " crosses the rule at " << *right;
    }
}

TEST_F(ModelPrintTest, RowsThatDoNotFitStartANewPageWithWholeHeadings)
{
    view(true, true, true);
    m->changeTokgPerm3();
    // Eight columns of (322 - 10) / 8 = 39 pixels: headings are cut to 12 characters on the first page.
    std::vector<std::pair<double, double>> vertices;
    for (int k = 1; k <= 12; ++k)
        vertices.emplace_back(k, -k);
    m->document().addBody(makeBody("A", 1, 1, 1, 0, 0, vertices));
    m->document().addBody(makeBody("C", 1, 1, 1, 0, 0, vertices));
    RecordingGraphics g(322, 400, 72);
    m->printModel(g, 72);
    ASSERT_GE(g.pageCount(), 2);

    const std::vector<GraphicsCall> page1 = strings(g, 1);
    const std::vector<GraphicsCall> page2 = strings(g, 2);
    EXPECT_EQ(page1[2].text, "Density (kg/");
    EXPECT_EQ(page2[0].text, "Name") << "no title on later pages";
    EXPECT_EQ(page2[1].text, "Density (kg/m^3)");
    EXPECT_EQ(page2[0].y, 15) << "headings one line from the top";
    for (const GraphicsCall& c : page1)
        EXPECT_LE(c.y + static_cast<int>(c.lines.size()) * 15, 400 + 15) << c.describe().toStdString();

    // The page ends with its column rules from the heading rule down to the bottom, the
    // table's frame from the same rule (the title and headings stay outside it, as on a
    // last page), then the next page.
    QStringList ending;
    const QStringList log = g.drawLog();
    const int next = static_cast<int>(log.indexOf("NextPage"));
    ASSERT_GT(next, 0);
    // The first page's heading rule.
    const QRegularExpression rule(QStringLiteral("^DrawLine 0,(\\d+) 322,\\1$"));
    const int ruleY = rule.match(log.filter(rule).first()).captured(1).toInt();
    EXPECT_EQ(log[next - 1], QStringLiteral("DrawRect 0,%1 321x%2").arg(ruleY).arg(399 - ruleY));
    int x = 3;
    QStringList rules;
    for (int c = 0; c < 8; ++c) {
        x += 39;
        if (322 - x > 14)
            rules << QStringLiteral("DrawLine %1,%2 %1,399").arg(x).arg(ruleY);
    }
    EXPECT_EQ(log.mid(next - 1 - rules.size(), rules.size()), rules);
    EXPECT_EQ(log.count("NextPage"), g.pageCount() - 1);
    EXPECT_TRUE(log.last().startsWith("DrawRect 0,")) << "the last page stays open";
}

TEST_F(ModelPrintTest, ARowTallerThanAPageIsPrintedOnceOnANewPage)
{
    view(false, false, false);
    m->document().addBody(makeBody("first", 1, 1, 1, 0, 0, {{1, -1}}));
    m->document().addBody(makeBody(std::string(400, 'w'), 1, 1, 1, 0, 0, {{2, -2}}));
    RecordingGraphics g(100, 200, 72);
    m->printModel(g, 72);
    EXPECT_EQ(g.pageCount(), 2);
    const std::vector<GraphicsCall> page2 = strings(g, 2);
    ASSERT_EQ(page2.size(), 6u);
    EXPECT_EQ(page2[3].text.size(), 400);
    EXPECT_GT(page2[3].y + static_cast<int>(page2[3].lines.size()) * 15, 200) << "runs past the bottom";
}

TEST_F(ModelPrintTest, WithoutBodiesTheFrameHangsFromTheHeadings)
{
    view(false, false, false);
    RecordingGraphics g(600, 800, 72);
    m->printModel(g, 72);
    EXPECT_EQ(g.drawLog().last(), "DrawRect 0,57 599x-2") << "51 + 4 - 57";
}

TEST_F(ModelPrintTest, PrintCommandAsksForAPageSetupOnceAndPrintsToThePrinter)
{
    view(true, false, false);
    m->document().addBody(makeBody("B", 1, 1, 1, 0, 0, {{10, -20}, {30, -40}, {20, -60}}));
    m->document().markSaved(); // as read
    const QString pdf = dir.filePath("model.pdf");
    auto toPdf = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };

    // The first print: cancelling the page setup prints nothing and stores nothing.
    EXPECT_FALSE(m->_FilePrint_Action());
    EXPECT_EQ(dialogs.count("pageSetup"), 1);
    EXPECT_EQ(dialogs.count("print"), 0);
    EXPECT_TRUE(storedPageSettings().isEmpty());

    // A page setup confirmed and the print dialog cancelled: the setup is kept.
    dialogs.pageSetupAnswers.push_back([](QPrinter& printer) {
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20)));
        return true;
    });
    EXPECT_FALSE(m->_FilePrint_Action());
    EXPECT_FALSE(storedPageSettings().isEmpty());

    // Later prints reuse it and print.
    dialogs.printAnswers.push_back(toPdf);
    EXPECT_TRUE(m->_FilePrint_Action());
    EXPECT_EQ(dialogs.count("pageSetup"), 2);
    const QByteArray bytes = readBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(m->document().changed());
}

TEST_F(ModelPrintTest, APrinterThatCannotStartIsReported)
{
    veltrano::testing::ExpectedQtMessage refused(QStringLiteral("QPainter::begin(): Returned false"));
    storedPageSettings() = QStringLiteral("size=A4;orientation=portrait;margins=20,20,20,20");
    dialogs.printAnswers.push_back([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("no such folder/model.pdf"));
        return true;
    });
    EXPECT_FALSE(m->_FilePrint_Action());
    EXPECT_EQ(dialogs.messages(), QStringList({"Trouble printing: the printer could not be started"}));
}
