// The vertex list: filling, commits with their dips, unchanged text, key filter, Tab moves, buttons.
#include "modelwindow/ModelWindowFixture.h"

#include "common/Settings.h"
#include "document/DocumentListener.h"
#include "platform/DrawnText.h"

#include "model/PolygonThing.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>

#include <bit>
#include <functional>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Types into, tabs through and clicks around the vertex list of a shown model window, then checks
// the polygon, the cell texts and the calls the neighbours logged. An edit runs from a mouse click
// through the cell editor to a commit on Return, which stores the number in the shown body's
// polygon, rewrites the dips it touches and tells the document's views. Rows count from 0 and
// vertices from 1, and a depth cell holds the stored elevation with its sign turned. Tests that
// ask whether the model changed mark it saved after adding bodies.
class VertexList : public ModelWindowFixture {
protected:
    // One default rectangle shown in the vertex list, its dips marked stale.
    void oneRectangle()
    {
        addBodies(1);
        for (int r = 0; r < vertexList().ListCount(); ++r)
            vertexList().setCell(r, 2, "stale");
    }
    QStringList dips()
    {
        QStringList out;
        for (int r = 0; r < vertexList().ListCount(); ++r)
            out << vertexList().Cell(r, 2);
        return out;
    }
};

} // namespace

TEST_F(VertexList, ShowsTheVerticesOfABodyAndEmptiesForNone)
{
    addBodies(2);
    ASSERT_EQ(vertexList().ListCount(), 4);
    EXPECT_EQ(vertexList().Cell(0, 0), "33.3");
    EXPECT_EQ(vertexList().Cell(2, 1), "33.3") << "depth is minus the elevation";
    EXPECT_EQ(vertexList().Cell(0, 2), ".000");
    EXPECT_EQ(vertexList().Cell(1, 2), "90.0") << "a vertical edge going down";
    m->document().bodies()(1)->myShape->x_raw.append(50);
    m->document().bodies()(1)->myShape->y_raw.append(-50);
    m->showBodyVertices(1);
    EXPECT_EQ(vertexList().ListCount(), 5);
    EXPECT_EQ(vertexList().Cell(4, 1), "50.0");
    EXPECT_EQ(m->showBody(), 1);

    // Bodies count from 1, so 0 names none, just as 3 does with two bodies; both empty the list.
    m->showBodyVertices(0);
    EXPECT_EQ(vertexList().ListCount(), 0);
    EXPECT_EQ(m->showBody(), 1) << "an index that names no body leaves showBody";
    m->showBodyVertices(3);
    EXPECT_EQ(vertexList().ListCount(), 0);
}

TEST_F(VertexList, ACommitMovesTheVertexRewritesItsTwoDipsAndTellsEveryWindow)
{
    oneRectangle();
    openNeighbours();
    markSaved();
    editCell(vertexList(), 0, 0, "0");
    EXPECT_EQ(m->document().bodies()(1)->myShape->x_raw(1), 0);
    // A dip row belongs to the edge leaving that vertex, so moving vertex 1 touches the first row
    // and the last, whose edge closes the polygon. That edge now runs from x 33.3 to 0 while
    // climbing 33.3, hence 45 degrees.
    EXPECT_EQ(dips(), QStringList({".000", "stale", "stale", "-45.0"}));
    EXPECT_TRUE(m->document().changed());
    EXPECT_TRUE(m->isWindowModified());
    // The section hears the body changed and redraws it; it lets a selection go only where its
    // handles no longer sit on the vertices (the recording section holds none).
    EXPECT_EQ(callLog(),
        QStringList({"gravity.recompute", "magnetic.recompute", "gravity.calculated", "magnetic.calculated", "canvas.Refresh erase", "section.loadModelData"}));

    oneRectangle();
    editCell(vertexList(), 2, 1, "100");
    EXPECT_EQ(m->document().bodies()(2)->myShape->y_raw(3), -100);
    // Vertex 3 now lies 66.7 below vertex 4 and 33.3 to the side: the arctangent of 2 is 63.4
    // degrees. The edge from vertex 2 stays vertical at 90.0.
    EXPECT_EQ(dips(), QStringList({"stale", "90.0", "-63.4", "stale"}));
}

// The model window changes a body's vertices and colour through the document, whose views hear
// each change of that body once; a number typed again changes nothing and is not told.
TEST_F(VertexList, EachEditOfAVertexOrAColourIsToldToTheDocumentsViews)
{
    addBodies(2);
    struct Told : DocumentListener {
        std::vector<int32_t> changed;
        void bodyChanged(int32_t i) override { changed.push_back(i); }
    } told;
    m->document().addListener(&told);
    editCell(vertexList(), 0, 0, "0");
    editCell(vertexList(), 0, 0, "0");
    editCell(vertexList(), 1, 1, "40");
    focusVertices();
    clickAdd();
    focusVertices(0);
    clickDelete();
    dialogs.colorAnswers.push_back(QColor(10, 20, 30));
    clickCell(bodiesList(), 0, 7);
    // The listener is a local, so it must come off the document before it goes out of scope, and
    // before an ASSERT can end the test early.
    m->document().removeListener(&told);
    // Four notices for body 2: the x, the depth, the added point and the deleted one. The last,
    // for body 1, is the colour; the repeated 0 adds none.
    EXPECT_EQ(told.changed, std::vector<int32_t>({2, 2, 2, 2, 1}));
    const PolygonThing& p = *m->document().bodies()(2)->myShape;
    ASSERT_EQ(p.x_raw.ubound(), 4);
    EXPECT_EQ(p.y_raw(1), -40) << "vertex 2, depth 40, moved up";
    EXPECT_EQ(m->document().bodies()(1)->myShape->myColor, (Color{10, 20, 30}));
}

TEST_F(VertexList, DepthsAreTypedInTheDisplayUnit)
{
    addBodies(1);
    editCell(vertexList(), 3, 1, "150");
    EXPECT_EQ(m->document().bodies()(1)->myShape->y_raw(4), -150);
    m->changeTokm();
    addBodies(1);
    // Polygons are kept in the unit on display, so 0.15 km is stored as -0.15 and not as -150.
    editCell(vertexList(), 3, 1, "0.15");
    EXPECT_EQ(m->document().bodies()(2)->myShape->y_raw(4), -0.15);
}

// At six significant digits every digit of every cell shows, the decimal separators of a column
// stand in one line, and no number reaches into the column on its right.
TEST_F(VertexList, EveryDigitShowsWithTheSeparatorsInLineAndClearOfTheNextColumn)
{
    settings.significantDigits = 6;
    addBodies(1);
    PolygonThing& shape = *m->document().bodies()(1)->myShape;
    // Magnitudes from about 0.001 to almost 100000, with either sign, give very different lengths
    // on both sides of the separator.
    const double xs[] = {0.06, 12.5, 0.00123456, -98765.4321};
    const double depths[] = {0.06, 1234.5678, 7, 0.0101};
    for (int k = 1; k <= 4; ++k) {
        shape.x_raw(k) = xs[k - 1];
        shape.y_raw(k) = -depths[k - 1];
    }
    m->showBodyVertices(1);
    vertexList().setListIndex(-1);
    ASSERT_EQ(vertexList().Cell(0, 0), ".0600000");

    const std::vector<DrawnRun> runs = drawnText(*vertexList().viewport());
    const QImage image = vertexList().viewport()->grab().toImage();
    for (int column : {0, 1}) {
        int separator = -1;
        for (int row = 0; row < 4; ++row) {
            const QRect cell = vertexList().visualRect(vertexList().model()->index(row, column));
            const QString text = vertexList().Cell(row, column);
            // What the cell drew: one run, the whole number.
            QStringList drawn;
            const DrawnRun* run = nullptr;
            // A run belongs to the cell that contains the point one pixel above the start of its
            // baseline.
            for (const DrawnRun& r : runs)
                if (cell.contains(r.baseline.toPoint() - QPoint(0, 1))) {
                    drawn << r.text;
                    run = &r;
                }
            // Ends the test unless one run drew the full text, which also keeps run from being
            // null where it is used next.
            ASSERT_EQ(drawn, QStringList{text}) << "row " << row << " column " << column;
            const QFontMetrics metrics(run->font);
            const int x = qRound(run->baseline.x());
            const int dot = text.indexOf('.');
            // The separator stands after the digits to its left; a text without one is measured to
            // its end, where the separator would follow.
            const int at = x + metrics.horizontalAdvance(dot < 0 ? text : text.left(dot));
            if (separator < 0)
                separator = at;
            EXPECT_EQ(at, separator) << text.toStdString() << " in column " << column;
            EXPECT_LT(x + metrics.horizontalAdvance(text), cell.right()) << text.toStdString();
            // Nothing dark in the cell's last two pixel columns.
            for (int px = cell.right() - 1; px <= cell.right(); ++px)
                for (int py = cell.top(); py <= cell.bottom(); ++py)
                    ASSERT_GT(image.pixelColor(px, py).lightness(), 160)
                        << text.toStdString() << " touches the next column at " << px << "," << py;
        }
    }
}

TEST_F(VertexList, RetypingTheSameNumberDoesNothing)
{
    oneRectangle();
    openNeighbours();
    markSaved();
    // Stores exactly what the typed text reads as. A cell's text is rounded, so retyping what it
    // shows could differ from the number behind it.
    m->document().bodies()(1)->myShape->x_raw(2) = 66.7;
    editCell(vertexList(), 1, 0, "66.70");
    EXPECT_TRUE(callLog().isEmpty()) << callLog().join(", ").toStdString();
    EXPECT_FALSE(m->document().changed());
    EXPECT_EQ(dips(), QStringList({"stale", "stale", "stale", "stale"}));
}

TEST_F(VertexList, OnlyNumberKeysAreTyped)
{
    addBodies(1);
    for (int column : {0, 1}) {
        clickCell(vertexList(), 0, column);
        key(Qt::Key_A, Qt::ControlModifier);
        // The x is dropped while the minus, the point, digits and e get through; a half-typed
        // number is accepted at this stage and judged on commit.
        type("x-1.5e");
        EXPECT_EQ(vertexList().activeEditor()->text(), "-1.5e");
        key(Qt::Key_Escape);
    }
}

// A vertex cell refuses text that is not a whole number with a beep; the vertex stays.
TEST_F(VertexList, TextThatIsNoWholeNumberIsRefused)
{
    addBodies(1);
    const double x = m->document().bodies()(1)->myShape->x_raw(1);
    const double y = m->document().bodies()(1)->myShape->y_raw(1);
    m->markSaved();
    // Four texts in two columns make the eight beeps. The text -1.5e passes the key filter, so the
    // refusal has to come from the commit.
    for (const char* text : {"0,5", "-1.5e", "1.2.3", "-"}) {
        editCell(vertexList(), 0, 0, text);
        editCell(vertexList(), 0, 1, text);
    }
    EXPECT_EQ(dialogs.count("beep"), 8);
    EXPECT_EQ(m->document().bodies()(1)->myShape->x_raw(1), x);
    EXPECT_EQ(m->document().bodies()(1)->myShape->y_raw(1), y);
    EXPECT_EQ(vertexList().Cell(0, 0), m->formattedString(x));
    EXPECT_FALSE(m->document().changed());
    // In kilometres a vertex beyond the range of a double in metres is refused too.
    m->changeTokm();
    const double xKm = m->document().bodies()(1)->myShape->x_raw(1);
    // 1e306 itself fits a double, but in metres it would be 1e309, beyond the limit of about
    // 1.8e308.
    editCell(vertexList(), 0, 0, "1e306");
    EXPECT_EQ(dialogs.count("beep"), 9);
    EXPECT_EQ(m->document().bodies()(1)->myShape->x_raw(1), xKm);
}

namespace {

struct VertexTab {
    const char* name;
    int row, column;
    bool shift;
    int toRow, toColumn; // -1: the key is left to the list and no cell is opened
};

// The case as test output shows it (CTest's names carry no parameter values).
void PrintTo(const VertexTab& c, std::ostream* os)
{
    *os << c.name;
}

class VertexListTab : public ModelWindowFixture, public ::testing::WithParamInterface<VertexTab> {};

} // namespace

TEST_P(VertexListTab, MovesBetweenXAndDepthWithWrapBackwards)
{
    const VertexTab& c = GetParam();
    addBodies(1);
    vertexList().EditCell(c.row, c.column);
    if (c.shift)
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        key(Qt::Key_Tab);
    EXPECT_EQ(vertexList().editRow(), c.toRow);
    EXPECT_EQ(vertexList().editColumn(), c.toRow < 0 ? -1 : c.toColumn);
    if (c.toRow >= 0) {
        EXPECT_EQ(vertexList().activeEditor()->selectedText(), vertexList().Cell(c.toRow, c.toColumn));
    }
}

// Four vertices give rows 0 to 3, and the dip column is passed over. Backwards the first x wraps
// to the last depth, row 3 and column 1; forwards the last depth does not wrap.
INSTANTIATE_TEST_SUITE_P(Moves, VertexListTab,
    ::testing::Values(VertexTab{"XToDepth", 0, 0, false, 0, 1}, VertexTab{"DepthToNextX", 0, 1, false, 1, 0},
        VertexTab{"LastDepthOpensNothing", 3, 1, false, -1, -1}, VertexTab{"BackFromFirstX", 0, 0, true, 3, 1},
        VertexTab{"BackToX", 2, 1, true, 2, 0}, VertexTab{"BackToRowAbove", 2, 0, true, 1, 1}),
    [](const ::testing::TestParamInfo<VertexTab>& p) { return std::string(p.param.name); });

TEST_F(VertexList, FocusSetsTheButtonsForVertices)
{
    focusVertices();
    EXPECT_FALSE(m->AddBodyButton()->isEnabled()) << "no body to add a point to";
    EXPECT_EQ(m->AddBodyButton()->text(), "Add Point");
    EXPECT_EQ(m->DeleteBodyButton()->text(), "Delete Point");
    addBodies(1);
    focusVertices();
    EXPECT_TRUE(m->AddBodyButton()->isEnabled());
    EXPECT_TRUE(m->DeleteBodyButton()->isEnabled()) << "four vertices";
    m->document().bodies()(1)->myShape->x_raw.resize(3);
    m->document().bodies()(1)->myShape->y_raw.resize(3);
    m->showBodyVertices(1);
    // Focus has to leave the vertex list and come back, because the buttons are set as the list
    // gains it.
    bodiesList().setFocus();
    focusVertices();
    EXPECT_FALSE(m->DeleteBodyButton()->isEnabled()) << "a polygon keeps three vertices";
}

TEST_F(VertexList, SelectBodyFindsTheRowByItsId)
{
    addBodies(3);
    m->selectBody(2);
    EXPECT_EQ(bodiesList().ListIndex(), 1);
    EXPECT_EQ(m->showBody(), 2) << "the vertex list follows the selected row";
    m->selectBody(7);
    EXPECT_EQ(bodiesList().ListIndex(), 1);
}

TEST_F(VertexList, RowsCompareByTheirNumbers)
{
    addBodies(1);
    // Compared as text, 10 would sort before 9; the numeric answer is -1 for 9 against 10.
    vertexList().setCell(0, 0, "9");
    vertexList().setCell(1, 0, "10");
    int result = 0;
    EXPECT_TRUE(m->GeometryListBox_CompareRows(0, 1, 0, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(m->GeometryListBox_CompareRows(1, 0, 0, result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m->GeometryListBox_CompareRows(1, 1, 0, result));
    EXPECT_EQ(result, 0);
}

TEST_F(VertexList, AfterAModelWithoutBodiesNothingReachesAMissingBody)
{
    addBodies(2);
    // What reading a model without bodies leaves: no body, and the body shown gone with the
    // others (the window holds it by its identity, which names no body any more).
    m->document().replaceBodies(BodyList());
    bodiesList().DeleteAllRows();
    m->showBodyVertices(2);
    EXPECT_EQ(vertexList().ListCount(), 0);
    ASSERT_EQ(m->showBody(), 0);
    focusVertices();
    // Switched on by hand: a disabled button would swallow the click and the handlers would not be
    // put to the test.
    m->AddBodyButton()->setEnabled(true);
    m->DeleteBodyButton()->setEnabled(true);
    markSaved();
    clickAdd();
    clickDelete();
    m->GeometryListBox_CellLostFocus(0, 0);
    // With the bodies list focused, Delete goes for a body instead of a vertex.
    bodiesList().setFocus();
    clickDelete();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(m->document().changed());
    EXPECT_EQ(m->document().bodies().ubound(), 0);
}

TEST_F(VertexList, ShowingTheBodyAgainFormatsOnlyTheNumbersThatChanged)
{
    addBodies(1);
    const body& b = *m->document().bodies()(1);
    PolygonThing& shape = *b.myShape;
    const int n = shape.x_raw.ubound();
    // Lists x, depth and dip for each vertex in turn, the order of writtenVertexTexts, so a cell
    // sits at index 3 * row + column.
    auto values = [&] {
        std::vector<double> v;
        for (int32_t k = 1; k <= n; ++k)
            v.insert(v.end(), {shape.x_raw(k), -shape.y_raw(k), b.dip(k)});
        return v;
    };
    const int keptDigits = settings.significantDigits;
    struct Case {
        const char* name;
        std::function<void()> change;
        int formatted; // -1: one for every value that changed
    };
    // The cases run in order on one body and build on each other: the third undoes the second and
    // the last restores the digits. Where the count is -1 it is measured, since a shift along x
    // can alter a dip by rounding and a vertical edge can keep its dip when one end moves down.
    const Case cases[] = {
        {"nothing changed", [] {}, 0},
        {"the body moved right", [&] { for (double& x : shape.x_raw) x += 7.25; }, -1},
        {"the body moved back", [&] { for (double& x : shape.x_raw) x -= 7.25; }, -1},
        {"one vertex moved down", [&] { shape.y_raw(2) -= 3; }, -1},
        {"a text typed over an x", [&] { vertexList().setCell(1, 0, QStringLiteral("12.000")); }, 1},
        {"a text typed over a dip", [&] { vertexList().setCell(3, 2, QStringLiteral("abc")); }, 1},
        {"more significant digits", [&] { settings.significantDigits = keptDigits + 2; }, 3 * n},
        {"the digits as they were", [&] { settings.significantDigits = keptDigits; }, 3 * n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> before = values();
        c.change();
        const std::vector<double> after = values();
        // Counts by bit pattern, so that even a change between 0 and -0 is seen.
        int changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i)
            changed += std::bit_cast<uint64_t>(after[i]) != std::bit_cast<uint64_t>(before[i]) ? 1 : 0;
        // A number formatted again leaves a text made anew; the texts held here keep their
        // buffers alive, so a new text never lands where an old one was.
        const std::vector<QString> held = ModelTableInternals::writtenVertexTexts(*m);
        // A text typed over a cell changes no value, so the window must notice it by the text; a
        // new digit count concerns all 3 * n cells.
        m->showBodyVertices(1);
        const std::vector<QString> written = ModelTableInternals::writtenVertexTexts(*m);
        ASSERT_EQ(written.size(), held.size());
        int formatted = 0;
        // Copies of a QString share one buffer, so an equal pointer means the text was kept.
        // Comparing characters would miss a number formatted anew to the same text.
        for (std::size_t i = 0; i < written.size(); ++i)
            formatted += written[i].constData() != held[i].constData() ? 1 : 0;
        EXPECT_EQ(formatted, c.formatted < 0 ? changed : c.formatted);
        for (int r = 0; r < n; ++r)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(vertexList().Cell(r, column),
                    m->formattedString(after[static_cast<std::size_t>(3 * r + column)]))
                    << "row " << r << ", column " << column;
    }
}
