// The magnetic window's recalculation: the View choices and the field, what the profile plots read, a
// body large enough for the pool.
#include "data/MagWindowFixture.h"

#include "platform/UnixButton.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Checks that the magnetic window's calculated values follow the model, and that what the plots
// read agrees with the stations. Induced magnetization is switched on before the window opens, so
// bodies with susceptibility give a field from the start. The tests then change a View mark, a
// body or the component, and compare the stations' totals, their per-body vectors and the cells.
class MagRecalculation : public MagWindowFixture {
protected:
    void SetUp() override
    {
        MagWindowFixture::SetUp();
        ViewMarks view = m->document().view();
        view.useInduced = true;
        m->document().setView(view);
        m->setMagView();
        openMag();
    }
};

} // namespace

TEST_F(MagRecalculation, TheViewChoicesAndTheFieldRecomputeEveryBodyAtOnce)
{
    linkSection();
    buriedBlock();
    blockAbove();
    recomputeEveryBodyAt(*w);
    const double induced = w->stations()(5).totalCalcAnomaly->y;
    ASSERT_NE(induced, 0);
    // CalcAnomaly holds one vector per body, so two bodies give an upper bound of 2.
    EXPECT_EQ(w->stations()(5).CalcAnomaly.ubound(), 2);
    EXPECT_EQ(cell(4, 4), f(induced));
    EXPECT_EQ(rms(), QStringLiteral("RMS Misfit: no observed values"));
    // Induced magnetics off: the bodies carry no remanence, so nothing is left.
    m->_ViewMagnetics_Action();
    // The View action has recomputed the stations by itself; the explicit recomputation comes only
    // afterwards, with a cleared log, to count its one reload.
    EXPECT_EQ(w->stations()(5).totalCalcAnomaly->y, 0);
    EXPECT_EQ(cell(4, 4), f(0));
    callLog().clear();
    recomputeEveryBodyAt(*w);
    EXPECT_EQ(callLog(), QStringList({"section.loadModelData"})) << "the calculated profile follows";
}

TEST_F(MagRecalculation, ThePlotsReadTheStationsTheComponentAndTheOffset)
{
    // Error bars come first because they put the error in column 4, where the edit below types
    // 0.5.
    settings.useErrorBars = true;
    w->changeErrorsView();
    editCell(2, 3, "4");
    editCell(2, 4, "0.5");
    buriedBlock();
    recomputeBodyAt(*w, 1);
    typeOffset("1.5");
    choose(MagComponent::Vertical);
    EXPECT_EQ(w->stationCount(), 11);
    EXPECT_EQ(w->dcOffset(), 1.5);
    EXPECT_EQ(w->componentShown(), MagComponent::Vertical);
    const MagStationReading r = w->magStation(3);
    // Eleven stations from 0 to 100 lie 10 apart, so station 3 is at 2 * 10 = 20.
    EXPECT_EQ(r.x, 20);
    EXPECT_EQ(r.z, 0);
    EXPECT_EQ(r.observed.y, 4);
    EXPECT_EQ(r.observed.z, -9999);
    EXPECT_EQ(r.error.y, 0.5);
    EXPECT_EQ(r.calculated.z, w->stations()(3).totalCalcAnomaly->z) << "without the offset";
    const StationReading shown = w->station(3);
    // The 4 was typed while the total field was chosen, so the vertical component has no observed
    // value.
    EXPECT_EQ(shown.observed, -9999) << "the component shown";
    EXPECT_EQ(shown.calculated, r.calculated.z);
    // Read one component at a time, every station gives what its whole reading holds.
    for (MagComponent c : {MagComponent::Total, MagComponent::Horizontal, MagComponent::Vertical}) {
        for (int32_t k = 1; k <= w->stationCount(); ++k) {
            const MagStationReading whole = w->magStation(k);
            const StationReading one = w->stationIn(k, c);
            EXPECT_EQ(one.x, whole.x);
            // Asks for the position through the MagWindowLink base, which must agree with the
            // whole reading as well.
            EXPECT_EQ(static_cast<const MagWindowLink&>(*w).stationX(k), whole.x);
            EXPECT_EQ(one.z, whole.z);
            EXPECT_EQ(one.observed, componentOf(whole.observed, c)) << k;
            EXPECT_EQ(one.error, componentOf(whole.error, c)) << k;
            EXPECT_EQ(one.calculated, componentOf(whole.calculated, c)) << k;
        }
    }
}

TEST_F(MagRecalculation, ABodyWithEnoughEdgesForThePoolGivesExactlyTheValuesOfOneThread)
{
    // 3,000 stations and a body of 12 vertices: 36,000 station-edge pairs, enough for
    // the pool (a smaller recomputation runs on one thread).
    m->_ViewRemanentMag_Action();
    typeCount("3000");
    addBody({{5, -3}, {18, -4}, {16, -30}, {6, -25}}, 0, 0.002, 0.001);
    BodyRef moved = addBody({{35, -40}, {38, -31}, {47, -24}, {60, -22}, {73, -24}, {82, -31}, {85, -40},
                                {82, -49}, {73, -56}, {60, -58}, {47, -56}, {38, -49}},
        0, 0.003, 0.002);
    moved->remInc = 0.4;
    recomputeEveryBodyAt(*w);
    // The vertices are moved in place, so the stations still hold body 2's old vectors until the
    // next call recomputes that body alone.
    for (double& x : moved->myShape->x_raw)
        x += 7.25;
    recomputeBodyAt(*w, 2, false);
    // Comparing bytes is stricter than ==: it tells 0 from -0, and a difference in the last bit
    // fails.
    auto same = [](const myVector3d& a, const myVector3d& b) { return std::memcmp(&a, &b, sizeof(myVector3d)) == 0; };
    for (int32_t k = 1; k <= 3000; ++k) {
        const MagMeasurement& s = w->stations()(k);
        // The expected values come from calling each body directly, one station at a time. The
        // total starts as a copy of body 1's vector, so adding body 2 leaves that vector
        // unchanged. A stored total that still contained body 2's old contribution would differ
        // here.
        myVector3d total = *m->document().bodies()(1)->mag(s.x, s.z, m->document().magneticSettings());
        const Vector3dRef two = m->document().bodies()(2)->mag(s.x, s.z, m->document().magneticSettings());
        total.add(*two);
        ASSERT_TRUE(same(*two, *s.CalcAnomaly(2))) << k;
        ASSERT_TRUE(same(total, *s.totalCalcAnomaly)) << k;
    }
}
