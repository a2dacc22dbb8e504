// The benchmark model: 100 bodies of 100 vertices and 10,000 stations along one profile.
#pragma once

#include "model/Body.h"
#include "model/MagMeasurement.h"
#include "model/MagneticSettings.h"
#include "model/Measurement.h"
#include "model/Station.h"

#include <functional>
#include <string>
#include <vector>

namespace veltrano::bench {

constexpr int kBodies = 100;
constexpr int kVertices = 100;
constexpr int kStations = 10000;

// A data window over a fixed model.
class BenchOwner : public StationOwner {
public:
    BodyList bodies;
    const BodyList* modelBodies() const override { return &bodies; }
};

// What sets the bodies of a benchmark model apart from one another. All of it: irregular rings
// of different sizes, wound both ways, some with remanence (the benchmark model); none of it:
// copies of one regular polygon, a model built of one shape.
struct BodyVariety {
    bool sizes = true;     // radii of 60 to 120 m, else every body 100 m across its corners
    bool outlines = true;  // each outline wobbles about its circle, else a regular polygon
    bool windings = true;  // clockwise and counter-clockwise in turn, else all clockwise
    bool remanence = true; // remanence on three bodies in four, else none
};
constexpr BodyVariety kVaried{};
constexpr BodyVariety kOneShape{false, false, false, false};

// Bodies of `vertices` vertices spread along a 30 km profile at depths of 300 m to 2 km, in
// metres, with densities and susceptibilities that vary, told apart as `variety` says.
BodyList makeBodies(int bodies = kBodies, int vertices = kVertices, BodyVariety variety = kVaried);

// Station positions spread evenly along the profile (metres), all on the surface.
std::vector<double> stationXs(int stations = kStations);

// The field of the magnetic cases (induced and remanent on).
MagneticSettings benchField();

// A number as a model or station file holds it: every digit of the double.
std::string fileNumber(double v);

// The body lines of a model file for `bodies` (each body's line, its vertices, its colour line:
// the colour `colour(i)` gives for body i, as "r,g,b").
std::string modelBodyLines(const BodyList& bodies, const std::function<std::string(int32_t)>& colour);

// Prints, after `when`, an FNV-1a digest over the bits of every station's per-body and total
// anomalies, one per window: two builds that print the same digests computed the same bits.
void printStationDigests(const char* when, const OneBased<Measurement>& gravity, const OneBased<MagMeasurement>& magnetic);

// Writes the model and stations in gmt talwani2d's formats and our gravity
// at the stations into dir: model.txt, stations.txt, veltrano.txt.
bool writeGmtFiles(const std::string& dir);

} // namespace veltrano::bench
