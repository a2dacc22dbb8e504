// Gravity of bodies whose anomaly is known in closed form.
#include "BodyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

// The gravitational constant as the program uses it, in mGal per metre per g/cc.
constexpr double kG = 0.013347 / 2;

struct Station {
    double x;
    double z; // depth, positive down
};

// Area of a regular polygon of n sides inscribed in a circle of radius r.
double regularArea(double radius, int sides)
{
    return sides / 2.0 * radius * radius * std::sin(2 * M_PI / sides);
}

// A line mass of the given mass per length (area times density) at (xc, depth zc).
double lineMass(double mass, double xc, double zc, Station s)
{
    const double dx = xc - s.x;
    const double dz = zc - s.z;
    return 2 * kG * mass * dz / (dx * dx + dz * dz);
}

// Corner term of the classic rectangle formula: x ln r + z atan(x / z).
double corner(double x, double z)
{
    const double r2 = x * x + z * z;
    const double logTerm = r2 > 0 ? 0.5 * x * std::log(r2) : 0;
    const double atanTerm = z != 0 ? z * std::atan(x / z) : 0;
    return logTerm + atanTerm;
}

// A rectangle from x1 to x2 and depth z1 to z2 (depths positive down).
double rectangle(double x1, double x2, double z1, double z2, double density, Station s)
{
    const double a1 = x1 - s.x, a2 = x2 - s.x, b1 = z1 - s.z, b2 = z2 - s.z;
    return 2 * kG * density * (corner(a2, b2) - corner(a1, b2) - corner(a2, b1) + corner(a1, b1));
}

std::vector<Point> rectanglePoints(double x1, double x2, double z1, double z2)
{
    return {{x1, -z1}, {x2, -z1}, {x2, -z2}, {x1, -z2}};
}

// Within tolerance times the reference, or times scale where the reference vanishes.
::testing::AssertionResult relativelyNear(double value, double reference, double tolerance, double scale = 0)
{
    if (std::abs(value - reference) <= tolerance * std::max(std::abs(reference), scale))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << value << " vs " << reference << ", relative "
                                         << (value - reference) / reference;
}

} // namespace

TEST(GravityReference, ManySidedPolygonIsALineMassOfItsArea)
{
    // The exterior field of a uniform regular n-gon is that of a line mass
    // of its area, up to terms of order (R/d)^n.
    const double xc = 120, zc = 400, radius = 150, density = 2.2;
    const Station stations[] = {{120, 0}, {0, 0}, {-900, 0}, {3000, -200}, {120, 100}, {500, 400}, {120, 800}};
    for (int sides : {48, 64, 200}) {
        auto b = makeBody(regularPolygon(xc, -zc, radius, sides, 0.3), density);
        const double mass = regularArea(radius, sides) * density;
        for (Station s : stations) {
            // Level with the centre the field is 0: compare with the field's size there.
            const double size = 2 * kG * mass / std::hypot(xc - s.x, zc - s.z);
            EXPECT_TRUE(relativelyNear(b->gravity(s.x, s.z), lineMass(mass, xc, zc, s), 1e-9, size))
                << sides << " sides at " << s.x << ", " << s.z;
        }
    }
    // The area correction matters: against the circle's own area, 64 sides miss by 0.16 %.
    auto b = makeBody(regularPolygon(xc, -zc, radius, 64), density);
    const double circle = lineMass(M_PI * radius * radius * density, xc, zc, {0, 0});
    EXPECT_NEAR(b->gravity(0, 0) / circle, regularArea(radius, 64) / (M_PI * radius * radius), 1e-12);
    EXPECT_GT(std::abs(b->gravity(0, 0) / circle - 1), 1e-3);
}

TEST(GravityReference, RectangleByCornerTerms)
{
    const Station stations[] = {{0, 0},     {35, 0},    {-260, 0},  {1234.5, -75}, {-90, 120},
                                {400, 300}, {10, 1e3}, {-60, 250}, {150, 40}};
    struct Box { double x1, x2, z1, z2, density; };
    const Box boxes[] = {{-50, 50, 100, 200, 1}, {20, 1020, 40, 45, -0.4}, {-3000, -2900, 5, 2500, 2.67}};
    for (const Box& box : boxes) {
        auto b = makeBody(rectanglePoints(box.x1, box.x2, box.z1, box.z2), box.density);
        for (Station s : stations)
            EXPECT_TRUE(relativelyNear(b->gravity(s.x, s.z),
                                       rectangle(box.x1, box.x2, box.z1, box.z2, box.density, s), 1e-9))
                << "box from " << box.x1 << " at " << s.x << ", " << s.z;
    }
}

TEST(GravityReference, FaultStepIsASemiInfiniteSlab)
{
    // A slab from x0 to infinity, depth z1 to z2 (the far end at 1e15 m):
    // 2 G rho (pi/2 t + F(x0, z1) - F(x0, z2)), F the corner term.
    const double x0 = 250, z1 = 300, z2 = 1100, density = 0.35, far = 1e15;
    auto b = makeBody(rectanglePoints(x0, far, z1, z2), density);
    for (Station s : {Station{-5000, 0}, Station{0, 0}, Station{250, 0}, Station{900, 0}, Station{40000, 0},
                      Station{600, -120}}) {
        const double a = x0 - s.x;
        const double reference = 2 * kG * density *
                                 (M_PI / 2 * (z2 - z1) + corner(a, z1 - s.z) - corner(a, z2 - s.z));
        EXPECT_TRUE(relativelyNear(b->gravity(s.x, s.z), reference, 1e-9)) << s.x << ", " << s.z;
    }
    // Far out on the slab's side the step reaches the infinite slab's 2 pi G rho t.
    EXPECT_TRUE(relativelyNear(b->gravity(1e9, 0), 2 * M_PI * kG * density * (z2 - z1), 1e-6));
}

TEST(GravityReference, ThinVerticalSheet)
{
    // A sheet of thickness t from depth h to H: G rho t ln((x^2 + H^2) / (x^2 + h^2)).
    const double xs = -40, h = 80, H = 900, t = 5e-3, density = 3;
    auto b = makeBody(rectanglePoints(xs - t / 2, xs + t / 2, h, H), density);
    for (Station s : {Station{-40, 0}, Station{0, 0}, Station{-300, 0}, Station{2500, -30}, Station{60, 500}}) {
        const double x = xs - s.x;
        const double reference = kG * density * t *
                                 std::log((x * x + (H - s.z) * (H - s.z)) / (x * x + (h - s.z) * (h - s.z)));
        EXPECT_TRUE(relativelyNear(b->gravity(s.x, s.z), reference, 1e-9)) << s.x << ", " << s.z;
    }
}

TEST(GravityReference, TwistedLoopsLeaveTheBlocksPull)
{
    // The outline of a block with four tiny self-crossing loops, its leftmost
    // vertex on one of them: the loops change the area by less than 1e-4, so
    // the pull is the plain block's in either vertex order.
    const std::vector<Point> points = fixturePoints("body_with_twisted_loops.txt");
    ASSERT_EQ(points.size(), 24u);
    const double density = 2.4;
    const Station stations[] = {{500, 0}, {-300, 0}, {0, 0}, {1000, 0}, {2500, -100}, {-20, 200}, {500, 800}};
    for (const auto& order : {points, reversed(points)}) {
        auto b = makeBody(order, density);
        for (Station s : stations)
            EXPECT_TRUE(relativelyNear(b->gravity(s.x, s.z), rectangle(0, 1000, 100, 500, density, s), 1e-3))
                << (order == points ? "" : "reversed, ") << s.x << ", " << s.z;
    }
}
