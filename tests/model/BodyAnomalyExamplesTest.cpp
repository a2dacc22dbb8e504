/*
 * Checks gravity in mGal and the magnetic vector in nT of small polygons against fixed numbers.
 * Each case builds a body from its vertices, sets density or magnetisation, then asks for the
 * value at a station. Vertices carry elevations while stations carry depths, so vertex (-50, -100)
 * is met at station (-50, 100). The magnetic cases share a fixture whose field each test may alter
 * before calling mag, and the last case covers the vector type alone.
 */
#include "BodyTestSupport.h"

#include <gtest/gtest.h>

using namespace veltrano;
using namespace veltrano::testing;

namespace {
// Larger than pi / 180 by about 1.3e-10 of its value; a change moves every angle below.
constexpr double kDegree = 0.01745329252222222;
}

TEST(BodyGravityExamples, SquareAtStations)
{
    struct Case { double x; double z; double mGal; };
    const Case cases[] = {
        {0, 0, 0.886917694},     // above the centre
        {100, 0, 0.617164973},
        {-200, 0, 0.320345045},
        {0, -50, 0.666658437},   // 50 m above the surface
        {-50, 100, 1.5108427},   // on a vertex: its two edges are skipped
        {0, 100, 2.31171932},    // in the middle of the top edge
    };
    for (const Case& c : cases) {
        auto b = makeBody(square(), 1);
        EXPECT_TRUE(roundsTo(b->gravity(c.x, c.z), c.mGal)) << c.x << ", " << c.z;
    }
    EXPECT_NEAR(makeBody(square(), 1)->gravity(0, 150), 0, 1e-14); // centre: pulls cancel
}

TEST(BodyGravityExamples, SquareInAnyOrderUnitOrDensity)
{
    std::vector<Point> km;
    for (Point p : square())
        km.emplace_back(p.first / 1000, p.second / 1000);
    // The clockwise ring whose first vertex and both neighbours are on one vertical line.
    const std::vector<Point> vertical = {{-50, -150}, {-50, -100}, {50, -100}, {50, -200}, {-50, -200}};
    // All six describe one square. The extra vertex only splits the left side, whose two parts
    // must add up to the whole.
    for (auto b : {makeBody(square(), 1), makeBody(reversed(square()), 1), makeBody(km, 1, true),
                   makeBody(reversed(km), 1, true), makeBody(vertical, 1), makeBody(reversed(vertical), 1)})
        EXPECT_TRUE(roundsTo(b->gravity(0, 0), 0.886917694));

    EXPECT_TRUE(roundsTo(makeBody(square(), 2.67)->gravity(0, 0), 2.36807024));
    EXPECT_EQ(makeBody(square(), 0)->gravity(0, 0), 0);
    // Exact equality holds because density is a plain factor: changing its sign leaves the
    // rounding of the magnitude alone.
    EXPECT_EQ(makeBody(square(), -1.3)->gravity(70, 5), -makeBody(square(), 1.3)->gravity(70, 5));
}

TEST(BodyGravityExamples, SlabTriangleAndDegenerateBodies)
{
    // Nearly an endless slab 2 m thick, which would give 0.013347 * pi * 2 = 0.0838617; the cut
    // ends take off the small rest.
    const std::vector<Point> slab = {{-1e7, -100}, {1e7, -100}, {1e7, -102}, {-1e7, -102}};
    EXPECT_TRUE(roundsTo(makeBody(slab, 1)->gravity(0, 0), 0.0838611351));

    const std::vector<Point> triangle = {{0, -50}, {100, -50}, {0, -150}};
    EXPECT_TRUE(roundsTo(makeBody(triangle, -0.3)->gravity(20, 0), -0.22484235));

    // Two vertices make an edge walked out and back, so the terms cancel, but only to rounding.
    // One vertex or none leaves exactly 0.
    EXPECT_NEAR(makeBody({{-30, -10}, {40, -90}}, 1)->gravity(5, 0), 0, 1e-15);
    EXPECT_EQ(makeBody({{-30, -10}}, 1)->gravity(5, 0), 0);
    EXPECT_EQ(makeBody({}, 1)->gravity(5, 0), 0);
    EXPECT_THROW(body().gravity(0, 0), NilObject);
}

class BodyMagneticsExamples : public ::testing::Test {
protected:
    // Runs before each test on a fresh fixture, so a changed field never reaches the next test.
    // Angles are in radians.
    void SetUp() override
    {
        field.intensity = 50000;
        field.inclination = 60 * kDegree;
        field.declination = 0;
        field.azimuth = 0;
        field.induced = true;
        field.remanent = false;
    }
    static std::shared_ptr<body> squareBody(double susceptibility, double remanence = 0)
    {
        auto b = makeBody(square());
        b->susceptibility = susceptibility;
        b->remanence = remanence;
        return b;
    }
    static void expectVector(const Vector3dRef& v, double x, double y, double z)
    {
        // A failed ASSERT leaves only this helper: it prevents reading a null vector, but the
        // calling test runs on.
        ASSERT_TRUE(v);
        EXPECT_TRUE(roundsTo(v->x, x));
        EXPECT_TRUE(roundsTo(v->y, y));
        EXPECT_TRUE(roundsTo(v->z, z));
    }
    MagneticSettings field;
};

TEST_F(BodyMagneticsExamples, InducedAboveTheSquare)
{
    std::vector<Point> km;
    for (Point p : square())
        km.emplace_back(p.first / 1000, p.second / 1000);
    for (auto b : {squareBody(0.001), makeBody(reversed(square())), makeBody(km, 0, true)}) {
        b->susceptibility = 0.001;
        // By symmetry S is 0 here. With T = -0.437337892 and f = 0.001 * 50000 = 50, x = 2 * 50 *
        // 0.5 * T = -21.8668946, and y is x * cos 60 + z * sin 60.
        expectVector(b->mag(0, 0, field), -21.8668946, 21.8668946, 37.8745724);
    }
}

TEST_F(BodyMagneticsExamples, SwitchedOffPartsGiveZero)
{
    field.induced = false;
    const Vector3dRef off = squareBody(0.001)->mag(0, 0, field);
    EXPECT_EQ(off->x, 0);
    EXPECT_EQ(off->y, 0);
    EXPECT_EQ(off->z, 0);
    field.induced = true;
    const Vector3dRef none = squareBody(0)->mag(0, 0, field);
    EXPECT_EQ(none->x, 0);
    EXPECT_EQ(none->z, 0);
}

TEST_F(BodyMagneticsExamples, RemanentAndBoth)
{
    field.induced = false;
    field.remanent = true;
    auto remanent = squareBody(0, 0.001);
    remanent->remInc = 45 * kDegree;
    // y is still taken along the 60 degree field, not the 45 degree remanence: -61.849 * 0.5 +
    // 61.849 * 0.866 = 22.638.
    expectVector(remanent->mag(0, 0, field), -61.8489178, 22.6382751, 61.8489178);

    field.induced = true;
    auto both = squareBody(0.001, 0.001);
    both->remInc = 45 * kDegree;
    // Each component is the induced one plus the remanent one, as in x: -21.8668946 - 61.8489178 =
    // -83.7158124.
    expectVector(both->mag(0, 0, field), -83.7158124, 44.5051697, 99.7234902);
}

TEST_F(BodyMagneticsExamples, DeclinationAzimuthAndOffsetStations)
{
    field.declination = 10 * kDegree;
    field.azimuth = 80 * kDegree;
    // Only azimuth minus declination counts, here 70 degrees.
    expectVector(squareBody(0.001)->mag(30, 0, field), -20.4296921, 23.5560138, 31.2342996);

    field.declination = 0;
    field.azimuth = 0;
    expectVector(squareBody(0.001)->mag(100, 0, field), -30.7063674, -18.6440005, -3.79990797);
}

TEST_F(BodyMagneticsExamples, SumsOfTheSquareAtTheOrigin)
{
    // With a vertical field and no azimuth, v.x = 2 f S and v.z = -2 f T.
    field.inclination = M_PI / 2;
    const Vector3dRef v = squareBody(0.001)->mag(0, 0, field);
    // Each vertical side spans atan(4) - atan(2) = 0.218668946 seen from the origin; the two
    // together give the size of T.
    EXPECT_TRUE(roundsTo(-v->z / (2 * 0.001 * 50000), -0.437337892));
    EXPECT_NEAR(v->x, 0, 1e-12);
}

TEST_F(BodyMagneticsExamples, DegenerateBodiesAndStationOnAVertex)
{
    auto two = makeBody({{-30, -10}, {40, -90}});
    two->susceptibility = 0.01;
    const Vector3dRef flat = two->mag(5, 0, field);
    EXPECT_NEAR(flat->x, 0, 1e-12);
    EXPECT_NEAR(flat->z, 0, 1e-12);

    auto empty = makeBody({});
    empty->susceptibility = 0.01;
    const Vector3dRef nothing = empty->mag(5, 0, field);
    EXPECT_EQ(nothing->x, 0);
    EXPECT_EQ(nothing->y, 0);
    EXPECT_EQ(nothing->z, 0);

    // On a corner the field of a magnetised body has no value: no component is a number.
    auto b = squareBody(0.001);
    // Gravity at this same corner is finite, 1.5108427 for density 1.
    const Vector3dRef onVertex = b->mag(-50, 100, field);
    EXPECT_TRUE(std::isnan(onVertex->x) && std::isnan(onVertex->y) && std::isnan(onVertex->z));
    EXPECT_TRUE(b->magHasNoValueAt(-50, 100, field));
    EXPECT_THROW(body().mag(0, 0, field), NilObject);
}

TEST(Vector3d, CopyIsSeparateAndAddWorksOnItself)
{
    myVector3d v;
    v.load(1, -2, 3.5);
    auto c = v.copy();
    v.load(7, 7, 7);
    EXPECT_EQ(c->x, 1);
    EXPECT_EQ(c->y, -2);
    EXPECT_EQ(c->z, 3.5);
    // Argument and target are one object, so each component must double from its own old value.
    c->add(*c);
    EXPECT_EQ(c->x, 2);
    EXPECT_EQ(c->y, -4);
    EXPECT_EQ(c->z, 7);
}
