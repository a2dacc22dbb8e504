// A station's total over many bodies: added in blocks of bodies, the same bits whichever way
// it is reached (every body computed, one body recomputed, bodies added and removed).
#include "BodyTestSupport.h"
#include "model/MagMeasurement.h"
#include "model/Measurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// Small triangles side by side, of densities and susceptibilities that differ from body to
// body, so that the order of the additions shows in the total's last bits.
class StationTotals : public ::testing::TestWithParam<int32_t> {
protected:
    void SetUp() override
    {
        field.intensity = 50000;
        field.inclination = 1.1;
        field.induced = true;
        for (int32_t i = 0; i < GetParam(); ++i)
            owner.bodies.append(triangle(i));
    }
    static BodyRef triangle(int32_t i)
    {
        const double x = -3000 + 2.3 * i;
        BodyRef b = makeBody({{x, -40}, {x + 2, -40}, {x + 1, -43 - (i % 7)}}, 0.1 + 0.37 * std::sin(i));
        b->susceptibility = 0.001 * (1.3 + std::cos(0.7 * i));
        return b;
    }
    // The total as the program adds it, computed here from the bodies: up to 1,024 bodies
    // the plain sum in body order; beyond, each 1,024 bodies summed from 0, then their sums.
    template <class T, class Of>
    T expectedTotal(Of of) const
    {
        T total{};
        const int32_t n = owner.bodies.ubound();
        for (int32_t from = 1; from <= n; from += 1024) {
            T block{};
            for (int32_t i = from; i <= n && i < from + 1024; ++i)
                addTo(block, of(*owner.bodies(i)));
            addTo(total, block);
        }
        return total;
    }
    double gravityTotal(double x, double z) const
    {
        return expectedTotal<double>([&](body& b) { return b.gravity(x, z); });
    }
    myVector3d magTotal(double x, double z) const
    {
        return expectedTotal<myVector3d>([&](body& b) { return *b.mag(x, z, field); });
    }
    static void expectSame(const myVector3d& a, const myVector3d& b)
    {
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
    template <class Station>
    Station stationAt(double x, double z)
    {
        return stationOf<Station>(owner, x, z);
    }
    // Both kinds of station at one place, every body computed, and their totals checked.
    struct Pair {
        Measurement gravity;
        MagMeasurement mag;
    };
    Pair computed(double x, double z)
    {
        Pair p{stationAt<Measurement>(x, z), stationAt<MagMeasurement>(x, z)};
        EXPECT_TRUE(p.gravity.updateAll());
        EXPECT_TRUE(p.mag.updateAll(field));
        return p;
    }
    // Each station's total is that of its bodies, as a station computed anew has it.
    void expectTotalsOfTheBodies(const Pair& p)
    {
        const double x = p.gravity.x, z = p.gravity.z;
        EXPECT_EQ(p.gravity.totalCalcAnomaly, gravityTotal(x, z));
        expectSame(*p.mag.totalCalcAnomaly, magTotal(x, z));
        Pair fresh = computed(x, z);
        EXPECT_EQ(p.gravity.totalCalcAnomaly, fresh.gravity.totalCalcAnomaly);
        expectSame(*p.mag.totalCalcAnomaly, *fresh.mag.totalCalcAnomaly);
    }
    void recalculate(Pair& p, int32_t i)
    {
        p.gravity.recalculateBody(i);
        p.mag.recalculateBody(i, field);
    }

    MagneticSettings field;
    FakeOwner owner;
};

} // namespace

// Bodies changed one after the other, in the first block, at the ends of blocks, twice in one
// block, in the last block (part full); then a body added, one removed, and entries written
// from outside the station.
TEST_P(StationTotals, EveryWayToTheTotalGivesTheSameBits)
{
    const int32_t n = GetParam();
    Pair p = computed(-2000, -5);
    expectTotalsOfTheBodies(p);

    for (const int32_t i : {1, 1024, 1025, 2, n, 1024}) {
        if (i > n)
            continue;
        owner.bodies(i)->density += 0.125 * i;
        owner.bodies(i)->susceptibility *= 1.5;
        recalculate(p, i);
        SCOPED_TRACE(i);
        expectTotalsOfTheBodies(p);
    }

    owner.bodies.append(triangle(n + 3));
    recalculate(p, n + 1);
    expectTotalsOfTheBodies(p);
    recalculate(p, 3);
    owner.bodies.remove(3);
    p.gravity.deleteBody(3);
    p.mag.deleteBody(3, field);
    expectTotalsOfTheBodies(p);
    owner.bodies(1)->density = 3;
    recalculate(p, 1);
    expectTotalsOfTheBodies(p);

    // Entries and total given back from elsewhere with the bodies they were computed for (a
    // cancelled change put back), the station told: the next body recomputed adds up from
    // them, not from the sums it kept before.
    const Pair before = p;
    const double density = owner.bodies(2)->density;
    const double chi = owner.bodies(2)->susceptibility;
    owner.bodies(2)->density = -2;
    owner.bodies(2)->susceptibility = 0.02;
    recalculate(p, 2);
    p.gravity.CalcAnomaly = before.gravity.CalcAnomaly;
    p.gravity.totalCalcAnomaly = before.gravity.totalCalcAnomaly;
    p.gravity.entriesWritten();
    p.mag.CalcAnomaly = before.mag.CalcAnomaly;
    p.mag.totalCalcAnomaly = before.mag.totalCalcAnomaly->copy();
    p.mag.entriesWritten();
    owner.bodies(2)->density = density;
    owner.bodies(2)->susceptibility = chi;
    owner.bodies(owner.bodies.ubound())->density = 0.5;
    recalculate(p, owner.bodies.ubound());
    expectTotalsOfTheBodies(p);
}

// Five bodies alike, four of them taking the total near the largest double: the fifth would
// take it beyond, among many others. The total keeps its value, and once the bodies are as
// before the total is that of the bodies again.
TEST_P(StationTotals, ATotalBeyondADoubleKeepsTheTotalBefore)
{
    const int32_t n = GetParam();
    const std::vector<int32_t> alike{1, 2, 3, 4, n > 1030 ? 1030 : n};
    const auto squareBody = [] {
        BodyRef b = makeBody(square(), 1);
        b->susceptibility = 0.001;
        return b;
    };
    for (const int32_t i : alike)
        owner.bodies(i) = squareBody();
    Pair p = computed(0, 0);
    const double g = owner.bodies(1)->gravity(0, 0);
    const myVector3d v = *owner.bodies(1)->mag(0, 0, field);
    const double largest = std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
    for (const int32_t i : alike) {
        owner.bodies(i)->density = 4e307 / g;
        owner.bodies(i)->susceptibility = 0.001 * (4e307 / largest);
        if (i == alike.back())
            break;
        recalculate(p, i);
    }
    const double gravityBefore = p.gravity.totalCalcAnomaly;
    const myVector3d magBefore = *p.mag.totalCalcAnomaly;
    ASSERT_TRUE(std::isfinite(gravityBefore));
    EXPECT_THROW(p.gravity.recalculateBody(alike.back()), CalculationFailure);
    EXPECT_THROW(p.mag.recalculateBody(alike.back(), field), CalculationFailure);
    EXPECT_EQ(p.gravity.totalCalcAnomaly, gravityBefore);
    expectSame(*p.mag.totalCalcAnomaly, magBefore);

    for (const int32_t i : alike) {
        owner.bodies(i) = squareBody();
        recalculate(p, i);
    }
    expectTotalsOfTheBodies(p);
}

INSTANTIATE_TEST_SUITE_P(Bodies, StationTotals, ::testing::Values(5, 1024, 1025, 2600),
    [](const ::testing::TestParamInfo<int32_t>& param) { return std::to_string(param.param); });
