// Opening the magnetic data window, fitting its rows to the station count, closing it.
#include "data/MagWindowFixture.h"

#include "platform/UnixButton.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class MagStart : public MagWindowFixture {};

QStringList numbers(int from, int to)
{
    QStringList ids;
    for (int k = from; k <= to; ++k)
        ids << QString::number(k);
    return ids;
}

bool missing(const Vector3dRef& v)
{
    return v && v->x == -9999 && v->y == -9999 && v->z == -9999;
}

} // namespace

TEST_F(MagStart, ANewWindowSpreadsElevenStationsOverTheSection)
{
    ASSERT_EQ(m->leftEdge, 0);
    ASSERT_EQ(m->rightEdge, 100);
    openMag();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Magnetic Data[*]"));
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
    QStringList headings;
    for (int c = 0; c < 5; ++c)
        headings << list().Heading(c);
    EXPECT_EQ(headings, QStringList({"ID", "X (m)", "Z (m)", "Observed", "Calculated"}));
    EXPECT_EQ(w->EditNumMeasurements()->text(), QStringLiteral("11"));
    EXPECT_EQ(w->DCOffsetEF()->text(), QString()) << "unlike the gravity window's 0.0";
    EXPECT_EQ(w->DCoffset, 0);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit:"));
    EXPECT_EQ(w->CalcOffsetButton()->text(), QStringLiteral("Use Mean Offset"));
    QComboBox* popup = w->componentPopup();
    ASSERT_EQ(popup->count(), 3);
    EXPECT_EQ(popup->itemText(0), QStringLiteral("Total field"));
    EXPECT_EQ(popup->itemText(1), QStringLiteral("Horizontal field"));
    EXPECT_EQ(popup->itemText(2), QStringLiteral("Vertical field"));
    EXPECT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(w->componentShown(), MagComponent::Total);
    EXPECT_FALSE(w->isWindowModified());
    for (const MagMeasurement& s : w->myMeasurements) {
        EXPECT_EQ(s.myDataWindow, static_cast<StationOwner*>(w));
        EXPECT_TRUE(missing(s.ObsAnomaly));
        EXPECT_TRUE(missing(s.ObsError));
        EXPECT_EQ(s.z, 0);
    }
    EXPECT_DOUBLE_EQ(w->myMeasurements(4).x, 30);
}

TEST_F(MagStart, TheErrorColumnAndKilometresShapeTheColumns)
{
    Utilities::useErrorBars = true;
    m->changeTokm();
    openMag();
    EXPECT_EQ(list().ColumnCount(), 6);
    EXPECT_EQ(w->revTimeColumn, 5);
    QStringList headings;
    for (int c = 0; c < 6; ++c)
        headings << list().Heading(c);
    EXPECT_EQ(headings, QStringList({"ID", "X (km)", "Z (km)", "Observed", "± Error", "Calculated"}))
        << "kilometre values under kilometre headings";
    EXPECT_EQ(column(4), QStringList(11, ""));
    EXPECT_EQ(column(5), QStringList(11, ".000"));
    EXPECT_EQ(cell(1, 1), f(0.01));
    EXPECT_DOUBLE_EQ(w->myMeasurements(11).x, 100) << "the stations keep metres";
    EXPECT_EQ(list().effectiveCellType(0, 4), EditableList::Type::Editable);
    EXPECT_EQ(list().effectiveCellType(0, 5), EditableList::Type::Normal);
    EXPECT_EQ(list().effectiveCellType(0, 0), EditableList::Type::Normal);
}

TEST_F(MagStart, WithoutAModelWindowNothingChanges)
{
    openMag();
    w->numMeasurements = 3;
    EXPECT_FALSE(w->start(nullptr));
    EXPECT_EQ(list().ListCount(), 11);
    EXPECT_EQ(w->myModelTable, m);
}

TEST_F(MagStart, RaisingTheCountAppendsStationsAndKeepsTheOldOnes)
{
    Utilities::useErrorBars = true;
    openMag();
    linkSection();
    editCell(1, 4, "0.5");
    typeCount("13");
    ASSERT_EQ(list().ListCount(), 13);
    EXPECT_EQ(column(0), numbers(1, 13));
    EXPECT_DOUBLE_EQ(w->myMeasurements(12).x, 100.0 * 11 / 12);
    EXPECT_DOUBLE_EQ(w->myMeasurements(13).x, 100);
    EXPECT_DOUBLE_EQ(w->myMeasurements(2).x, 10) << "the older rows keep their positions";
    EXPECT_EQ(w->myMeasurements(2).ObsError->y, 0.5) << "errors survive a new count";
    EXPECT_EQ(cell(1, 4), f(0.5));
    EXPECT_TRUE(missing(w->myMeasurements(13).ObsError));
    EXPECT_EQ(callLog().count("section.loadModelData"), 1) << "one reload per start";
}

TEST_F(MagStart, StationsDroppedByALowerCountComeBackNew)
{
    openMag();
    editCell(9, 3, "42");
    // Sorted by X descending: the highest IDs come first.
    clickHeading(1);
    clickHeading(1);
    ASSERT_EQ(cell(0, 0), QStringLiteral("11"));
    typeCount("5");
    EXPECT_EQ(list().ListCount(), 5);
    EXPECT_EQ(w->myMeasurements.ubound(), 5);
    EXPECT_EQ(column(0), QStringList({"5", "4", "3", "2", "1"}));
    typeCount("11");
    EXPECT_EQ(w->myMeasurements.ubound(), 11);
    EXPECT_TRUE(missing(w->myMeasurements(10).ObsAnomaly)) << "station 10 is a new one";
    EXPECT_EQ(cell(rowOf(10), 3), QString());
}

TEST_F(MagStart, ACountIsAWholeNumberFromOneTo100000)
{
    openMag();
    struct Case {
        const char* text;
        int rows; // 0: refused with a beep
    };
    for (const Case c : {Case{"0", 0}, Case{"-5", 0}, Case{"abc", 0}, Case{"0.5", 0}, Case{"", 0},
             Case{"100001", 0}, Case{"12.5", 0}, Case{"12", 12}, Case{"1", 1}}) {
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
    EXPECT_EQ(w->myMeasurements(1).x, m->leftEdge) << "a single station lies at the left edge";
}

TEST_F(MagStart, TheCalculatedColumnShowsTheChosenComponentPlusTheOffset)
{
    openMag();
    addBody({{25, -10}, {55, -10}, {55, -40}, {25, -40}}, 0, 0.01);
    m->useInduced = true;
    m->setMagView();
    w->DCoffset = 10;
    choose(MagComponent::Vertical);
    typeCount("11");
    for (int32_t k = 1; k <= 11; ++k) {
        const MagMeasurement& s = w->myMeasurements(k);
        EXPECT_EQ(cell(rowOf(k), 4), f(s.totalCalcAnomaly->z + 10)) << k;
    }
    EXPECT_NE(w->myMeasurements(5).totalCalcAnomaly->z, 0) << "the body is seen";
}

TEST_F(MagStart, WindowMagneticDataOpensTheWindowOnceAndShowsItAgain)
{
    EXPECT_TRUE(m->_WindowMagneticData_Action());
    w = dynamic_cast<MagneticsWindow*>(m->myMagWindow);
    ASSERT_NE(w, nullptr);
    w->hide();
    EXPECT_TRUE(m->_WindowMagneticData_Action());
    EXPECT_EQ(m->myMagWindow, w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(WindowList::instance().count(), 2);
}

TEST_F(MagStart, ClosingClearsTheLinkAndStoresTheFrame)
{
    openMag();
    w->setFrame(120, 80, 300, 400);
    QPointer<MagneticsWindow> window(w);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m->myMagWindow, nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(m->magWinLimits(1), 120);
    EXPECT_EQ(m->magWinLimits(2), 80);
    EXPECT_EQ(m->magWinLimits(3), 300);
    EXPECT_EQ(m->magWinLimits(4), 400);
    w = nullptr;
}
