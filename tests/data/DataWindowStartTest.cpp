// Opening the gravity data window, fitting its rows to the station count, and the count field.
#include "data/DataWindowFixture.h"

#include "platform/UnixButton.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class Start : public DataWindowFixture {};

QStringList numbers(int from, int to)
{
    QStringList ids;
    for (int k = from; k <= to; ++k)
        ids << QString::number(k);
    return ids;
}

} // namespace

TEST_F(Start, ANewWindowSpreadsElevenStationsOverTheSection)
{
    ASSERT_EQ(m->leftEdge, 0);
    ASSERT_EQ(m->rightEdge, 100);
    openData();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Gravity Data[*]"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->myMeasurements.ubound(), 11);
    EXPECT_EQ(column(0), numbers(1, 11));
    EXPECT_EQ(column(1), QStringList({".000", "10.0", "20.0", "30.0", "40.0", "50.0", "60.0", "70.0", "80.0",
                             "90.0", "100"}));
    EXPECT_EQ(column(2), QStringList(11, ".000"));
    EXPECT_EQ(column(3), QStringList(11, ""));
    EXPECT_EQ(column(4), QStringList(11, ".000"));
    EXPECT_EQ(list().ColumnCount(), 5);
    EXPECT_EQ(w->revTimeColumn, 4);
    EXPECT_EQ(list().Heading(1), QStringLiteral("X (m)"));
    EXPECT_EQ(list().Heading(4), QStringLiteral("Calculated"));
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("11"));
    EXPECT_EQ(w->DCOffsetEF()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit:"));
    EXPECT_FALSE(w->isWindowModified());
    for (const Measurement& s : w->myMeasurements) {
        EXPECT_EQ(s.myDataWindow, w);
        EXPECT_EQ(s.ObsAnomaly, -9999);
        EXPECT_EQ(s.ObsError, 0);
    }
    EXPECT_DOUBLE_EQ(w->myMeasurements(4).x, 30);
}

TEST_F(Start, TheErrorColumnAndKilometresShapeTheColumns)
{
    Utilities::useErrorBars = true;
    m->changeTokm();
    openData();
    EXPECT_EQ(list().ColumnCount(), 6);
    EXPECT_EQ(w->revTimeColumn, 5);
    QStringList headings;
    for (int c = 0; c < 6; ++c)
        headings << list().Heading(c);
    EXPECT_EQ(headings, QStringList({"ID", "X (km)", "Z (km)", "Observed", "± Error", "Calculated"}));
    EXPECT_EQ(column(4), QStringList(11, ""));
    EXPECT_EQ(column(5), QStringList(11, ".000"));
    EXPECT_EQ(cell(1, 1), f(0.01));
    EXPECT_EQ(cell(10, 1), f(0.1));
    EXPECT_DOUBLE_EQ(w->myMeasurements(11).x, 100) << "the stations keep metres";
    EXPECT_EQ(list().effectiveCellType(0, 4), EditableList::Type::Editable);
    EXPECT_EQ(list().effectiveCellType(0, 5), EditableList::Type::Normal);
    EXPECT_EQ(list().effectiveCellType(0, 0), EditableList::Type::Normal);
}

TEST_F(Start, WithoutAModelWindowNothingChanges)
{
    openData();
    w->numMeasurements = 3;
    EXPECT_FALSE(w->start(nullptr));
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->myModelTable, m);
}

TEST_F(Start, RaisingTheCountAppendsStationsSpreadByTheirRows)
{
    openData();
    linkSection();
    typeCount("15");
    ASSERT_EQ(list().ListCount(), 15);
    EXPECT_EQ(column(0), numbers(1, 15));
    EXPECT_DOUBLE_EQ(w->myMeasurements(12).x, 100.0 * 11 / 14);
    EXPECT_DOUBLE_EQ(w->myMeasurements(13).x, 100.0 * 12 / 14);
    EXPECT_DOUBLE_EQ(w->myMeasurements(14).x, 100.0 * 13 / 14);
    EXPECT_DOUBLE_EQ(w->myMeasurements(15).x, 100);
    EXPECT_NEAR(w->myMeasurements(12).x, 78.5714, 1e-4);
    EXPECT_DOUBLE_EQ(w->myMeasurements(2).x, 10) << "the older rows keep their positions";
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"})) << "one reload, after the last row";
    EXPECT_FALSE(w->isWindowModified());
}

TEST_F(Start, LoweringTheCountAfterSortingRemovesExactlyTheHigherIds)
{
    openData();
    // Sorted by X with two clicks on its heading, descending: the highest IDs come first.
    clickHeading(1);
    clickHeading(1);
    ASSERT_EQ(cell(0, 0), QStringLiteral("11"));
    typeCount("5");
    EXPECT_EQ(list().ListCount(), 5);
    EXPECT_EQ(w->myMeasurements.ubound(), 5);
    EXPECT_EQ(column(0), QStringList({"5", "4", "3", "2", "1"}));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cell(row, 1), f(w->myMeasurements(w->stationOfRow(row)).x)) << "row " << row;
}

TEST_F(Start, ACountIsAWholeNumberFromOneTo100000)
{
    openData();
    struct Case {
        const char* text;
        int rows; // 0: refused with a beep
    };
    for (const Case c : {Case{"0", 0}, Case{"-3", 0}, Case{"abc", 0}, Case{"0.5", 0}, Case{"", 0},
             Case{"100001", 0}, Case{"7.6", 0}, Case{"3,5", 0}, Case{"7x", 0}, Case{"1e1", 10}, Case{"12", 12}}) {
        const int beeps = dialogs.count("beep");
        const int before = list().ListCount();
        typeCount(c.text);
        if (c.rows == 0) {
            EXPECT_EQ(dialogs.count("beep"), beeps + 1) << c.text;
            EXPECT_EQ(list().ListCount(), before) << c.text;
            EXPECT_EQ(w->EditNumMeasurements()->text(), QString::number(before)) << c.text;
        } else {
            EXPECT_EQ(list().ListCount(), c.rows) << c.text;
            EXPECT_EQ(w->numMeasurements, c.rows) << c.text;
        }
    }
    // Page Down commits as Return does.
    w->EditNumMeasurements()->setFocus();
    w->EditNumMeasurements()->setText(QStringLiteral("9"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(list().ListCount(), 9);
}

TEST_F(Start, AStationWhosePositionWasClearedGetsOneAgainFromTheCellItKept)
{
    openData();
    // Emptying X clears the position; Z keeps its text "-50.0" (50 m deep).
    editCell(3, 2, "-50");
    ASSERT_DOUBLE_EQ(w->myMeasurements(4).z, 50);
    editCell(3, 1, "");
    ASSERT_EQ(w->myMeasurements(4).x, -9999);
    ASSERT_EQ(w->myMeasurements(4).z, -9999);
    ASSERT_EQ(cell(3, 2), f(-50));
    typeCount("11");
    const Measurement& s = w->myMeasurements(4);
    EXPECT_DOUBLE_EQ(s.x, 30) << "the spread X of its row";
    EXPECT_DOUBLE_EQ(s.z, 50) << "the depth its Z cell shows, never -9999";
    EXPECT_EQ(cell(3, 1), f(30));
    EXPECT_EQ(cell(3, 4), f(0));
}

TEST_F(Start, WindowGravityDataOpensTheWindowOnceAndShowsItAgain)
{
    EXPECT_TRUE(m->_WindowData_Action());
    w = dynamic_cast<DataWindow*>(m->myDataWindow);
    ASSERT_NE(w, nullptr);
    w->hide();
    EXPECT_TRUE(m->_WindowData_Action());
    EXPECT_EQ(m->myDataWindow, w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(WindowList::instance().count(), 2);
}

TEST_F(Start, ClosingClearsTheLinkAndStoresTheFrame)
{
    openData();
    w->setFrame(120, 80, 300, 400);
    QPointer<DataWindow> window(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m->myDataWindow, nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(m->gravWinLimits(1), 120);
    EXPECT_EQ(m->gravWinLimits(2), 80);
    EXPECT_EQ(m->gravWinLimits(3), 300);
    EXPECT_EQ(m->gravWinLimits(4), 400);
    w = nullptr;
}
