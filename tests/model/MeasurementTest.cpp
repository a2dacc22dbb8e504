// The gravity station: per-body cache, total, positions, failures.
#include "BodyTestSupport.h"
#include "model/Measurement.h"

#include <gtest/gtest.h>

#include <limits>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class GravityStation : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.bodies.append(makeBody(square(), 1));
        owner.bodies.append(makeBody(regularPolygon(300, -250, 60, 12), -0.4));
        owner.bodies.append(makeBody({{-400, -20}, {-100, -20}, {-250, -90}}, 2.67));
    }
    Measurement stationAt(double x, double z) { return stationOf<Measurement>(owner, x, z); }
    double sumOfBodies(double x, double z)
    {
        double sum = 0;
        for (const BodyRef& b : owner.bodies)
            sum = sum + b->gravity(x, z);
        return sum;
    }
    FakeOwner owner;
};

} // namespace

TEST_F(GravityStation, UpdateAllFillsOneEntryPerBodyAndTheirSum)
{
    Measurement m = stationAt(40, -3);
    EXPECT_TRUE(m.updateAll());
    ASSERT_EQ(m.CalcAnomaly.ubound(), 3);
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(m.CalcAnomaly(i), owner.bodies(i)->gravity(40, -3));
    EXPECT_EQ(m.totalCalcAnomaly, sumOfBodies(40, -3));

    // A station with x alone at the missing-value mark has a position.
    Measurement edge = stationAt(kMissingValue, 0);
    edge.updateAll();
    EXPECT_EQ(edge.totalCalcAnomaly, sumOfBodies(kMissingValue, 0));
}

TEST_F(GravityStation, NoBodiesAndNoPosition)
{
    owner.bodies.clear();
    Measurement empty = stationAt(10, 0);
    empty.totalCalcAnomaly = 5;
    empty.updateAll();
    EXPECT_EQ(empty.CalcAnomaly.ubound(), 0);
    EXPECT_EQ(empty.totalCalcAnomaly, 0);

    // Without a position nothing is evaluated, not even a broken model.
    owner.bodies.append(nullptr);
    Measurement none = stationAt(kMissingValue, kMissingValue);
    none.ObsAnomaly = kMissingValue;
    EXPECT_TRUE(none.updateAll());
    EXPECT_EQ(none.totalCalcAnomaly, kMissingValue);
    EXPECT_EQ(none.CalcAnomaly.ubound(), 0);
}

TEST_F(GravityStation, RecalculateBodyMatchesUpdateAll)
{
    // Start from two bodies, append the third and recompute only it.
    BodyRef third = owner.bodies(3);
    owner.bodies.remove(3);
    Measurement m = stationAt(-150, 0);
    m.updateAll();
    owner.bodies.append(third);
    m.recalculateBody(3);
    Measurement full = stationAt(-150, 0);
    full.updateAll();
    EXPECT_EQ(m.CalcAnomaly, full.CalcAnomaly);
    EXPECT_EQ(m.totalCalcAnomaly, full.totalCalcAnomaly);

    // A changed body: only its entry moves.
    owner.bodies(1)->density = 2;
    m.recalculateBody(1);
    EXPECT_EQ(m.CalcAnomaly(1), owner.bodies(1)->gravity(-150, 0));
    EXPECT_EQ(m.totalCalcAnomaly, sumOfBodies(-150, 0));
}

TEST_F(GravityStation, RecalculateBodyOutsideTheModelOrWithoutPosition)
{
    Measurement m = stationAt(0, 0);
    m.totalCalcAnomaly = 7;
    m.recalculateBody(4);
    EXPECT_EQ(m.CalcAnomaly.ubound(), 3);
    EXPECT_EQ(m.CalcAnomaly(1), 0);
    EXPECT_EQ(m.totalCalcAnomaly, 7);

    Measurement none = stationAt(kMissingValue, kMissingValue);
    none.ObsAnomaly = 1.25;
    none.totalCalcAnomaly = 1.25;
    none.recalculateBody(2);
    EXPECT_EQ(none.CalcAnomaly.ubound(), 3);
    EXPECT_EQ(none.CalcAnomaly(2), 0);
    EXPECT_EQ(none.totalCalcAnomaly, 1.25);
}

TEST_F(GravityStation, DeleteBodyDropsItsEntryAndRecomputes)
{
    Measurement m = stationAt(120, 10);
    m.updateAll();
    owner.bodies(3)->density = 1; // changed since: every entry is recomputed
    owner.bodies.remove(2);
    m.deleteBody(2);
    ASSERT_EQ(m.CalcAnomaly.ubound(), 2);
    EXPECT_EQ(m.CalcAnomaly(2), owner.bodies(2)->gravity(120, 10));
    EXPECT_EQ(m.totalCalcAnomaly, sumOfBodies(120, 10));

    // A station that never sized its cache has no entry to drop: it stays usable.
    Measurement fresh = stationAt(kMissingValue, kMissingValue);
    fresh.ObsAnomaly = 3.5;
    owner.bodies.remove(1);
    EXPECT_TRUE(fresh.deleteBody(1));
    EXPECT_EQ(fresh.totalCalcAnomaly, 3.5);
    fresh.x = 0;
    EXPECT_TRUE(fresh.deleteBody(1));
    EXPECT_EQ(fresh.CalcAnomaly.ubound(), 1);
    EXPECT_EQ(fresh.totalCalcAnomaly, sumOfBodies(0, kMissingValue));
}

TEST_F(GravityStation, AFailureKeepsWhatWasComputedAndReportsOnce)
{
    Measurement m = stationAt(30, 0);
    m.updateAll();
    const double first = m.CalcAnomaly(1), third = m.CalcAnomaly(3);
    owner.bodies(1)->density = 3;
    owner.bodies(2) = nullptr; // no body at index 2
    EXPECT_FALSE(m.updateAll());
    EXPECT_STREQ(kStationFailureMessage, "Error when calculating grav for measurement");
    EXPECT_NE(m.CalcAnomaly(1), first);
    EXPECT_EQ(m.CalcAnomaly(3), third);
    EXPECT_EQ(m.totalCalcAnomaly, m.CalcAnomaly(1));
    EXPECT_THROW(m.recalculateBody(2), NilObject);
}

TEST_F(GravityStation, NonFiniteAnomalyNeverReachesTheStation)
{
    Measurement m = stationAt(0, 0);
    m.updateAll();
    const double before = m.CalcAnomaly(2);
    owner.bodies(2)->density = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(m.updateAll());
    EXPECT_EQ(m.CalcAnomaly(2), before);
    EXPECT_TRUE(std::isfinite(m.totalCalcAnomaly));
    EXPECT_THROW(m.recalculateBody(2), CalculationFailure);
    EXPECT_EQ(m.CalcAnomaly(2), before);
    EXPECT_TRUE(std::isfinite(m.totalCalcAnomaly));
}

// Ten bodies each of a finite gravity of 1.9e307 mGal: their total is not finite, and it never
// reaches the station. The failure is of no one body.
TEST_F(GravityStation, ATotalBeyondADoubleIsAFailureAndKeepsTheValuesBefore)
{
    owner.bodies.clear();
    for (int i = 0; i < 10; ++i)
        owner.bodies.append(makeBody(square(), 1));
    Measurement m = stationAt(0, 0);
    ASSERT_TRUE(m.updateAll());
    const double tenth = m.CalcAnomaly(10);
    const double unit = owner.bodies(1)->gravity(0, 0);
    for (int32_t i = 1; i <= 9; ++i) {
        owner.bodies(i)->density = 1.9e307 / unit;
        m.recalculateBody(i);
    }
    const double total = m.totalCalcAnomaly;
    ASSERT_TRUE(std::isfinite(total));
    owner.bodies(10)->density = 1.9e307 / unit;
    ASSERT_TRUE(std::isfinite(owner.bodies(10)->gravity(0, 0)));
    try {
        m.recalculateBody(10);
        ADD_FAILURE() << "the total is not finite";
    } catch (const CalculationFailure& f) {
        EXPECT_EQ(f.body(), 0);
    }
    EXPECT_EQ(m.CalcAnomaly(10), tenth);
    EXPECT_EQ(m.totalCalcAnomaly, total);
    EXPECT_FALSE(m.updateAll());
    EXPECT_EQ(m.totalCalcAnomaly, total);
}

// A failure counts as a window reports it: the message once per pass.
TEST_F(GravityStation, OneMessagePerPassWithoutWindowOrModel)
{
    Measurement orphan = stationAt(0, 0);
    orphan.owner = nullptr;
    owner.hasModel = false;
    Measurement unlinked = stationAt(5, 0);
    std::size_t messages = 0;
    auto update = [&messages](Measurement& s) {
        if (!s.updateAll() && RecalculationPass::failureToReport())
            ++messages;
    };
    {
        RecalculationPass pass;
        for (int k = 0; k < 3; ++k) {
            update(orphan);
            update(unlinked);
        }
        RecalculationPass inner; // a nested pass belongs to the outer one
        update(unlinked);
    }
    EXPECT_EQ(messages, 1u);
    {
        RecalculationPass next;
        update(unlinked);
    }
    EXPECT_EQ(messages, 2u);
    // Outside a pass every failing call shows the message.
    update(orphan);
    update(unlinked);
    EXPECT_EQ(messages, 4u);
    EXPECT_THROW(orphan.recalculateBody(1), NilObject);
    EXPECT_THROW(unlinked.recalculateBody(1), NilObject);
}
