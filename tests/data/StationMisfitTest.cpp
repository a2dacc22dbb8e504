// The offset field and the error column of both station windows.
#include "data/StationWindowFixture.h"

#include "common/DataWindowRefresh.h"

using namespace veltrano;
using namespace veltrano::testing;

namespace {

template <class Kind>
class StationMisfit : public StationWindowFixture<Kind> {
protected:
    void SetUp() override
    {
        StationWindowFixture<Kind>::SetUp();
        this->openWindow();
    }
};
TYPED_TEST_SUITE(StationMisfit, StationWindows, StationWindowNames);

} // namespace

TYPED_TEST(StationMisfit, TheOffsetFieldTakesItsNumberWhenLeft)
{
    this->linkSection();
    TypeParam::setStation(*this->w, 1, 10, 9);
    this->typeOffset("2.5");
    EXPECT_EQ(this->offset(), 2.5);
    EXPECT_EQ(this->w->DCOffsetEF()->text(), QStringLiteral("2.5")) << "the text stays as typed";
    EXPECT_EQ(this->cell(this->rowOf(1), 4), this->f(11.5));
    EXPECT_EQ(this->rms(), this->misfit("1.5"));
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));
    callLog().clear();
    this->typeOffset("2.50");
    EXPECT_TRUE(callLog().isEmpty()) << "the same number again changes nothing";
    // An empty field is an offset of 0.
    this->typeOffset("");
    EXPECT_EQ(this->offset(), 0);
    EXPECT_EQ(this->w->DCOffsetEF()->text(), QString());
}

TYPED_TEST(StationMisfit, TheErrorColumnComesAndGoesWithTheSetting)
{
    this->linkSection();
    const std::vector<std::pair<double, QString>> errors = TypeParam::errorCells();
    for (std::size_t i = 0; i < errors.size(); ++i)
        TypeParam::setError(this->station(static_cast<int32_t>(i) + 1), errors[i].first);
    const QStringList calculated = this->column(4);
    // The Preferences dialog finds the window in the window list.
    auto* refresh = dynamic_cast<DataWindowRefresh*>(static_cast<QWidget*>(this->w));
    ASSERT_NE(refresh, nullptr);
    Utilities::useErrorBars = true;
    refresh->changeErrorsView();
    if (!TypeParam::errorColumnReloads) {
        EXPECT_TRUE(callLog().isEmpty()) << "the refresh that follows reloads the plots";
    }
    refresh->refreshAllValues();
    EXPECT_EQ(this->list().ColumnCount(), 6);
    EXPECT_EQ(this->w->revTimeColumn, 5);
    EXPECT_EQ(this->list().Heading(4), QStringLiteral("± Error"));
    EXPECT_EQ(this->list().Heading(5), QStringLiteral("Calculated"));
    EXPECT_EQ(this->column(5), calculated);
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(this->cell(static_cast<int>(i), 4), errors[i].second) << "an error of " << errors[i].first;
    EXPECT_EQ(this->cell(static_cast<int>(errors.size()), 4), QString()) << "no error";
    EXPECT_EQ(this->list().effectiveCellType(0, 4), EditableList::Type::Editable);
    EXPECT_EQ(this->list().effectiveCellType(0, 5), EditableList::Type::Normal);
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"}));

    callLog().clear();
    this->w->changeErrorsView();
    EXPECT_TRUE(callLog().isEmpty()) << "no change of the setting, no change of the columns";

    Utilities::useErrorBars = false;
    refresh->changeErrorsView();
    EXPECT_EQ(this->list().ColumnCount(), 5);
    EXPECT_EQ(this->w->revTimeColumn, 4);
    EXPECT_EQ(this->list().Heading(4), QStringLiteral("Calculated"));
    EXPECT_EQ(this->column(4), calculated);
    EXPECT_EQ(this->list().effectiveCellType(0, 4), EditableList::Type::Normal);
    EXPECT_EQ(TypeParam::error(this->station(1)), errors[0].first) << "the stations keep their errors";
}
