// Editing the station list: what a finished cell edit stores, what follows it, moving the editor, keys and sorting.
#include "data/DataWindowFixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The tests type into list cells and compare the stored station, the cell text and the calls
// recorded from the linked section window. List rows count from 0 and stations from 1, so row 2 is
// station 3 until the list is sorted. Column 1 is X, column 2 the depth with its sign turned,
// column 3 the observed value, and column 4 the calculated value or, with error bars on, the
// error.
class Editing : public DataWindowFixture {
protected:
    void SetUp() override
    {
        DataWindowFixture::SetUp();
        openData();
        linkSection();
    }
};

} // namespace

TEST_F(Editing, ANewObservedValueIsStoredAndRefreshesTheMisfitAndTheObservedPoints)
{
    // Only this station has an observed value and nothing is calculated yet, so the misfit is
    // sqrt(4.5 * 4.5 / 1) = 4.5.
    editCell(2, 3, "4.5");
    EXPECT_EQ(w->stations()(3).ObsAnomaly, 4.5);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 4.5 mGal"));
    EXPECT_EQ(callLog(), QStringList({observedLog()})) << "the calculated profile is not reloaded";
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(Editing, EmptyingACoordinateTakesThePositionAwayAndTheOtherCellKeepsItsText)
{
    editCell(4, 3, "7");
    callLog().clear();
    editCell(4, 2, "");
    // A reference, not a copy: the checks after each later edit read the station's current values
    // through it.
    const Measurement& s = w->stations()(5);
    EXPECT_EQ(s.x, -9999);
    EXPECT_EQ(s.z, -9999);
    // Without a position nothing can be computed, so the observed 7 stands in as the calculated
    // value and the residual is 0.
    EXPECT_EQ(s.totalCalcAnomaly, 7);
    EXPECT_EQ(cell(4, 1), f(40));
    EXPECT_EQ(cell(4, 4), QString()) << "no calculated value without a position";
    EXPECT_EQ(callLog(), QStringList({observedLog(), "section.loadModelData"})) << "the calculated profile loses the station";

    // An observed value typed now is its calculated value too.
    editCell(4, 3, "9");
    EXPECT_EQ(s.totalCalcAnomaly, 9);

    // Both coordinates typed: the station is computed there and the calculated profile reloaded.
    callLog().clear();
    // X is not typed again: it comes from the 40 still in its cell. The elevation -20 is stored as
    // depth 20.
    editCell(4, 2, "-20");
    EXPECT_DOUBLE_EQ(s.x, 40);
    EXPECT_DOUBLE_EQ(s.z, 20);
    EXPECT_EQ(s.totalCalcAnomaly, 0);
    EXPECT_EQ(cell(4, 4), f(0));
    EXPECT_EQ(callLog(), QStringList({observedLog(), "section.loadModelData"}));
}

TEST_F(Editing, AStationWithoutAPositionKeepsItsCellsEmptyOnEveryRedisplay)
{
    editCell(4, 1, "");
    editCell(4, 2, "");
    ASSERT_EQ(cell(4, 4), QString());
    // Each of the next four calls redisplays values by another route, and none may write the -9999
    // marker into a cell.
    m->changeTokm();
    w->refreshAllValues();
    w->demean();
    recomputeBodyAt(*w, 1);
    EXPECT_EQ(cell(4, 1), QString()) << "never the marker, which at 3 digits reads -10000";
    EXPECT_EQ(cell(4, 2), QString());
    EXPECT_EQ(cell(4, 4), QString());
    EXPECT_EQ(w->stations()(5).x, -9999);
}

TEST_F(Editing, AnXEditStoresThePositionBothCellsShowInTheDisplayUnit)
{
    m->changeTokm();
    callLog().clear();
    // 0.25 km is stored as 250 m, because stations hold metres whatever unit the list shows.
    editCell(0, 1, "0.25");
    EXPECT_DOUBLE_EQ(w->stations()(1).x, 250);
    EXPECT_EQ(w->stations()(1).z, 0);
    EXPECT_EQ(callLog(), QStringList({observedLog(), "section.loadModelData"}));
}

// Text that is not a whole number is refused with a beep in every value cell: nothing changes
// and the cell shows the stored value again, as the column formats it.
TEST_F(Editing, TextThatIsNoWholeNumberIsRefusedInEveryCell)
{
    // Error bars turn column 4 into the editable error column, which the last two cases need.
    settings.useErrorBars = true;
    w->changeErrorsView();
    editCell(2, 3, "4.5");
    editCell(2, 4, "0.2");
    // The two valid edits above set the modified flag and filled the log; both are cleared so that
    // only a refused edit could set them again.
    w->setWindowModified(false);
    callLog().clear();
    const Measurement& s = w->stations()(3);
    // A copy taken before the refused edits, while s follows the live station.
    const Measurement before = s;
    struct Case { int column; const char* text; };
    // Several texts begin with a valid number, such as "20x" or "4.5.1": a parser that stops at
    // the first bad character would store 20 or 4.5.
    const Case cases[] = {
        {1, "0,5"}, {1, "abc"}, {1, "20x"}, {2, "1e"}, {2, "-"}, {3, "0,5"}, {3, "abc"}, {3, "4.5.1"},
        {4, "0,2"}, {4, "x"},
    };
    for (const Case& c : cases) {
        const int beeps = dialogs.count("beep");
        editCell(2, c.column, c.text);
        EXPECT_EQ(dialogs.count("beep"), beeps + 1) << c.column << " " << c.text;
        EXPECT_EQ(s.x, before.x);
        EXPECT_EQ(s.z, before.z);
        EXPECT_EQ(s.ObsAnomaly, 4.5);
        EXPECT_EQ(s.ObsError, 0.2);
    }
    EXPECT_EQ(cell(2, 1), f(before.x));
    EXPECT_EQ(cell(2, 2), f(-before.z));
    EXPECT_EQ(cell(2, 3), f(4.5));
    EXPECT_EQ(cell(2, 4), f(0.2));
    EXPECT_TRUE(callLog().isEmpty());
    EXPECT_FALSE(w->isWindowModified());
}

// After every commit a cell shows the stored value as its column formats it.
TEST_F(Editing, ACommittedCellShowsTheStoredValueFormatted)
{
    editCell(0, 1, "10");
    EXPECT_EQ(cell(0, 1), f(10));
    editCell(0, 2, "-2.5");
    EXPECT_EQ(cell(0, 2), f(-2.5));
    EXPECT_EQ(cell(0, 1), f(10));
    editCell(0, 3, "0.5");
    EXPECT_EQ(cell(0, 3), f(0.5));
    EXPECT_EQ(w->stations()(1).ObsAnomaly, 0.5);
}

// An edit of X stores the Z the other cell shows: while that cell shows the stored depth as the
// list formats it, every digit of the stored depth is kept.
TEST_F(Editing, EditingOneCoordinateKeepsEveryDigitOfTheOther)
{
    w->stations().move(2, 12.3456, -0.98765);
    const Measurement& s = w->stations()(2);
    // The cells are filled by hand with the rounded text of the new position, the state in which
    // the stored depth must survive an edit of X.
    list().setCell(1, 1, f(s.x));
    list().setCell(1, 2, f(-s.z));
    editCell(1, 1, "20");
    EXPECT_EQ(s.x, 20);
    // An exact comparison on purpose: a depth read back from rounded cell text would differ in its
    // last digits.
    EXPECT_EQ(s.z, -0.98765);
    EXPECT_EQ(cell(1, 2), f(0.98765));
}

// A typed position whose value in metres would not be finite is refused like text that is no number.
TEST_F(Editing, APositionThatOverflowsInMetresIsRefused)
{
    m->changeTokm();
    const Measurement before = w->stations()(1);
    // The number is finite as typed, but 1e306 km is 1e309 m, beyond the largest double of about
    // 1.8e308.
    editCell(0, 1, "1e306");
    EXPECT_EQ(dialogs.count("beep"), 1);
    EXPECT_EQ(w->stations()(1).x, before.x);
    EXPECT_EQ(cell(0, 1), f(before.x / 1000));
    editCell(0, 2, "-1e306");
    EXPECT_EQ(dialogs.count("beep"), 2);
    EXPECT_EQ(w->stations()(1).z, before.z);
}

TEST_F(Editing, TheErrorColumnStoresErrors)
{
    settings.useErrorBars = true;
    w->changeErrorsView();
    editCell(0, 4, "0.2");
    EXPECT_EQ(w->stations()(1).ObsError, 0.2);
    EXPECT_TRUE(w->isWindowModified());
}

TEST_F(Editing, TheEditorMovesOverTheEditableCellsAndWrapsAround)
{
    struct Case {
        const char* name;
        bool errorColumn;
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int toRow, toColumn;
    };
    // The window opens with 11 stations, so the last row is 10. Columns 1 to 3 can be edited, and
    // column 4 too when errors are shown.
    const int last = 10;
    for (const Case c : {
             Case{"Tab", false, 0, 1, Qt::Key_Tab, {}, 0, 2},
             Case{"TabAtTheLastCell", false, last, 3, Qt::Key_Tab, {}, 0, 1},
             Case{"TabAtTheRowsEnd", false, 2, 3, Qt::Key_Tab, {}, 3, 1},
             Case{"RightArrow", false, 2, 2, Qt::Key_Right, {}, 2, 3},
             Case{"ShiftTabAtTheFirstCell", false, 0, 1, Qt::Key_Backtab, Qt::ShiftModifier, last, 3},
             Case{"LeftArrow", false, 3, 1, Qt::Key_Left, {}, 2, 3},
             Case{"DownOnTheLastRow", false, last, 2, Qt::Key_Down, {}, 0, 2},
             Case{"UpOnTheFirstRow", false, 0, 2, Qt::Key_Up, {}, last, 2},
             Case{"TabFromObservedToError", true, 1, 3, Qt::Key_Tab, {}, 1, 4},
             Case{"ShiftTabToTheError", true, 0, 1, Qt::Key_Backtab, Qt::ShiftModifier, last, 4},
         }) {
        // Set for every case, on or off, so that no case inherits the columns of the one before.
        settings.useErrorBars = c.errorColumn;
        w->changeErrorsView();
        clickCell(c.row, c.column);
        ASSERT_TRUE(list().isEditing()) << c.name;
        key(c.key, c.mods);
        EXPECT_EQ(list().editRow(), c.toRow) << c.name;
        EXPECT_EQ(list().editColumn(), c.toColumn) << c.name;
        ASSERT_NE(list().activeEditor(), nullptr) << c.name;
        // The whole text must be selected after a move, so that typing replaces the old value.
        EXPECT_EQ(list().activeEditor()->selectedText(), list().activeEditor()->text()) << c.name;
        // Ends the edit, so the next case starts from its own click and not from an open editor.
        key(Qt::Key_Escape);
    }
}

TEST_F(Editing, TheListTakesOnlyNumberKeysWhileNoCellIsEdited)
{
    auto keyOf = [](const QString& text) {
        ListKey k;
        k.key = text;
        return k;
    };
    const ListKey letter = keyOf(QStringLiteral("a"));
    const ListKey space = keyOf(QStringLiteral(" "));
    const ListKey arrow = keyOf(QString(QChar(30)));
    const ListKey digit = keyOf(QStringLiteral("7"));
    const ListKey minus = keyOf(QStringLiteral("-"));
    const ListKey tab = keyOf(QString(QChar(9)));
    // True means the key is used up and does nothing in the list; false lets it through. Tab
    // passes along with the digits and the minus sign.
    EXPECT_TRUE(w->DataListBox_KeyDown(letter));
    EXPECT_TRUE(w->DataListBox_KeyDown(space));
    EXPECT_TRUE(w->DataListBox_KeyDown(arrow));
    EXPECT_FALSE(w->DataListBox_KeyDown(digit));
    EXPECT_FALSE(w->DataListBox_KeyDown(minus));
    EXPECT_FALSE(w->DataListBox_KeyDown(tab));
}

TEST_F(Editing, EveryColumnSortsByItsNumbers)
{
    // Twelve stations give two-digit numbers, which sorting as text would put before 2.
    typeCount("12");
    clickHeading(0);
    EXPECT_EQ(cell(1, 0), QStringLiteral("2"));
    EXPECT_EQ(cell(9, 0), QStringLiteral("10")) << "2 comes before 10";
    // Starts at a value no comparison should leave, so the 0 below proves that "5" and "5.0" were
    // compared and found equal.
    int result = 7;
    list().setCell(0, 3, "5");
    list().setCell(1, 3, "5.0");
    EXPECT_TRUE(w->DataListBox_CompareRows(0, 1, 3, result));
    EXPECT_EQ(result, 0);
    // An edit after sorting still reaches the station of its row.
    clickHeading(1);
    // The second click on the same heading reverses the order, so row 0 no longer holds station 1.
    clickHeading(1);
    editCell(0, 3, "3");
    EXPECT_EQ(w->stations()(w->stationOfRow(0)).ObsAnomaly, 3);
    EXPECT_NE(w->stationOfRow(0), 1) << "the list is sorted";
    // Counting over all stations shows that the 3 reached one station only, and not also the one
    // numbered after the row.
    int stored = 0;
    for (const Measurement& s : w->stations())
        stored += s.ObsAnomaly == 3 ? 1 : 0;
    EXPECT_EQ(stored, 1);
}
