// The anomalies against a plain transcription of the per-edge formulas, on random polygons and stations.
#include "BodyTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

constexpr double kPi = 3.141592653589793;

struct Vec {
    double x = 0, y = 0, z = 0;
};

// Vertex k (1-based) relative to the station: x along the profile, z depth.
struct Frame {
    const std::vector<Point>& points;
    double xo, zo, unit;
    double X(int k) const { return (points[k - 1].first - xo) / unit; }
    double Z(int k) const { return (-points[k - 1].second - zo) / unit; }
};

bool clockwiseRing(const std::vector<Point>& p)
{
    double area = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Point& a = p[k];
        const Point& b = p[(k + 1) % p.size()];
        area += a.first * b.second - b.first * a.second;
    }
    return area < 0;
}

// Vertical gravity in mGal: each edge's term with two atan2 and one log, the
// vertical and horizontal edges as their own cases, the ring walked clockwise.
double textbookGravity(const std::vector<Point>& p, double density, double xo, double zo)
{
    const int n = static_cast<int>(p.size());
    const bool cw = clockwiseRing(p);
    const Frame f{p, xo, zo, 1};
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const int a = cw ? i + 1 : n - i;
        const int b = cw ? (a == n ? 1 : a + 1) : (a == 1 ? n : a - 1);
        const double x1 = f.X(a), z1 = f.Z(a), x2 = f.X(b), z2 = f.Z(b);
        if ((x1 == 0 && z1 == 0) || (x2 == 0 && z2 == 0) || (x1 == x2 && z1 == z2))
            continue;
        double K = std::atan2(z1, x1) - std::atan2(z2, x2);
        while (K > kPi)
            K -= 2 * kPi;
        while (K < -kPi)
            K += 2 * kPi;
        double P;
        if (x2 == x1) {
            P = (x1 / 2) * std::log((x1 * x1 + z2 * z2) / (x1 * x1 + z1 * z1));
        } else if (z2 == z1) {
            P = -(z1 * K);
        } else {
            const double Q = (z2 - z1) / (x2 - x1);
            const double A = (x1 * z2 - x2 * z1) / (z2 - z1);
            const double R = (x2 * x2 + z2 * z2) / (x1 * x1 + z1 * z1);
            P = (Q * A) / (1 + Q * Q) * (K + (Q / 2) * std::log(R));
        }
        sum += 0.013347 * density * P;
    }
    return sum;
}

// The magnetic vector in nT: the sums T and S in kilometres, edge by edge
// from a start vertex, then the induced and remanent directions.
Vec textbookMag(const std::vector<Point>& p, const body& b, const MagneticSettings& field, double xo, double zo)
{
    const int n = static_cast<int>(p.size());
    const bool cw = clockwiseRing(p);
    const Frame f{p, xo, zo, 1000};
    int k = cw ? n : 1;
    double x1 = f.X(k), z1 = f.Z(k);
    double r1 = x1 * x1 + z1 * z1, th1 = std::atan2(z1, x1);
    double T = 0, S = 0, turn = 0;
    for (int i = 0; i < n; ++i) {
        k = cw ? (k == n ? 1 : k + 1) : (k == 1 ? n : k - 1);
        const double x2 = f.X(k), z2 = f.Z(k);
        const double r2 = x2 * x2 + z2 * z2, th2 = std::atan2(z2, x2);
        double K = th1 - th2;
        if (K > kPi)
            K -= 2 * kPi;
        else if (K < -kPi)
            K += 2 * kPi;
        // An edge with an end on the station is skipped, as for gravity.
        if (r1 != 0 && r2 != 0)
            turn += K;
        if (z2 != z1 && r1 != 0 && r2 != 0) {
            const double dA = x1 - x2, dZ = z2 - z1;
            const double L = dA * dA + dZ * dZ;
            const double lnr = 0.5 * std::log(r2 / r1);
            T += (dZ * dZ / L) * K + (dA * dZ / L) * lnr;
            S += K * (dA * dZ / L) - lnr * (dZ * dZ / L);
        }
        x1 = x2, z1 = z2, r1 = r2, th1 = th2;
    }
    // Within the body a magnetometer reads B = H + 4 pi M: the component
    // along the profile gains 4 pi M_x times the share of a small circle
    // about the station that the body fills, the angle the ring turns about
    // the station (walked clockwise, elevation up) over -2 pi.
    const double Tx = T - turn;
    const double cI = std::cos(field.inclination), sI = std::sin(field.inclination);
    const double cAD = std::cos(field.azimuth - field.declination);
    Vec v;
    if (b.susceptibility != 0 && field.induced) {
        const double F = b.susceptibility * field.intensity;
        v.x = 2 * F * (cI * cAD * Tx + sI * S);
        v.z = 2 * F * (cI * cAD * S - sI * T);
    }
    if (b.remanence != 0 && field.remanent) {
        const double ci = std::cos(b.remInc), si = std::sin(b.remInc), cd = std::cos(field.azimuth - b.remDec);
        const double r = b.remanence * 100000;
        v.x += 2 * r * (ci * cd * Tx + si * S);
        v.z += 2 * r * (ci * cd * S - si * T);
    }
    v.y = v.x * cI * cAD + v.z * sI;
    return v;
}

// True when the station lies inside an edge (not at an end): there the
// magnetic field of the body jumps, and which side an edge's half turn K =
// +-pi takes is up to rounding in the textbook angles.
bool onAnEdge(const std::vector<Point>& p, double xo, double zo)
{
    const Frame f{p, xo, zo, 1};
    const int n = static_cast<int>(p.size());
    for (int a = 1; a <= n; ++a) {
        const int b = a == n ? 1 : a + 1;
        const double x1 = f.X(a), z1 = f.Z(a), x2 = f.X(b), z2 = f.Z(b);
        if (x1 * z2 - x2 * z1 == 0 && x1 * x2 + z1 * z2 < 0)
            return true;
    }
    return false;
}

// True when the station stands on a vertex: where that vertex is no corner (the edges that meet
// there run on in one line) it lies within an edge of the outline, as above.
bool onAVertex(const std::vector<Point>& p, double xo, double zo)
{
    const Frame f{p, xo, zo, 1};
    for (int a = 1; a <= static_cast<int>(p.size()); ++a)
        if (f.X(a) == 0 && f.Z(a) == 0)
            return true;
    return false;
}

// A ring around (cx, depth) with vertices at sorted random angles, so it
// never crosses itself; either way round. On a grid, the coordinates are
// multiples of 10 m: vertical and horizontal edges, repeated vertices and
// stations right on vertices all happen.
std::vector<Point> randomRing(std::mt19937_64& rng, bool grid)
{
    std::uniform_int_distribution<int> count(3, 40);
    std::uniform_real_distribution<double> unit(0, 1);
    const int n = count(rng);
    const double cx = -2000 + 4000 * unit(rng), depth = 50 + 2000 * unit(rng);
    const double size = 20 + 600 * unit(rng);
    std::vector<double> turns;
    for (int k = 0; k < n; ++k)
        turns.push_back(2 * kPi * unit(rng));
    std::sort(turns.begin(), turns.end());
    std::vector<Point> ring;
    for (double t : turns) {
        const double r = size * (0.3 + unit(rng));
        double x = cx + r * std::cos(t), y = -depth + r * std::sin(t);
        if (grid) {
            x = 10 * std::round(x / 10);
            y = 10 * std::round(y / 10);
        }
        ring.emplace_back(x, y);
    }
    if (unit(rng) < 0.5)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

struct ProfileStation {
    double x, z;
};

// Stations along a profile above the ring, some in the air, some among and
// inside the body, and every vertex.
std::vector<ProfileStation> stationsFor(std::mt19937_64& rng, const std::vector<Point>& ring, bool grid)
{
    std::uniform_real_distribution<double> along(-6000, 6000), depth(-300, 2800);
    std::vector<ProfileStation> stations;
    for (int i = 0; i < 40; ++i) {
        ProfileStation s{along(rng), i % 2 ? 0 : depth(rng)};
        if (grid) {
            s.x = 10 * std::round(s.x / 10);
            s.z = 10 * std::round(s.z / 10);
        }
        stations.push_back(s);
    }
    for (int i = 0; i < 20; ++i) {
        // Close to the body, within a few of its own sizes.
        const Point& v = ring[static_cast<std::size_t>(i) % ring.size()];
        std::normal_distribution<double> near(0, 150);
        stations.push_back({v.first + near(rng), -v.second + near(rng)});
    }
    for (const Point& v : ring)
        stations.push_back({v.first, -v.second});
    return stations;
}

} // namespace

TEST(AnomalyTextbook, RandomBodiesAgreeWithThePerEdgeFormulasAcrossTheProfile)
{
    MagneticSettings field;
    field.intensity = 50000;
    field.inclination = 1.1;
    field.declination = -0.3;
    field.azimuth = 0.8;
    field.induced = true;
    field.remanent = true;

    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    double worstGravity = 0, worstMag = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const bool grid = trial % 3 == 0;
        const std::vector<Point> ring = randomRing(rng, grid);
        auto b = makeBody(ring, -1.5 + 3 * unit(rng));
        b->susceptibility = 0.01 * unit(rng);
        b->remanence = 0.002 * unit(rng);
        b->remInc = -1.5 + 3 * unit(rng);
        b->remDec = 6 * unit(rng);

        const std::vector<ProfileStation> stations = stationsFor(rng, ring, grid);
        // The scale of each profile: its largest value.
        double gravityScale = 0, magScale = 0;
        std::vector<double> gravity;
        std::vector<Vec> mag;
        for (const ProfileStation& s : stations) {
            gravity.push_back(textbookGravity(ring, b->density, s.x, s.z));
            mag.push_back(textbookMag(ring, *b, field, s.x, s.z));
            gravityScale = std::max(gravityScale, std::abs(gravity.back()));
            magScale = std::max({magScale, std::abs(mag.back().x), std::abs(mag.back().y), std::abs(mag.back().z)});
        }
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const ProfileStation& s = stations[i];
            const double g = b->gravity(s.x, s.z);
            ASSERT_TRUE(std::isfinite(g)) << "trial " << trial << " at " << s.x << ", " << s.z;
            worstGravity = std::max(worstGravity, std::abs(g - gravity[i]) / gravityScale);
            EXPECT_NEAR(g, gravity[i], 1e-12 * gravityScale) << "trial " << trial << " at " << s.x << ", " << s.z;

            const Vector3dRef v = b->mag(s.x, s.z, field);
            // On a corner of a magnetised body the field has no value (MagneticCornerTest).
            if (b->magHasNoValueAt(s.x, s.z, field)) {
                EXPECT_TRUE(std::isnan(v->x) && std::isnan(v->y) && std::isnan(v->z))
                    << "trial " << trial << " at " << s.x << ", " << s.z;
                continue;
            }
            ASSERT_TRUE(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z))
                << "trial " << trial << " at " << s.x << ", " << s.z;
            if (onAnEdge(ring, s.x, s.z) || onAVertex(ring, s.x, s.z))
                continue;
            for (auto [ours, theirs] : {std::pair{v->x, mag[i].x}, {v->y, mag[i].y}, {v->z, mag[i].z}}) {
                worstMag = std::max(worstMag, std::abs(ours - theirs) / magScale);
                EXPECT_NEAR(ours, theirs, 1e-12 * magScale) << "trial " << trial << " at " << s.x << ", " << s.z;
            }
        }
    }
    // How close they came, for whoever tightens the bound.
    std::ostringstream worst;
    worst << std::scientific << std::setprecision(2) << worstGravity << " (gravity), " << worstMag << " (magnetics)";
    RecordProperty("worst_difference_over_scale", worst.str());
}

TEST(AnomalyTextbook, HugeAndTinyBodiesAgreeToo)
{
    // Sizes whose fourth and sixth powers leave the range of a double.
    MagneticSettings field;
    field.intensity = 50000;
    field.inclination = 0.7;
    field.induced = true;
    const std::vector<Point> ring = {{-40, -100}, {60, -130}, {90, -260}, {0, -240}, {-70, -180}};
    const ProfileStation stations[] = {{-300, 0}, {10, 0}, {25, 150}, {60, -130}, {500, -20}};
    for (double k : {1e75, 1e-75}) {
        std::vector<Point> scaled;
        for (const Point& p : ring)
            scaled.emplace_back(p.first * k, p.second * k);
        auto b = makeBody(scaled, 2.2);
        b->susceptibility = 0.004;
        for (const ProfileStation& s : stations) {
            const double g = textbookGravity(scaled, 2.2, k * s.x, k * s.z);
            EXPECT_NEAR(b->gravity(k * s.x, k * s.z), g, 1e-12 * std::abs(g)) << k << " at " << s.x << ", " << s.z;
            const Vec m = textbookMag(scaled, *b, field, k * s.x, k * s.z);
            const Vector3dRef v = b->mag(k * s.x, k * s.z, field);
            const double size = std::hypot(m.x, m.z);
            EXPECT_NEAR(v->x, m.x, 1e-12 * size) << k << " at " << s.x << ", " << s.z;
            EXPECT_NEAR(v->z, m.z, 1e-12 * size) << k << " at " << s.x << ", " << s.z;
        }
    }
}
