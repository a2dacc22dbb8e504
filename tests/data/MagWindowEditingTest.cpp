// Editing the magnetic station list: the chosen component, what a finished cell edit stores, sorting.
#include "data/MagWindowFixture.h"

#include <QLocale>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Drives cell edits in the magnetic list and checks them in three places: the station's vectors,
// the cell texts, and the calls the section window records. Rows count from 0 and stations from 1,
// so in an unsorted list row 2 is station 3. Columns 1 to 3 hold X, Z and the observed value;
// column 4 is the calculated value, or the error once error bars are on. A component of -9999
// means no value.
class MagEditing : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        openMag();
        linkSection();
    }
};

} // namespace

TEST_F(MagEditing, AnObservedValueGoesToTheChosenComponentOnly)
{
    editCell(2, 3, "4.5");
    // This reference is read again after the second edit, so it relies on edits leaving the
    // stations where they are in the list.
    const MagMeasurement& s = w->stations()(3);
    EXPECT_EQ(s.ObsAnomaly->y, 4.5);
    EXPECT_EQ(s.ObsAnomaly->x, -9999);
    EXPECT_EQ(s.ObsAnomaly->z, -9999);
    // One observed station against a calculated 0 gives sqrt(4.5 * 4.5 / 1) = 4.5; the sign is
    // lost, so -3 below gives 3.
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 4.5 gammas"));
    EXPECT_EQ(callLog(), QStringList({observedLog()})) << "the calculated profile is not reloaded";
    EXPECT_TRUE(w->isWindowModified());

    choose(MagComponent::Vertical);
    editCell(2, 3, "-3");
    EXPECT_EQ(s.ObsAnomaly->z, -3);
    EXPECT_EQ(s.ObsAnomaly->y, 4.5);
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit = 3 gammas"));
}

TEST_F(MagEditing, AValueTypedBeforeTheComponentChangesIsStoredUnderTheOldComponent)
{
    clickCell(2, 3);
    key(Qt::Key_A, Qt::ControlModifier);
    type("7");
    ASSERT_TRUE(list().isEditing());
    // The mouse press on the popup comes before its index changes, so the open edit has to be
    // stored before the new component takes effect.
    choose(MagComponent::Horizontal);
    const MagMeasurement& s = w->stations()(3);
    EXPECT_EQ(s.ObsAnomaly->y, 7) << "the component shown while it was typed";
    EXPECT_EQ(s.ObsAnomaly->x, -9999);
    EXPECT_EQ(cell(2, 3), QString()) << "the list now shows the horizontal field";
    choose(MagComponent::Total);
    EXPECT_EQ(cell(2, 3), f(7));
}

TEST_F(MagEditing, AStationWithoutAPositionTakesItsObservedVectorAsCalculated)
{
    editCell(4, 3, "7");
    callLog().clear();
    // Emptying X alone takes the whole position away: x and z both become -9999, though the Z cell
    // keeps its text until the next redisplay.
    editCell(4, 1, "");
    const MagMeasurement& s = w->stations()(5);
    EXPECT_EQ(s.x, -9999);
    EXPECT_EQ(s.z, -9999);
    EXPECT_EQ(s.totalCalcAnomaly->y, 7);
    EXPECT_NE(s.totalCalcAnomaly, s.ObsAnomaly) << "a copy, not the observed vector itself";
    EXPECT_EQ(cell(4, 4), QString()) << "no calculated value without a position";
    EXPECT_EQ(cell(4, 2), f(0)) << "the other coordinate keeps its text";
    EXPECT_EQ(callLog(), QStringList({observedLog(), "section.loadModelData"})) << "the calculated profile loses the station";

    editCell(4, 3, "9");
    EXPECT_EQ(s.totalCalcAnomaly->y, 9) << "a new observed value is its calculated value too";

    // Every redisplay keeps its cells empty.
    m->changeTokm();
    w->refreshAllValues();
    w->demean();
    recomputeBodyAt(*w, 1);
    EXPECT_EQ(cell(4, 1), QString());
    EXPECT_EQ(cell(4, 2), QString());
    EXPECT_EQ(cell(4, 4), QString());

    // Both coordinates typed: the station is computed there and the calculated profile reloaded.
    callLog().clear();
    // The redisplay emptied Z too, so X alone does not place the station. Only the second edit
    // does, hence a single reload. The units are now km: 0.04 is stored as 40, and -0.02 as a z of
    // 20 with its sign turned.
    editCell(4, 1, "0.04");
    editCell(4, 2, "-0.02");
    EXPECT_DOUBLE_EQ(s.x, 40);
    EXPECT_DOUBLE_EQ(s.z, 20);
    EXPECT_EQ(cell(4, 4), f(0));
    EXPECT_EQ(callLog().count("section.loadModelData"), 1);
}

TEST_F(MagEditing, ErrorsFollowTheChosenComponentAndZeroIsAnError)
{
    settings.useErrorBars = true;
    w->changeErrorsView();
    editCell(0, 4, "0");
    editCell(1, 4, "2.5");
    EXPECT_EQ(w->stations()(1).ObsError->y, 0);
    EXPECT_EQ(w->stations()(2).ObsError->y, 2.5);
    w->refreshAllValues();
    w->changeErrorsView();
    choose(MagComponent::Horizontal);
    EXPECT_EQ(column(4), QStringList(11, "")) << "no horizontal errors";
    editCell(1, 4, "1");
    EXPECT_EQ(w->stations()(2).ObsError->x, 1);
    EXPECT_EQ(w->stations()(2).ObsError->y, 2.5);
    choose(MagComponent::Total);
    EXPECT_EQ(cell(0, 4), f(0)) << "an error of 0 shows, unlike the gravity window's";
    EXPECT_EQ(cell(1, 4), f(2.5));
}

TEST_F(MagEditing, SortingReadsNumbersAsTheCellsDoInAnyLocale)
{
    const QLocale before;
    // German uses the point for grouping: read that way, 1.5 and 1.25 would become 15 and 125 and
    // sort the other way round.
    QLocale::setDefault(QLocale(QLocale::German));
    list().setCell(0, 3, "1.5");
    list().setCell(1, 3, "1.25");
    list().setCell(2, 3, "");
    int result = 0;
    EXPECT_TRUE(w->DataListBox_CompareRows(0, 1, 3, result));
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(w->DataListBox_CompareRows(2, 1, 3, result));
    EXPECT_EQ(result, -1) << "an empty cell counts as 0";
    // The default locale belongs to the whole process, so it is put back before the edits below
    // and before other tests run.
    QLocale::setDefault(before);
    // An edit after sorting still reaches the station of its row.
    clickHeading(1);
    clickHeading(1);
    editCell(0, 3, "3");
    // The second click on the X heading sorts downwards, which brings station 11, the largest X,
    // to row 0.
    EXPECT_EQ(w->stationOfRow(0), 11);
    EXPECT_EQ(w->stations()(11).ObsAnomaly->y, 3);
}
