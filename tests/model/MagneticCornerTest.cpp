// A magnetic station on a vertex of a body's outline, against the field of the outline's
// surface charges evaluated apart, at points that come nearer and nearer to the vertex.
#include "BodyTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

constexpr double kDeg = 0.01745329252222222;

struct Flux {
    long double x = 0;
    long double z = 0;
    long double size() const { return std::hypot(x, z); }
};

// The flux density B (nT, x along the profile, z down) at (px, pz) of a body uniformly
// magnetised by M = (mx, mz), with the outline's points given as (x, elevation): each edge
// carries the charge M.n per length (n its outward normal), whose 2-D field is
// 2 sigma (ln(ra / rb) t + theta n), t along the edge and theta the angle it subtends;
// within the body B = H + 4 pi M.
Flux referenceFlux(const std::vector<Point>& outline, long double mx, long double mz, long double px, long double pz,
    bool within)
{
    const std::size_t n = outline.size();
    long double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = outline[i];
        const Point& b = outline[(i + 1) % n];
        area += static_cast<long double>(a.first) * -b.second - static_cast<long double>(b.first) * -a.second;
    }
    const long double turn = area > 0 ? 1 : -1; // the outward normal is turn * (tz, -tx)
    Flux h;
    for (std::size_t i = 0; i < n; ++i) {
        const long double ax = outline[i].first, az = -outline[i].second;
        const long double bx = outline[(i + 1) % n].first, bz = -outline[(i + 1) % n].second;
        const long double L = std::hypot(bx - ax, bz - az);
        if (L == 0)
            continue;
        const long double tx = (bx - ax) / L, tz = (bz - az) / L;
        const long double nx = turn * tz, nz = -turn * tx;
        const long double sigma = mx * nx + mz * nz;
        const long double along = (px - ax) * tx + (pz - az) * tz;
        const long double across = (px - ax) * nx + (pz - az) * nz;
        const long double ra = std::hypot(px - ax, pz - az), rb = std::hypot(px - bx, pz - bz);
        const long double theta = across == 0 ? 0 : std::atan((L - along) / across) + std::atan(along / across);
        const long double logRatio = std::log(ra / rb);
        h.x += 2 * sigma * (logRatio * tx + theta * nx);
        h.z += 2 * sigma * (logRatio * tz + theta * nz);
    }
    if (within) {
        h.x += 4 * M_PIl * mx;
        h.z += 4 * M_PIl * mz;
    }
    return h;
}

struct Magnetised {
    double susceptibility = 0.001;
    double inclination = 60 * kDeg;
    double intensity = 50000;
    // The magnetisation along the profile and down (declination and azimuth 0).
    long double mx() const { return susceptibility * intensity * std::cos(static_cast<long double>(inclination)); }
    long double mz() const { return susceptibility * intensity * std::sin(static_cast<long double>(inclination)); }
    MagneticSettings field() const
    {
        MagneticSettings f;
        f.inclination = inclination;
        f.intensity = intensity;
        f.induced = true;
        return f;
    }
};

std::shared_ptr<body> magnetisedBody(const std::vector<Point>& outline, const Magnetised& m)
{
    auto b = makeBody(outline);
    b->susceptibility = m.susceptibility;
    return b;
}

} // namespace

// The reference itself: the square of the worked example.
TEST(MagneticCorner, TheReferenceGivesTheWorkedExample)
{
    const Magnetised m;
    const Flux b = referenceFlux(square(), m.mx(), m.mz(), 0, 0, false);
    EXPECT_NEAR(static_cast<double>(b.x), -21.8668946, 1e-6);
    EXPECT_NEAR(static_cast<double>(b.z), 37.8745724, 1e-6);
}

// On a corner the field grows without bound as the station comes nearer, by the same amount
// every thousandfold: the station got a finite value all the same (the two edges that end
// there left out), 32.75 nT at the basin's corner where the field 1 nm away is 431 nT. Now
// every component is no number, and the station says the field has no value there.
TEST(MagneticCorner, NoValueOnACornerWhereTheFieldGrowsWithoutBound)
{
    struct Case {
        const char* name;
        std::vector<Point> outline;
        Point corner;
        Point away; // the direction the station comes from, outside the body
        Magnetised m;
    };
    Magnetised steep;
    steep.inclination = 90 * kDeg; // magnetised straight down
    Magnetised remanentLike;
    remanentLike.susceptibility = -0.02;
    remanentLike.inclination = -30 * kDeg;
    const std::vector<Case> cases{
        {"a basin's corner at the surface", {{-650, 0}, {650, 0}, {400, -300}, {-400, -300}}, {650, 0}, {0, 1}, {}},
        {"the same, straight down", {{-650, 0}, {650, 0}, {400, -300}, {-400, -300}}, {650, 0}, {1, 1}, steep},
        {"a dike's top corner", {{8400, -120}, {8450, -120}, {8900, -3000}, {8850, -3000}}, {8450, -120}, {1, 0.2},
            {}},
        {"a right angle", {{0, -50}, {100, -50}, {100, -150}, {0, -150}}, {0, -150}, {-1, -1}, remanentLike},
        {"a reflex corner", {{0, 0}, {200, 0}, {200, -200}, {100, -200}, {100, -100}, {0, -100}}, {100, -100},
            {-1, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = magnetisedBody(c.outline, c.m);
        const double x = c.corner.first, z = -c.corner.second;
        const Vector3dRef v = b->mag(x, z, c.m.field());
        EXPECT_TRUE(std::isnan(v->x) && std::isnan(v->y) && std::isnan(v->z)) << v->x << " " << v->y << " " << v->z;
        EXPECT_TRUE(b->magHasNoValueAt(x, z, c.m.field()));

        const double norm = std::hypot(c.away.first, c.away.second);
        std::vector<long double> sizes;
        for (double d : {1e-3, 1e-6, 1e-9}) {
            const double px = x + d * c.away.first / norm, pz = z - d * c.away.second / norm;
            const Flux near = referenceFlux(c.outline, c.m.mx(), c.m.mz(), px, pz, false);
            sizes.push_back(near.size());
            // The program agrees with the reference where the field has a value.
            const Vector3dRef there = b->mag(px, pz, c.m.field());
            EXPECT_NEAR(there->x, static_cast<double>(near.x), 1e-7 * static_cast<double>(near.size())) << d;
            EXPECT_NEAR(there->z, static_cast<double>(near.z), 1e-7 * static_cast<double>(near.size())) << d;
            EXPECT_FALSE(b->magHasNoValueAt(px, pz, c.m.field()));
        }
        const long double first = sizes[1] - sizes[0], second = sizes[2] - sizes[1];
        EXPECT_GT(first, 1) << "grows as the station comes nearer";
        EXPECT_NEAR(static_cast<double>(second / first), 1, 0.05) << "by the same amount every thousandfold";
    }
}

// Where the two edges run on in one line, and the magnetisation is across that line (so the
// field is the same on both sides of it), the field has a value on the vertex: the edges left
// out gave about half the vertical component; now it is the value the field comes to from
// either side.
TEST(MagneticCorner, OnAStraightRunTheValueIsTheLimitFromEitherSide)
{
    // A quadrilateral whose slanted side (down to the right at 45 degrees) has a vertex a
    // fifth of the way along; magnetised across that side, up at 45 degrees.
    const std::vector<Point> outline{{0, -100}, {20, -120}, {100, -200}, {100, -300}, {-50, -300}, {-50, -100}};
    Magnetised across;
    across.inclination = -45 * kDeg;
    auto b = magnetisedBody(outline, across);
    const double x = 20, z = 120;
    const Vector3dRef v = b->mag(x, z, across.field());
    ASSERT_TRUE(std::isfinite(v->x) && std::isfinite(v->z));
    EXPECT_FALSE(b->magHasNoValueAt(x, z, across.field()));
    struct Side {
        double dx;
        double dz;
        bool within;
    };
    for (Side s : {Side{1, -1, false}, Side{-1, 1, true}, Side{1, 0, false}, Side{0, 1, true}}) {
        const double d = 1e-9 / std::hypot(s.dx, s.dz);
        const Flux limit = referenceFlux(outline, across.mx(), across.mz(), x + d * s.dx, z + d * s.dz, s.within);
        EXPECT_NEAR(v->x, static_cast<double>(limit.x), 1e-6 * static_cast<double>(limit.size())) << s.dx << ", " << s.dz;
        EXPECT_NEAR(v->z, static_cast<double>(limit.z), 1e-6 * static_cast<double>(limit.size())) << s.dx << ", " << s.dz;
    }
    // The outline without that vertex gives the same there.
    const Vector3dRef straight
        = magnetisedBody({{0, -100}, {100, -200}, {100, -300}, {-50, -300}, {-50, -100}}, across)->mag(x, z, across.field());
    EXPECT_NEAR(v->x, straight->x, 1e-9 * std::hypot(v->x, v->z));
    EXPECT_NEAR(v->z, straight->z, 1e-9 * std::hypot(v->x, v->z));
}

// A body not magnetised (susceptibility 0, or Induced Magnetics off) adds exactly nothing on
// its corner; its gravity there is finite as ever.
TEST(MagneticCorner, ABodyNotMagnetisedAddsNothingOnItsCorner)
{
    const std::vector<Point> basin{{-650, 0}, {650, 0}, {400, -300}, {-400, -300}};
    Magnetised none;
    none.susceptibility = 0;
    MagneticSettings off = Magnetised{}.field();
    off.induced = false;
    const std::vector<std::pair<std::shared_ptr<body>, MagneticSettings>> cases{
        {magnetisedBody(basin, none), none.field()}, {magnetisedBody(basin, Magnetised{}), off}};
    for (const auto& [b, field] : cases) {
        const Vector3dRef v = b->mag(650, 0, field);
        EXPECT_EQ(v->x, 0);
        EXPECT_EQ(v->y, 0);
        EXPECT_EQ(v->z, 0);
        EXPECT_FALSE(b->magHasNoValueAt(650, 0, field));
    }
    EXPECT_TRUE(std::isfinite(makeBody(basin, 1)->gravity(650, 0)));
}
