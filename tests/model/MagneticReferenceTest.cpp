// Magnetic field of bodies whose anomaly is known in closed form.
#include "BodyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

struct Field {
    double x;
    double z;
};

// A line dipole (moment per length m along unit (mx, mz), z down) at (xc, zc):
// B = 2 m (2 (u.r) r - u) / |r|^2 at the station, r the unit vector toward it.
Field lineDipole(double moment, double mx, double mz, double xc, double zc, double sx, double sz)
{
    const double rx = sx - xc, rz = sz - zc;
    const double r2 = rx * rx + rz * rz;
    const double dot = (mx * rx + mz * rz) / r2;
    return {2 * moment * (2 * dot * rx - mx) / r2, 2 * moment * (2 * dot * rz - mz) / r2};
}

double inscribedPolygonArea(double radius, int sides)
{
    return sides / 2.0 * radius * radius * std::sin(2 * M_PI / sides);
}

void expectField(const Vector3dRef& v, Field reference, const std::string& where)
{
    // Relative to the field's size at that station, so a vanishing component is checked too.
    const double size = std::hypot(reference.x, reference.z);
    EXPECT_NEAR(v->x, reference.x, 1e-9 * size) << where;
    EXPECT_NEAR(v->z, reference.z, 1e-9 * size) << where;
}

} // namespace

class MagneticReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.intensity = 48000;
        field.induced = true;
    }
    MagneticSettings field;
};

TEST_F(MagneticReference, CylinderIsALineDipoleForVerticalAndHorizontalMagnetisation)
{
    const double xc = -75, zc = 350, radius = 120, chi = 0.004;
    const double stations[][2] = {{-75, 0}, {0, 0}, {-600, 0}, {900, -50}, {-75, 150}, {200, 350}, {-75, 700}};
    struct Direction { double inclination; double mx; double mz; };
    // Vertical: the field points straight down; horizontal: along the profile.
    for (Direction d : {Direction{M_PI / 2, 0, 1}, Direction{0, 1, 0}}) {
        field.inclination = d.inclination;
        for (int sides : {64, 180}) {
            auto b = makeBody(regularPolygon(xc, -zc, radius, sides, 0.1));
            b->susceptibility = chi;
            const double moment = chi * 48000 * inscribedPolygonArea(radius, sides);
            for (auto& s : stations) {
                const Vector3dRef v = b->mag(s[0], s[1], field);
                expectField(v, lineDipole(moment, d.mx, d.mz, xc, zc, s[0], s[1]),
                            std::to_string(sides) + " sides, inclination " + std::to_string(d.inclination) +
                                " at " + std::to_string(s[0]) + ", " + std::to_string(s[1]));
                // The total-field anomaly is the projection on the field's direction.
                EXPECT_NEAR(v->y, v->x * std::cos(d.inclination) + v->z * std::sin(d.inclination),
                            1e-12 * std::hypot(v->x, v->z));
            }
        }
    }
}

TEST_F(MagneticReference, RemanentCylinderIsALineDipoleAlongItsMagnetisation)
{
    // Remanence dipping 30 degrees, declination 20 off a profile at azimuth 50:
    // its direction in the section is (cos 30 cos 30, sin 30).
    field.induced = false;
    field.remanent = true;
    field.inclination = 1.1;
    field.azimuth = 50 * M_PI / 180;
    const double xc = 400, zc = 220, radius = 60, J = 0.002;
    auto b = makeBody(regularPolygon(xc, -zc, radius, 96));
    b->remanence = J;
    b->remInc = 30 * M_PI / 180;
    b->remDec = 20 * M_PI / 180;
    const double mx = std::cos(b->remInc) * std::cos(field.azimuth - b->remDec);
    const double mz = std::sin(b->remInc);
    const double moment = J * 100000 * inscribedPolygonArea(radius, 96);
    for (double sx : {-1000.0, 0.0, 300.0, 400.0, 470.0, 2000.0})
        expectField(b->mag(sx, -10, field), lineDipole(moment, mx, mz, xc, zc, sx, -10), "x " + std::to_string(sx));
}

TEST_F(MagneticReference, ThinVerticalSheet)
{
    // A sheet of thickness t from depth h to H at x = xs. Magnetised down it
    // is a pair of line poles (strength M t, negative on top); magnetised
    // along the profile it is a layer of line dipoles, integrated in closed form.
    const double xs = 30, h = 50, H = 700, t = 1e-3, chi = 0.01, M = chi * 48000;
    auto b = makeBody({{xs - t / 2, -h}, {xs + t / 2, -h}, {xs + t / 2, -H}, {xs - t / 2, -H}});
    b->susceptibility = chi;
    const double stations[][2] = {{30, 0}, {0, 0}, {-400, 0}, {1500, -20}, {90, 300}};
    for (auto& s : stations) {
        const double a = s[0] - xs;
        const double bt = s[1] - h, bb = s[1] - H; // station relative to top and bottom, z down
        const double rt = a * a + bt * bt, rb = a * a + bb * bb;

        field.inclination = M_PI / 2;
        const Field poles{2 * M * t * (-a / rt + a / rb), 2 * M * t * (-bt / rt + bb / rb)};
        expectField(b->mag(s[0], s[1], field), poles, "vertical at " + std::to_string(s[0]));

        field.inclination = 0;
        const Field layer{2 * M * t * (bt / rt - bb / rb), 2 * M * t * (-a / rt + a / rb)};
        expectField(b->mag(s[0], s[1], field), layer, "horizontal at " + std::to_string(s[0]));
    }
}

TEST_F(MagneticReference, TwistedLoopsLeaveTheBlocksField)
{
    // The block of the gravity fixture with its four tiny self-crossing loops
    // gives the plain block's field, in either vertex order.
    field.inclination = 1.0;
    field.declination = 0.3;
    field.azimuth = 1.2;
    field.remanent = true;
    const std::vector<Point> points = fixturePoints("body_with_twisted_loops.txt");
    auto magnetise = [](std::shared_ptr<body> b) {
        b->susceptibility = 0.002;
        b->remanence = 0.001;
        b->remInc = 0.5;
        b->remDec = -0.4;
        return b;
    };
    auto block = magnetise(makeBody({{0, -100}, {1000, -100}, {1000, -500}, {0, -500}}));
    for (const auto& order : {points, reversed(points)}) {
        auto b = magnetise(makeBody(order));
        for (double sx : {-400.0, 0.0, 300.0, 500.0, 1000.0, 2000.0}) {
            const Vector3dRef v = b->mag(sx, 0, field);
            const Vector3dRef reference = block->mag(sx, 0, field);
            const double size = std::hypot(reference->x, reference->z);
            EXPECT_NEAR(v->x, reference->x, 1e-3 * size) << sx;
            EXPECT_NEAR(v->z, reference->z, 1e-3 * size) << sx;
            EXPECT_NEAR(v->y, reference->y, 1e-3 * size) << sx;
        }
    }
}

namespace {

// The field of a uniformly magnetised body (magnetisation (mx, mz), z down,
// on the nT scale) at a station, by direct integration of its line dipoles
// in polar coordinates about the station: the dipole at distance rho in
// direction e adds 2 (2 (m.e) e - m) / rho^2 per unit area, and the integral
// over rho of rho / rho^2 along a ray is the sum of +-ln rho where the ray
// leaves or enters the body. Within the body the integral is taken as a
// principal value (a small disc about the station left out, which contributes
// nothing as it shrinks); the disc itself, a uniformly magnetised cylinder,
// adds its own flux density 2 pi m. The angle is integrated by Simpson's rule
// between the directions of the vertices, where the integrand is smooth.
Field integratedDipoles(const std::vector<Point>& points, double mx, double mz, double sx, double sz, bool inside)
{
    struct Vertex { double x, z; };
    std::vector<Vertex> ring;
    for (const Point& p : points)
        ring.push_back({p.first - sx, -p.second - sz});
    const std::size_t n = ring.size();
    // Sum over the ray's crossings of the sign of leaving times ln rho.
    auto logSum = [&](double ex, double ez) {
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const Vertex a = ring[k], b = ring[(k + 1) % n];
            const double dx = b.x - a.x, dz = b.z - a.z;
            const double denominator = ex * dz - ez * dx;
            if (denominator == 0)
                continue;
            const double rho = (a.x * dz - a.z * dx) / denominator;
            const double t = (a.x * ez - a.z * ex) / denominator;
            if (rho <= 0 || t < 0 || t >= 1)
                continue;
            // The ring runs one way round: the sign of the crossing tells
            // leaving from entering, fixed below by the ring's orientation.
            sum += (denominator > 0 ? 1 : -1) * std::log(rho);
        }
        return sum;
    };
    double area2 = 0;
    for (std::size_t k = 0; k < n; ++k)
        area2 += ring[k].x * ring[(k + 1) % n].z - ring[(k + 1) % n].x * ring[k].z;
    const double orientation = area2 > 0 ? 1 : -1;

    std::vector<double> cuts;
    for (const Vertex& v : ring)
        cuts.push_back(std::atan2(v.z, v.x));
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(cuts.front() + 2 * M_PI);
    Field field{0, 0};
    constexpr int kSteps = 4000; // even
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const double h = (cuts[c + 1] - cuts[c]) / kSteps;
        for (int i = 0; i <= kSteps; ++i) {
            // Inside the sector, away from its ends where a ray meets a vertex.
            const double theta = cuts[c] + h * i + (i == 0 ? 1e-13 : 0) - (i == kSteps ? 1e-13 : 0);
            const double weight = (i == 0 || i == kSteps) ? 1 : (i % 2 ? 4 : 2);
            const double ex = std::cos(theta), ez = std::sin(theta);
            const double me = mx * ex + mz * ez;
            const double L = orientation * logSum(ex, ez);
            field.x += weight * h / 3 * 2 * (2 * me * ex - mx) * L;
            field.z += weight * h / 3 * 2 * (2 * me * ez - mz) * L;
        }
    }
    if (inside) {
        field.x += 2 * M_PI * mx;
        field.z += 2 * M_PI * mz;
    }
    return field;
}

} // namespace

TEST_F(MagneticReference, WithinABodyTheStationReadsTheFluxDensity)
{
    // A hill of magnetised rock reaching above the surface, stations on it
    // and in it. Every component is the flux density B that a magnetometer
    // there reads; outside the body B and H are one.
    const std::vector<Point> hill = {{-300, -400}, {300, -400}, {350, -50}, {150, 60}, {-100, 80}, {-320, -20}};
    field.inclination = 60 * M_PI / 180;
    field.declination = 10 * M_PI / 180;
    field.azimuth = 50 * M_PI / 180;
    field.remanent = true;
    auto b = makeBody(hill);
    b->susceptibility = 0.003;
    b->remanence = 0.0004;
    b->remInc = -20 * M_PI / 180;
    b->remDec = 160 * M_PI / 180;
    const double I = field.inclination, A = field.azimuth;
    const double f = b->susceptibility * field.intensity, r = b->remanence * 100000;
    const double mx = f * std::cos(I) * std::cos(A - field.declination) +
                      r * std::cos(b->remInc) * std::cos(A - b->remDec);
    const double mz = f * std::sin(I) + r * std::sin(b->remInc);
    struct Case { double x, z; bool inside; };
    for (Case s : {Case{0, 0, true}, Case{200, 100, true}, Case{-250, 300, true}, Case{250, -30, false},
                   Case{600, 0, false}}) {
        const Field reference = integratedDipoles(hill, mx, mz, s.x, s.z, s.inside);
        const Vector3dRef v = b->mag(s.x, s.z, field);
        const std::string where = "at " + std::to_string(s.x) + ", " + std::to_string(s.z);
        const double size = std::hypot(reference.x, reference.z);
        EXPECT_NEAR(v->x, reference.x, 1e-9 * size) << where;
        EXPECT_NEAR(v->z, reference.z, 1e-9 * size) << where;
        EXPECT_NEAR(v->y, reference.x * std::cos(I) * std::cos(A - field.declination) + reference.z * std::sin(I),
                    1e-9 * size)
            << where;
    }
}
