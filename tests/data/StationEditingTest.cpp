// Editing the station list of both station windows: what a finished cell edit stores and what it leaves alone.
#include "data/StationWindowFixture.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationEditing : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        this->openWindow();
        this->linkSection();
    }
};
TYPED_TEST_SUITE(StationEditing, StationWindows, StationWindowNames);

} // namespace

TYPED_TEST(StationEditing, TheSameValueOrAnEmptyCellOverNoValueChangesNothing)
{
    this->editCell(2, 3, "4.5");
    this->w->setWindowModified(false);
    callLog().clear();
    this->editCell(2, 3, "4.50");
    this->editCell(5, 3, "");
    EXPECT_EQ(TypeParam::observed(this->station(6)), -9999);
    EXPECT_TRUE(callLog().isEmpty());
    EXPECT_FALSE(this->w->isWindowModified());
    this->editCell(2, 3, "");
    EXPECT_EQ(TypeParam::observed(this->station(3)), -9999);
    EXPECT_EQ(this->rms(), QStringLiteral("RMS Misfit: no observed values"));
    EXPECT_TRUE(this->w->isWindowModified());
    // Text without a number is refused with a beep: nothing is stored and the cell shows the
    // stored value (none) again.
    this->editCell(3, 3, "abc");
    EXPECT_EQ(TypeParam::observed(this->station(4)), -9999);
    EXPECT_EQ(this->cell(3, 3), QString());
    EXPECT_EQ(this->dialogs.count("beep"), 1);
}

TYPED_TEST(StationEditing, PassingThroughCellsStoresNothing)
{
    // Values with more digits than the cells show.
    this->w->stations().move(2, 12.3456, -0.98765);
    this->editStation(2, [](auto& s) { TypeParam::setObserved(s, 1.23456); });
    const auto& s = this->station(2);
    this->list().setCell(1, 1, this->f(s.x));
    this->list().setCell(1, 2, this->f(-s.z));
    this->list().setCell(1, 3, this->f(TypeParam::observed(s)));
    this->clickCell(1, 1);
    this->key(Qt::Key_Tab);
    this->key(Qt::Key_Tab);
    this->key(Qt::Key_Tab);
    this->key(Qt::Key_Return);
    EXPECT_EQ(s.x, 12.3456);
    EXPECT_EQ(s.z, -0.98765);
    EXPECT_EQ(TypeParam::observed(s), 1.23456);
    EXPECT_TRUE(callLog().isEmpty());
    EXPECT_FALSE(this->w->isWindowModified());
}

TYPED_TEST(StationEditing, AFailureInAHandlerIsReportedAndStopsThere)
{
    // A row whose ID names no station: the edit cannot reach one.
    this->list().setCell(0, 0, QStringLiteral("99"));
    this->editCell(0, 3, "1");
    EXPECT_EQ(this->dialogs.messages(), QStringList({"Error when calculating grav for measurement"}));
    EXPECT_FALSE(this->w->isWindowModified());
    for (const auto& s : this->w->stations())
        EXPECT_EQ(TypeParam::observed(s), -9999);
}
