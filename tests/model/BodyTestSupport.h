// Helpers for the body and station tests: polygons from points, a fake data window.
#pragma once

#include "model/Body.h"
#include "model/Station.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace veltrano::testing {

using Point = std::pair<double, double>; // (x, elevation)

// A polygon holding the points, stored in metres or (kilometres = true) in
// kilometres with the kilometre scale.
inline std::shared_ptr<PolygonThing> makeShape(const std::vector<Point>& points, bool kilometres = false)
{
    auto shape = std::make_shared<PolygonThing>();
    shape->rescale_raw(kilometres ? 1000 : 1);
    for (const Point& p : points) {
        shape->x_raw.append(p.first);
        shape->y_raw.append(p.second);
    }
    return shape;
}

inline std::shared_ptr<body> makeBody(const std::vector<Point>& points, double density = 0, bool kilometres = false)
{
    auto b = std::make_shared<body>();
    b->myShape = makeShape(points, kilometres);
    b->density = density;
    return b;
}

// The vertices of a fixture under tests/model: one "x elevation" pair per
// line, lines starting with # left out. Fails the test when the file is missing.
inline std::vector<Point> fixturePoints(const std::string& name)
{
    std::ifstream in(std::string(VELTRANO_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in.good()) << "cannot read " << name;
    std::vector<Point> points;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Point p;
        if (fields >> p.first >> p.second)
            points.push_back(p);
    }
    return points;
}

inline std::vector<Point> reversed(std::vector<Point> points)
{
    return {points.rbegin(), points.rend()};
}

// The square of the worked examples: 100 m wide, from 100 m to 200 m depth.
inline std::vector<Point> square()
{
    return {{-50, -100}, {50, -100}, {50, -200}, {-50, -200}};
}

// A regular polygon of the given number of sides around (cx, cy), first vertex at angle phase.
inline std::vector<Point> regularPolygon(double cx, double cy, double radius, int sides, double phase = 0)
{
    std::vector<Point> points;
    for (int k = 0; k < sides; ++k) {
        const double a = phase - 2 * M_PI * k / sides;
        points.emplace_back(cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    return points;
}

// True when value rounds to expected at the given number of significant digits.
inline ::testing::AssertionResult roundsTo(double value, double expected, int digits = 9)
{
    const double unit = std::pow(10.0, std::floor(std::log10(std::abs(expected))) - (digits - 1));
    if (std::abs(value - expected) <= 0.5 * unit)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(17) << value << " does not round to " << expected
                                         << " at " << digits << " digits";
}

// A data window with a model: a fixed list of bodies, or none.
class FakeOwner : public StationOwner {
public:
    BodyList bodies;
    bool hasModel = true;
    const BodyList* modelBodies() const override { return hasModel ? &bodies : nullptr; }
};

// A station of the owner's at x, z, nothing computed.
template <class Station>
Station stationOf(StationOwner& owner, double x, double z)
{
    Station s;
    s.owner = &owner;
    s.x = x;
    s.z = z;
    return s;
}

} // namespace veltrano::testing
