// The magnetic station: per-body vectors, the shared observed vector, failures.
#include "BodyTestSupport.h"
#include "model/MagMeasurement.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Runs a magnetic station against three susceptible bodies held by a fake owner, from which the
// station reads its model. The station caches one vector per body in CalcAnomaly and their sum in
// totalCalcAnomaly, both behind shared pointers, so the tests compare addresses as well as values.
// Expected totals come from asking the bodies directly. The tests change the owner's model first
// and then call the station, which recomputes from what the owner holds at that moment.
class MagStation : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.intensity = 50000;
        field.inclination = 1.0;
        field.induced = true;
        for (double chi : {0.001, -0.0004, 0.003}) {
            // ubound() is the count before the append, so the centres land at x 0, 200 and 400,
            // all at elevation -150.
            auto b = makeBody(regularPolygon(200 * owner.bodies.ubound(), -150, 50, 9));
            b->susceptibility = chi;
            owner.bodies.append(b);
        }
    }
    MagMeasurement stationAt(double x, double z) { return stationOf<MagMeasurement>(owner, x, z); }
    myVector3d sumOfBodies(double x, double z)
    {
        // Added from body 1 upward: rounding depends on the order of the additions, and expectSame
        // allows no tolerance.
        myVector3d sum;
        for (const BodyRef& b : owner.bodies)
            sum.add(*b->mag(x, z, field));
        return sum;
    }
    static void expectSame(const myVector3d& a, const myVector3d& b)
    {
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
    MagneticSettings field;
    FakeOwner owner;
};

} // namespace

TEST_F(MagStation, UpdateAllGivesANewTotalEachTime)
{
    MagMeasurement m = stationAt(150, 0);
    m.updateAll(field);
    ASSERT_EQ(m.CalcAnomaly.ubound(), 3);
    expectSame(*m.totalCalcAnomaly, sumOfBodies(150, 0));
    // Holding the old vector keeps its address in use, so the inequality below proves a new object
    // and not a reused address.
    const Vector3dRef first = m.totalCalcAnomaly;
    m.updateAll(field);
    EXPECT_NE(m.totalCalcAnomaly, first);
    expectSame(*m.totalCalcAnomaly, *first);

    owner.bodies.clear();
    m.updateAll(field);
    EXPECT_EQ(m.CalcAnomaly.ubound(), 0);
    expectSame(*m.totalCalcAnomaly, myVector3d());
}

TEST_F(MagStation, WithoutPositionTheTotalIsTheObservedVectorItself)
{
    MagMeasurement m = stationAt(kMissingValue, kMissingValue);
    m.ObsAnomaly = std::make_shared<myVector3d>();
    m.ObsAnomaly->load(kMissingValue, 12, kMissingValue);
    m.updateAll(field);
    EXPECT_EQ(m.totalCalcAnomaly, m.ObsAnomaly);
    m.ObsAnomaly->y = 40;
    EXPECT_EQ(m.totalCalcAnomaly->y, 40);

    // updateTotal copies instead.
    m.updateTotal();
    EXPECT_NE(m.totalCalcAnomaly, m.ObsAnomaly);
    expectSame(*m.totalCalcAnomaly, *m.ObsAnomaly);

    // With no observed vector either, updateAll succeeds and leaves the total null, while
    // updateTotal has nothing to copy and throws.
    MagMeasurement bare = stationAt(kMissingValue, kMissingValue);
    EXPECT_TRUE(bare.updateAll(field));
    EXPECT_FALSE(bare.totalCalcAnomaly);
    EXPECT_THROW(bare.updateTotal(), NilObject);
}

TEST_F(MagStation, RecalculateBodyMatchesUpdateAll)
{
    BodyRef last = owner.bodies(3);
    owner.bodies.remove(3);
    // The cache is sized for two bodies here, so recalculateBody(3) has to grow it before it can
    // fill entry 3.
    MagMeasurement m = stationAt(320, -2);
    m.updateAll(field);
    owner.bodies.append(last);
    m.recalculateBody(3, field);
    MagMeasurement full = stationAt(320, -2);
    full.updateAll(field);
    for (int32_t i = 1; i <= 3; ++i)
        expectSame(*m.CalcAnomaly(i), *full.CalcAnomaly(i));
    expectSame(*m.totalCalcAnomaly, *full.totalCalcAnomaly);

    // Outside the model: the cache is sized, the total stays the same object.
    const Vector3dRef total = m.totalCalcAnomaly;
    m.recalculateBody(9, field);
    EXPECT_EQ(m.totalCalcAnomaly, total);

    // A total that someone else holds keeps its values through a recalculation.
    const myVector3d before = *total;
    owner.bodies(3)->susceptibility *= 2;
    m.recalculateBody(3, field);
    EXPECT_NE(m.totalCalcAnomaly, total);
    expectSame(*total, before);
    full.updateAll(field);
    expectSame(*m.totalCalcAnomaly, *full.totalCalcAnomaly);
}

TEST_F(MagStation, EntriesNotComputedYetAddNothing)
{
    // The station never ran updateAll; a recalculation of body 2 alone sums body 2.
    MagMeasurement m = stationAt(0, 0);
    m.recalculateBody(2, field);
    EXPECT_FALSE(m.CalcAnomaly(1));
    expectSame(*m.totalCalcAnomaly, *owner.bodies(2)->mag(0, 0, field));
}

TEST_F(MagStation, DeleteBodyDropsItsVectorAndRecomputes)
{
    MagMeasurement m = stationAt(90, 0);
    m.updateAll(field);
    owner.bodies.remove(1);
    // The body has already left the model, so what was body 2 must now answer as entry 1, in the
    // cache as in the owner.
    m.deleteBody(1, field);
    ASSERT_EQ(m.CalcAnomaly.ubound(), 2);
    expectSame(*m.CalcAnomaly(1), *owner.bodies(1)->mag(90, 0, field));
    expectSame(*m.totalCalcAnomaly, sumOfBodies(90, 0));

    MagMeasurement fresh = stationAt(kMissingValue, kMissingValue);
    fresh.ObsAnomaly = std::make_shared<myVector3d>();
    // One body is left and this station never sized its cache, so index 2 lies outside both, yet
    // the call must succeed.
    owner.bodies.remove(1);
    EXPECT_TRUE(fresh.deleteBody(2, field));
    EXPECT_EQ(fresh.totalCalcAnomaly, fresh.ObsAnomaly);
}

// Ten bodies each of a finite vector of about 1.9e307 nT: their total is not finite, and it never
// reaches the station. The failure is of no one body.
TEST_F(MagStation, ATotalBeyondADoubleIsAFailureAndKeepsTheTotalBefore)
{
    owner.bodies.clear();
    for (int i = 0; i < 10; ++i) {
        auto b = makeBody(regularPolygon(0, -150, 50, 9));
        b->susceptibility = 0.001;
        owner.bodies.append(b);
    }
    MagMeasurement m = stationAt(30, 0);
    ASSERT_TRUE(m.updateAll(field));
    // The field is proportional to susceptibility, so scaling by 1.9e307 / unit brings x to that
    // size. Nine such bodies add up to 1.71e308, still below the largest double, about 1.798e308;
    // the tenth would make 1.9e308.
    const double unit = std::abs(owner.bodies(1)->mag(30, 0, field)->x);
    for (int32_t i = 1; i <= 9; ++i) {
        owner.bodies(i)->susceptibility = 0.001 * (1.9e307 / unit);
        m.recalculateBody(i, field);
    }
    const myVector3d total = *m.totalCalcAnomaly;
    ASSERT_TRUE(std::isfinite(total.x));
    owner.bodies(10)->susceptibility = 0.001 * (1.9e307 / unit);
    try {
        m.recalculateBody(10, field);
        ADD_FAILURE() << "the total is not finite";
    } catch (const CalculationFailure& f) {
        // Bodies are numbered from 1, so 0 names none of them.
        EXPECT_EQ(f.body(), 0);
    }
    expectSame(*m.totalCalcAnomaly, total);
    // The same failure that recalculateBody throws comes back from updateAll as false.
    EXPECT_FALSE(m.updateAll(field));
    expectSame(*m.totalCalcAnomaly, total);
}

TEST_F(MagStation, FailuresAndNonFiniteVectorsStayOut)
{
    MagMeasurement m = stationAt(10, 0);
    m.updateAll(field);
    const Vector3dRef second = m.CalcAnomaly(2);
    owner.bodies(2)->susceptibility = std::numeric_limits<double>::infinity();
    std::size_t messages = 0;
    {
        RecalculationPass pass;
        // Both updates fail, but failureToReport answers true only for the first failure of a
        // pass, so two failures give one message.
        for (int k = 0; k < 2; ++k)
            if (!m.updateAll(field) && RecalculationPass::failureToReport())
                ++messages;
    }
    ASSERT_EQ(messages, 1u);
    // The update stops at body 2: its entry keeps the earlier object, and body 3 is not added
    // although its old entry is still cached, which leaves the total equal to entry 1.
    EXPECT_EQ(m.CalcAnomaly(2), second);
    expectSame(*m.totalCalcAnomaly, *m.CalcAnomaly(1));
    EXPECT_THROW(m.recalculateBody(2, field), CalculationFailure);
    EXPECT_EQ(m.CalcAnomaly(2), second);

    // A station on a corner of a magnetised body: the field has no value there, which is no
    // failure of the model (NoFiniteValue, nothing counted), and no such value reaches it.
    owner.bodies(2)->susceptibility = 0.001;
    // Elevation counts upward and station z downward, hence the minus sign.
    const double vx = owner.bodies(1)->myShape->xMeters(1), vz = -owner.bodies(1)->myShape->yMeters(1);
    ASSERT_TRUE(owner.bodies(1)->magHasNoValueAt(vx, vz, field));
    MagMeasurement onVertex = stationAt(vx, vz);
    {
        RecalculationPass pass;
        EXPECT_THROW(onVertex.updateAll(field), NoFiniteValue);
        EXPECT_THROW(onVertex.recalculateBody(1, field), NoFiniteValue);
        // In this new pass the answer is true only because neither throw above was counted as a
        // failure.
        EXPECT_TRUE(RecalculationPass::failureToReport()) << "no failure was counted before";
    }
    EXPECT_TRUE(std::isfinite(onVertex.totalCalcAnomaly->x) && std::isfinite(onVertex.totalCalcAnomaly->z));
}
