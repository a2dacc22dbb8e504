// Properties every anomaly must have: superposition, order, symmetry and scale.
#include "BodyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// An irregular concave body and the two pieces that a cut from (0, -120) to (40, -260) makes of it.
const std::vector<Point> kWhole = {{-100, -100}, {0, -120}, {80, -90}, {120, -200}, {40, -260}, {-60, -240}, {-20, -180}};
// The cut joins two vertices of the whole, so both pieces reuse its corners exactly and share one
// new edge, from (0, -120) to (40, -260).
const std::vector<Point> kLeft = {{-100, -100}, {0, -120}, {40, -260}, {-60, -240}, {-20, -180}};
const std::vector<Point> kRight = {{0, -120}, {80, -90}, {120, -200}, {40, -260}};

// Each pair is x and depth, z downward, while the outlines give elevation upward. So {20, 150}
// lies at elevation -150, inside the body and just right of the cut, which passes x = 8.6 there.
const double kStations[][2] = {{-500, 0}, {-30, 0}, {10, 0}, {75, -40}, {300, 0}, {20, 150}, {-90, 400}, {200, 180}};

// Each test gets a fresh fixture, so a test may change the field without affecting the others.
class AnomalyInvariants : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.intensity = 52000;
        // Angles are in radians: 0.9 is about 52 degrees.
        field.inclination = 0.9;
        field.declination = 0.2;
        field.azimuth = 1.1;
        field.induced = true;
        field.remanent = true;
    }
    static std::shared_ptr<body> magnetised(const std::vector<Point>& points, bool kilometres = false)
    {
        auto b = makeBody(points, 2.1, kilometres);
        b->susceptibility = 0.003;
        // The remanence points another way than the field, so the induced and remanent parts
        // cannot stand in for each other in a comparison.
        b->remanence = 0.0007;
        b->remInc = -0.4;
        b->remDec = 2.5;
        return b;
    }
    MagneticSettings field;
};

} // namespace

// The pieces walk the cut in opposite directions, so its two contributions cancel and only the
// outline of the whole remains.
TEST_F(AnomalyInvariants, BodyEqualsTheSumOfItsPieces)
{
    auto whole = magnetised(kWhole), left = magnetised(kLeft), right = magnetised(kRight);
    for (auto& s : kStations) {
        const double g = whole->gravity(s[0], s[1]);
        // The small absolute term keeps the tolerance above zero where the pull itself nearly
        // vanishes.
        EXPECT_NEAR(g, left->gravity(s[0], s[1]) + right->gravity(s[0], s[1]), 1e-12 * std::abs(g) + 1e-15);
        const Vector3dRef v = whole->mag(s[0], s[1], field);
        Vector3dRef sum = left->mag(s[0], s[1], field);
        sum->add(*right->mag(s[0], s[1], field));
        // Errors are measured against the anomaly's size in the section plane, since a single
        // component may pass through zero and have no relative precision.
        const double size = std::hypot(v->x, v->z);
        EXPECT_NEAR(v->x, sum->x, 1e-11 * size) << s[0] << ", " << s[1];
        EXPECT_NEAR(v->y, sum->y, 1e-11 * size);
        EXPECT_NEAR(v->z, sum->z, 1e-11 * size);
    }
}

TEST_F(AnomalyInvariants, VertexOrderAndStartChangeNothing)
{
    auto forward = magnetised(kWhole), backward = magnetised(reversed(kWhole));
    std::vector<Point> rotated(kWhole.begin() + 3, kWhole.end());
    // The ring now starts at (120, -200) and ends at (80, -90), with the same edges in the same
    // direction.
    rotated.insert(rotated.end(), kWhole.begin(), kWhole.begin() + 3);
    auto shifted = magnetised(rotated);
    for (auto& s : kStations) {
        // Reversed, the same edges are walked in the same order: equal to the last bit.
        EXPECT_EQ(forward->gravity(s[0], s[1]), backward->gravity(s[0], s[1]));
        const Vector3dRef a = forward->mag(s[0], s[1], field), b = backward->mag(s[0], s[1], field), c = shifted->mag(s[0], s[1], field);
        EXPECT_EQ(a->x, b->x);
        EXPECT_EQ(a->y, b->y);
        EXPECT_EQ(a->z, b->z);
        // Another first vertex sums in another order.
        const double g = forward->gravity(s[0], s[1]);
        EXPECT_NEAR(shifted->gravity(s[0], s[1]), g, 1e-12 * std::abs(g));
        EXPECT_NEAR(c->x, a->x, 1e-12 * std::hypot(a->x, a->z));
        EXPECT_NEAR(c->z, a->z, 1e-12 * std::hypot(a->x, a->z));
    }
}

TEST_F(AnomalyInvariants, SymmetricBodyGivesSymmetricGravityAndVerticalField)
{
    // Symmetric about x = 250, magnetised straight down.
    field.inclination = M_PI / 2;
    // The remanence is inclined by -0.4, not vertical, and would break the mirror symmetry.
    field.remanent = false;
    auto b = magnetised({{190, -50}, {310, -50}, {280, -140}, {330, -300}, {170, -300}, {220, -140}});
    // Far out the edge terms cancel to a small sum: compare with the peak.
    const double peak = b->gravity(250, 0);
    // At d = 0 both stations coincide, so the horizontal check below requires that component to
    // vanish.
    for (double d : {0.0, 10.0, 75.0, 400.0, 3000.0}) {
        for (double z : {0.0, -25.0, 200.0}) {
            const double gl = b->gravity(250 - d, z), gr = b->gravity(250 + d, z);
            EXPECT_NEAR(gl, gr, 1e-13 * peak) << d << ", " << z;
            const Vector3dRef l = b->mag(250 - d, z, field), r = b->mag(250 + d, z, field);
            const double size = std::hypot(l->x, l->z);
            EXPECT_NEAR(l->z, r->z, 1e-12 * size) << d << ", " << z;
            // The horizontal component changes sign across the axis, while the vertical one keeps
            // it.
            EXPECT_NEAR(l->x, -r->x, 1e-12 * size) << d << ", " << z;
        }
    }
}

TEST_F(AnomalyInvariants, ScalingScalesGravityAndKeepsMagnetics)
{
    for (double k : {1024.0, 7.3, 0.001}) {
        std::vector<Point> scaled;
        for (Point p : kWhole)
            scaled.emplace_back(p.first * k, p.second * k);
        auto small = magnetised(kWhole), large = magnetised(scaled);
        // A power of two scales every intermediate exactly.
        const double tolerance = (k == 1024.0) ? 0 : 1e-12;
        for (auto& s : kStations) {
            const double g = small->gravity(s[0], s[1]);
            // The mass per unit length grows as k squared and the attraction falls as 1 / k, so
            // gravity grows as k.
            EXPECT_NEAR(large->gravity(k * s[0], k * s[1]), k * g, tolerance * std::abs(k * g)) << k;
            // The magnetic sums depend on angles and distance ratios only, which scaling leaves
            // alone.
            const Vector3dRef a = small->mag(s[0], s[1], field), b = large->mag(k * s[0], k * s[1], field);
            const double size = std::hypot(a->x, a->z);
            EXPECT_NEAR(b->x, a->x, tolerance * size) << k;
            EXPECT_NEAR(b->y, a->y, tolerance * size) << k;
            EXPECT_NEAR(b->z, a->z, tolerance * size) << k;
        }
    }
}

TEST_F(AnomalyInvariants, DisplayUnitChangesNothing)
{
    std::vector<Point> km;
    for (Point p : kWhole)
        km.emplace_back(p.first / 1000, p.second / 1000);
    // Only the outline is in kilometres; both bodies are asked at the same stations in metres.
    // Dividing by 1000 rounds, as -100 becomes -0.1, so the results agree closely rather than bit
    // for bit.
    auto metres = magnetised(kWhole), kilometres = magnetised(km, true);
    for (auto& s : kStations) {
        const double g = metres->gravity(s[0], s[1]);
        EXPECT_NEAR(kilometres->gravity(s[0], s[1]), g, 1e-12 * std::abs(g));
        const Vector3dRef a = metres->mag(s[0], s[1], field), b = kilometres->mag(s[0], s[1], field);
        EXPECT_NEAR(b->z, a->z, 1e-12 * std::hypot(a->x, a->z));
    }
}
