// Gravity and magnetic anomalies against the edge formulas evaluated in long
// double, with the scalar math and, where the processor runs it, the vector math.
#include "BodyTestSupport.h"

#include "model/StationEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

using Long = long double;

// 2 G in mGal per metre per g/cc.
constexpr Long kTwoG = 0.013347L;

struct Sums {
    Long gravity = 0; // the edge sum of the vertical pull, before 2 G rho
    Long T = 0;
    Long S = 0;
    Long turn = 0; // the angle the ring subtends, summed
};

// The edge sums of the ring walked clockwise as drawn (elevation upward),
// from each vertex's offset from the station as the program takes it (x along
// the profile, z downward, both rounded to double), then in long double:
// K the signed angle the edge subtends at the station, atan2 of the cross
// and dot products of its ends; lr the log of the ratio of its ends' distances.
Sums referenceSums(std::vector<Point> points, double xs, double zs)
{
    Long area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        area += Long(a.first) * b.second - Long(b.first) * a.second;
    }
    if (area > 0)
        std::reverse(points.begin(), points.end());
    Sums sums;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        const Long x1 = a.first - xs, z1 = -a.second - zs;
        const Long x2 = b.first - xs, z2 = -b.second - zs;
        const Long dx = x2 - x1, dz = z2 - z1;
        const Long L = dx * dx + dz * dz;
        const Long r1 = x1 * x1 + z1 * z1;
        if (L == 0 || r1 == 0 || x2 * x2 + z2 * z2 == 0)
            continue;
        // Cross product and a small change of distance from the edge's offsets, which keeps their digits.
        const Long cross = dx * z1 - x1 * dz;
        const Long K = std::atan2(cross, x1 * x2 + z1 * z2);
        const Long change = (dx * (x1 + x2) + dz * (z1 + z2)) / r1;
        const Long lr = 0.5L * (std::abs(change) < 0.5L ? std::log1p(change) : std::log((x2 * x2 + z2 * z2) / r1));
        sums.gravity += -cross * (dx * K + dz * lr) / L;
        sums.T += dz * (dz * K - dx * lr) / L;
        sums.S -= dz * (dx * K + dz * lr) / L;
        sums.turn += K;
    }
    return sums;
}

struct Case {
    const char* name;
    std::vector<Point> points;
    std::vector<std::pair<double, double>> stations; // x, depth
};

std::vector<Point> sliver(double x0, double depth, double length, double thickness)
{
    return {{x0, -depth}, {x0 + length, -depth}, {x0 + length, -depth - thickness}, {x0, -depth - thickness}};
}

// A polygon whose consecutive vertices lie almost on one line: tiny turns.
std::vector<Point> bow(int n)
{
    std::vector<Point> points;
    for (int k = 0; k < n; ++k) {
        const double x = -300 + 600.0 * k / (n - 1);
        points.emplace_back(x, -200 - 1e-3 * x * x / 300);
    }
    points.emplace_back(300, -900);
    points.emplace_back(-300, -900);
    return points;
}

std::vector<Case> cases()
{
    const std::vector<std::pair<double, double>> around = {
        {0, 0}, {-735.25, 0}, {41.5, -12}, {1811, 3.25}, {-90, 330}, {260, 600}, {0, 1500}};
    return {
        {"square", square(), around},
        {"triangle", {{-120, -40}, {330, -95}, {10, -610}}, around},
        {"five sides", {{-200, -30}, {150, -45}, {260, -300}, {20, -520}, {-310, -260}}, around},
        {"many sides", regularPolygon(35, -420, 180, 203, 0.2), around},
        {"bow of nearly straight turns", bow(97), around},
        // The station at a few nanometres from a vertex and an edge, and on
        // the line of an edge (the angle is 0 or a half turn there).
        {"station by a corner", square(),
         {{-50 - 3e-9, 100 - 4e-9}, {-50, 100 - 2e-9}, {0, 100 - 1e-9}, {-80, 100}, {90, 100}, {50 + 1e-7, 150}}},
        // Edges of a micrometre among edges of kilometres.
        {"micrometre edges",
         {{-2000, -100}, {-1e-6, -100}, {0, -100}, {1e-6, -100 - 1e-6}, {2000, -100}, {2000, -3000}, {-2000, -3000}},
         {{0, 0}, {0, 99.9}, {-1e-6, 99.999}, {700, 50}, {-2500, 1000}}},
        // A long thin slab seen end on and from far off: tiny angles and
        // distance ratios near 1.
        {"thin slab far off", sliver(-5000, 800, 10000, 0.5), {{0, 0}, {-4e5, 0}, {7e5, -300}, {12000, 790}}},
        {"small body far off", sliver(0, 250, 40, 30), {{-1e5, 0}, {3e5, 0}, {2e4, 260}}},
        // Outlines through and around the station: within, on a vertex's ray, above.
        {"station within", regularPolygon(0, -300, 250, 64), {{20, 380}, {100, 250}, {-200, 340}, {0, 60}}},
    };
}

// Within tolerance times scale.
::testing::AssertionResult near(double value, Long reference, Long scale)
{
    const Long error = std::abs(Long(value) - reference);
    if (error <= 1e-12L * scale)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << value << " vs "
                                         << static_cast<double>(reference) << ", relative "
                                         << static_cast<double>(error / scale);
}

class AnomalyPrecision : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (useVectorMath(GetParam()) != GetParam())
            GTEST_SKIP() << "this processor runs the scalar math only";
    }
    void TearDown() override { useVectorMath(true); }
};

} // namespace

TEST_P(AnomalyPrecision, GravityWithinATrillionthOfTheLongDoubleSums)
{
    const double density = 2.67;
    for (const Case& c : cases())
        for (auto order : {c.points, reversed(c.points)}) {
            auto b = makeBody(order, density);
            for (auto [x, z] : c.stations) {
                const Long reference = kTwoG * density * referenceSums(order, x, z).gravity;
                EXPECT_TRUE(near(b->gravity(x, z), reference, std::abs(reference))) << c.name << " at " << x << ", " << z;
            }
        }
}

TEST_P(AnomalyPrecision, MagneticsWithinATrillionthOfTheLongDoubleSums)
{
    // Induced, the field along the profile's direction (no declination), dipping 0.9 rad.
    MagneticSettings field;
    field.intensity = 50000;
    field.inclination = 0.9;
    field.induced = true;
    const double chi = 0.003;
    const Long cI = std::cos(Long(field.inclination)), sI = std::sin(Long(field.inclination));
    for (const Case& c : cases())
        for (auto order : {c.points, reversed(c.points)}) {
            auto b = makeBody(order);
            b->susceptibility = chi;
            for (auto [x, z] : c.stations) {
                const Sums s = referenceSums(order, x, z);
                // Within the body the along-profile sum gains 2 pi times the share of a turn.
                const Long within = std::round(-s.turn / (2 * Long(M_PI)));
                const Long f = 2 * Long(chi) * field.intensity;
                const Long vx = f * (cI * (s.T + 2 * Long(M_PI) * within) + sI * s.S);
                const Long vz = f * (cI * s.S - sI * s.T);
                const Long size = std::hypot(vx, vz);
                const Vector3dRef v = b->mag(x, z, field);
                const std::string where = std::string(c.name) + " at " + std::to_string(x) + ", " + std::to_string(z);
                // Each component to a trillionth of the anomaly's size, the
                // total field too: a vanishing component has no digits of its own.
                EXPECT_TRUE(near(v->x, vx, size)) << "x, " << where;
                EXPECT_TRUE(near(v->z, vz, size)) << "z, " << where;
                EXPECT_TRUE(near(v->y, vx * cI + vz * sI, size)) << "total, " << where;
            }
        }
}

TEST(AnomalyPrecisionReference, PullsDownUnderAMassBelow)
{
    // The reference's own sign and size: a thin wide slab under the station
    // pulls like the infinite slab, 2 pi G rho t.
    const Long g = kTwoG * referenceSums(sliver(-1e7, 100, 2e7, 10), 0, 0).gravity;
    EXPECT_NEAR(static_cast<double>(g), M_PI * 0.013347 * 10, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Math, AnomalyPrecision, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& math) { return math.param ? "Vector" : "Scalar"; });
