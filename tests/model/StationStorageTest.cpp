// How a magnetic station keeps its bodies' vectors (one block, written in place), and a
// body recomputed at a station with its orientation settled beforehand.
#include "BodyTestSupport.h"
#include "model/MagMeasurement.h"
#include "model/Measurement.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class StationStorage : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.intensity = 50000;
        field.inclination = 1.0;
        field.induced = true;
        for (double chi : {0.001, -0.0004, 0.003, 0.002}) {
            auto b = makeBody(regularPolygon(150 * owner.bodies.ubound(), -120, 50, 9), 0.5);
            b->susceptibility = chi;
            owner.bodies.append(b);
        }
    }
    template <class Station>
    Station stationAt(double x, double z)
    {
        return stationOf<Station>(owner, x, z);
    }
    static bool same(const myVector3d& a, const myVector3d& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    MagneticSettings field;
    FakeOwner owner;
};

} // namespace

TEST_F(StationStorage, TheBodiesVectorsLieSideBySideAndARecomputedBodyIsWrittenInPlace)
{
    MagMeasurement m = stationAt<MagMeasurement>(200, 0);
    m.updateAll(field);
    ASSERT_EQ(m.CalcAnomaly.ubound(), 4);
    for (int32_t i = 2; i <= 4; ++i)
        EXPECT_EQ(m.CalcAnomaly(i).get(), m.CalcAnomaly(1).get() + (i - 1)) << i;

    // The reference handed out is the entry itself: after the body moved, it shows the new vector.
    const Vector3dRef third = m.CalcAnomaly(3);
    const myVector3d before = *third;
    for (double& x : owner.bodies(3)->myShape->x_raw)
        x += 35;
    m.recalculateBody(3, field);
    EXPECT_EQ(m.CalcAnomaly(3), third);
    EXPECT_FALSE(same(*third, before));
    EXPECT_TRUE(same(*third, *owner.bodies(3)->mag(200, 0, field)));

    // A copy has vectors of its own; a reference keeps its block when the station is gone.
    MagMeasurement copy = m;
    EXPECT_NE(copy.CalcAnomaly(3), third);
    EXPECT_TRUE(same(*copy.CalcAnomaly(3), *third));
    const myVector3d kept = *third;
    m = stationAt<MagMeasurement>(0, 0);
    EXPECT_TRUE(same(*third, kept));
    EXPECT_EQ(m.CalcAnomaly.ubound(), 0);
}

TEST_F(StationStorage, TheTotalIsTheSumInBodyOrderWhateverBodyWasRecomputed)
{
    // Every body in turn recomputed after a move: the total is bit for bit the
    // sum of the bodies from the first, as a full recomputation gives it.
    MagMeasurement m = stationAt<MagMeasurement>(180, -4);
    m.updateAll(field);
    for (int32_t i = 1; i <= 4; ++i) {
        for (double& y : owner.bodies(i)->myShape->y_raw)
            y -= 7.3;
        m.recalculateBody(i, field);
        MagMeasurement full = stationAt<MagMeasurement>(180, -4);
        full.updateAll(field);
        EXPECT_TRUE(same(*m.totalCalcAnomaly, *full.totalCalcAnomaly)) << i;
        for (int32_t j = 1; j <= 4; ++j)
            EXPECT_TRUE(same(*m.CalcAnomaly(j), *full.CalcAnomaly(j))) << i << " " << j;
    }
}

TEST_F(StationStorage, AddedAndRemovedBodiesMoveTheVectorsAndKeepTheirValues)
{
    MagMeasurement m = stationAt<MagMeasurement>(260, 0);
    m.updateAll(field);
    const Vector3dRef second = m.CalcAnomaly(2);
    const myVector3d secondValue = *second;
    const myVector3d fourth = *m.CalcAnomaly(4);

    // Two bodies added: the old entries keep their values, the new ones are not computed
    // until their own recomputation.
    owner.bodies.append(makeBody(regularPolygon(700, -90, 40, 7)));
    owner.bodies(5)->susceptibility = 0.004;
    owner.bodies.append(makeBody(regularPolygon(800, -90, 40, 7)));
    owner.bodies(6)->susceptibility = 0.001;
    m.recalculateBody(6, field);
    ASSERT_EQ(m.CalcAnomaly.ubound(), 6);
    EXPECT_TRUE(same(*m.CalcAnomaly(2), secondValue));
    EXPECT_FALSE(m.CalcAnomaly(5));
    ASSERT_TRUE(m.CalcAnomaly(6));
    myVector3d sum;
    for (int32_t i : {1, 2, 3, 4, 6})
        sum.add(*owner.bodies(i)->mag(260, 0, field));
    EXPECT_TRUE(same(*m.totalCalcAnomaly, sum));
    m.recalculateBody(5, field);
    EXPECT_TRUE(m.CalcAnomaly(5));

    // Body 3 removed: body 4's vector is entry 3 now; a reference from before keeps its value.
    owner.bodies.remove(3);
    m.deleteBody(3, field);
    ASSERT_EQ(m.CalcAnomaly.ubound(), 5);
    EXPECT_TRUE(same(*m.CalcAnomaly(3), fourth));
    EXPECT_TRUE(same(*second, secondValue));
    EXPECT_THROW(m.CalcAnomaly(6), OutOfBounds);
    EXPECT_FALSE(m.CalcAnomaly(0));
}

TEST_F(StationStorage, ASettledBodyIsComputedWithTheOrientationItWasGiven)
{
    // Settling once for all the stations gives what settling at every station gives;
    // a station told that the body is settled does not settle it again.
    BodyRef b = owner.bodies(2);
    b->drawPolarity();
    const bool orientation = b->clockwise;
    Measurement g = stationAt<Measurement>(120, 0);
    g.updateAll();
    Measurement settled = stationAt<Measurement>(120, 0);
    settled.updateAll();
    settled.recalculateBody(2, BodyOrientation::Settled);
    EXPECT_EQ(settled.CalcAnomaly, g.CalcAnomaly);
    MagMeasurement m = stationAt<MagMeasurement>(120, 0);
    m.updateAll(field);
    const myVector3d magnetic = *m.CalcAnomaly(2);
    m.recalculateBody(2, field, BodyOrientation::Settled);
    EXPECT_TRUE(same(*m.CalcAnomaly(2), magnetic));

    b->clockwise = !orientation;
    settled.recalculateBody(2, BodyOrientation::Settled);
    EXPECT_EQ(b->clockwise, !orientation) << "not settled again";
    EXPECT_NE(settled.CalcAnomaly(2), g.CalcAnomaly(2));
    m.recalculateBody(2, field, BodyOrientation::Settled);
    EXPECT_EQ(b->clockwise, !orientation);
    settled.recalculateBody(2);
    EXPECT_EQ(b->clockwise, orientation) << "settled at the station";
    EXPECT_EQ(settled.CalcAnomaly(2), g.CalcAnomaly(2));
}

TEST_F(StationStorage, InOneFieldTheBlockKeepsXAndZAndGivesYBitForBit)
{
    // y is the projection on the field, so the block keeps x and z only, until a
    // reference into it is handed out; a full recomputation makes it compact again.
    MagMeasurement m = stationAt<MagMeasurement>(230, -3);
    m.updateAll(field);
    const std::size_t compact = 4 * 2 * sizeof(double);
    const std::size_t whole = 4 * sizeof(myVector3d);
    EXPECT_EQ(m.CalcAnomaly.valueBytes(), compact);
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_TRUE(same(m.CalcAnomaly.value(i), *owner.bodies(i)->mag(230, -3, field))) << i;
    Vector3dRef first = m.CalcAnomaly(1);
    EXPECT_EQ(m.CalcAnomaly.valueBytes(), whole);
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_TRUE(same(*m.CalcAnomaly(i), *owner.bodies(i)->mag(230, -3, field))) << i;
    m.updateAll(field);
    EXPECT_EQ(m.CalcAnomaly.valueBytes(), whole) << "written in place while held";
    first.reset();
    m.updateAll(field);
    EXPECT_EQ(m.CalcAnomaly.valueBytes(), compact);
}

TEST_F(StationStorage, AVectorMadeInAnotherFieldKeepsItsOwnY)
{
    // Bodies recomputed in a field other than the one the rest were made in: each entry
    // keeps the vector its own field gave, and the total adds those up in body order.
    struct Case {
        const char* name;
        double inclination;
        double declination;
        double azimuth;
    };
    const Case cases[] = {
        {"inclination", 0.4, 0, 0},
        {"declination", 1.0, 0.3, 0},
        {"profile azimuth", 1.0, 0, -0.8},
    };
    for (const Case& c : cases) {
        MagneticSettings other = field;
        other.inclination = c.inclination;
        other.declination = c.declination;
        other.azimuth = c.azimuth;
        MagMeasurement m = stationAt<MagMeasurement>(170, -2);
        m.updateAll(field);
        m.recalculateBody(2, other);
        m.recalculateBody(4, other);
        myVector3d sum;
        for (int32_t i = 1; i <= 4; ++i) {
            const myVector3d expected = *owner.bodies(i)->mag(170, -2, i % 2 == 0 ? other : field);
            EXPECT_TRUE(same(m.CalcAnomaly.value(i), expected)) << c.name << " " << i;
            sum.add(expected);
        }
        EXPECT_TRUE(same(*m.totalCalcAnomaly, sum)) << c.name;

        // All recomputed in the other field: x and z suffice again.
        m.updateAll(other);
        EXPECT_EQ(m.CalcAnomaly.valueBytes(), 4 * 2 * sizeof(double)) << c.name;
        for (int32_t i = 1; i <= 4; ++i)
            EXPECT_TRUE(same(m.CalcAnomaly.value(i), *owner.bodies(i)->mag(170, -2, other))) << c.name << " " << i;
    }
}
