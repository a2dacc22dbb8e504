/*
 * Builds the benchmark model by arithmetic on body and station numbers, with nothing random, so
 * equal arguments give the same model on each run. writeGmtFiles computes gravity over that model
 * and writes it beside the input it came from, while modelBodyLines turns a body list into
 * model-file text through fileNumber. printStationDigests only reads anomalies, so its stations
 * must have been calculated before the call.
 */
#include "BenchModel.h"

#include "model/Measurement.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>

namespace veltrano::bench {

namespace {

// FNV-1a over the bits of doubles.
struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    // Bytes are taken by shifting, lowest first, so the digest does not depend on the machine's
    // byte order. Bits count, not values: 0.0 and -0.0 give different digests.
    void add(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            h ^= (bits >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void add(const myVector3d& v)
    {
        add(v.x);
        add(v.y);
        add(v.z);
    }
};

} // namespace

// The digest depends on the order fed in: station by station, bodies from 1 up, then the total.
// Changing it makes digests of earlier builds incomparable.
void printStationDigests(const char* when, const OneBased<Measurement>& gravity, const OneBased<MagMeasurement>& magnetic)
{
    Digest g;
    for (const Measurement& s : gravity) {
        for (int32_t i = 1; i <= s.CalcAnomaly.ubound(); ++i)
            g.add(s.CalcAnomaly(i));
        g.add(s.totalCalcAnomaly);
    }
    Digest m;
    for (const MagMeasurement& s : magnetic) {
        for (int32_t i = 1; i <= s.CalcAnomaly.ubound(); ++i)
            m.add(s.CalcAnomaly.value(i));
        m.add(*s.totalCalcAnomaly);
    }
    std::printf("%-14s gravity %016llx magnetic %016llx\n", when, static_cast<unsigned long long>(g.h),
        static_cast<unsigned long long>(m.h));
}

BodyList makeBodies(int count, int vertices, BodyVariety variety)
{
    BodyList bodies;
    for (int b = 0; b < count; ++b) {
        auto shape = std::make_shared<PolygonThing>();
        // With 100 bodies the centres are 280 m apart, from -14000 to 13720, and the depths cycle
        // from 300 to 1830 m every ten bodies.
        const double cx = -14000 + (28000.0 / count) * b;
        const double depth = 300 + 170.0 * (b % 10);
        const double radius = variety.sizes ? 60 + 10.0 * (b % 7) : 100;
        // Clockwise, or with windings for even bodies only (counter-clockwise for odd ones).
        const double sense = variety.windings && b % 2 ? 1 : -1;
        for (int k = 0; k < vertices; ++k) {
            const double turn = 2 * M_PI * k / vertices * sense;
            // The wobble keeps r between 0.75 and 1.25 of the radius, so at most 150 m; with the
            // shallowest centre at 300 m, no body reaches the surface.
            const double r = variety.outlines ? radius * (1 + 0.25 * std::sin(3 * turn + b)) : radius;
            shape->x_raw.append(cx + r * std::cos(turn));
            shape->y_raw.append(-depth + r * std::sin(turn));
        }
        auto item = std::make_shared<body>();
        item->myShape = shape;
        item->density = (b % 3 == 0 ? -1 : 1) * (0.1 + 0.01 * (b % 40));
        item->susceptibility = 0.001 * (1 + b % 5);
        if (variety.remanence) {
            item->remanence = 0.0005 * (b % 4);
            item->remInc = 0.7;
            item->remDec = 0.3;
        }
        bodies.append(item);
    }
    return bodies;
}

std::vector<double> stationXs(int stations)
{
    std::vector<double> xs;
    // 10,000 stations give a step of 3 m, from -14999.5 to 14997.5; the shift of a sixth of a step
    // keeps them off the whole metres where the default body centres lie.
    const double step = 30000.0 / stations;
    for (int i = 0; i < stations; ++i)
        xs.push_back(-15000 + step * i + step / 6);
    return xs;
}

MagneticSettings benchField()
{
    MagneticSettings field;
    field.intensity = 50000;
    field.inclination = 1.05;
    field.declination = 0.1;
    field.azimuth = 0.6;
    field.induced = true;
    field.remanent = true;
    return field;
}

bool writeGmtFiles(const std::string& dir)
{
    BenchOwner owner;
    owner.bodies = makeBodies();
    std::FILE* model = std::fopen((dir + "/model.txt").c_str(), "w");
    std::FILE* stations = std::fopen((dir + "/stations.txt").c_str(), "w");
    std::FILE* ours = std::fopen((dir + "/veltrano.txt").c_str(), "w");
    // Nothing is written unless all three files open; fopen creates no folder, so dir must already
    // exist.
    bool ok = model && stations && ours;
    if (ok) {
        // Segment header: density in kg/m^3; vertices as x and depth (positive down).
        for (const BodyRef& b : owner.bodies) {
            std::fprintf(model, "> %.17g\n", b->density * 1000);
            for (int32_t k = 1; k <= b->myShape->x_raw.ubound(); ++k)
                std::fprintf(model, "%.17g %.17g\n", b->myShape->xMeters(k), -b->myShape->yMeters(k));
        }
        for (double x : stationXs()) {
            Measurement m;
            m.owner = &owner;
            m.x = x;
            m.z = 0;
            m.updateAll();
            std::fprintf(stations, "%.17g\n", x);
            std::fprintf(ours, "%.17g\t%.17g\n", x, m.totalCalcAnomaly);
        }
    }
    // Closes whichever files did open. fclose flushes buffered text, so a failure there also makes
    // the result false.
    for (std::FILE* f : {model, stations, ours})
        if (f && std::fclose(f) != 0)
            ok = false;
    return ok;
}

std::string fileNumber(double v)
{
    // 17 significant digits read back as the same double, and take at most 24 characters with sign
    // and exponent.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

std::string modelBodyLines(const BodyList& bodies, const std::function<std::string(int32_t)>& colour)
{
    std::string text;
    for (int32_t i = 1; i <= bodies.ubound(); ++i) {
        const body& b = *bodies(i);
        const PolygonThing& p = *b.myShape;
        // The vertex count precedes the vertex lines, and remDec comes before remInc.
        text += "Body,Body " + std::to_string(i) + "," + fileNumber(b.density) + "," + fileNumber(b.susceptibility)
            + "," + std::to_string(p.x_raw.ubound()) + "," + fileNumber(b.remanence) + "," + fileNumber(b.remDec) + ","
            + fileNumber(b.remInc) + "\n";
        for (int32_t k = 1; k <= p.x_raw.ubound(); ++k)
            text += "X," + fileNumber(p.x_raw(k)) + ",Z," + fileNumber(p.y_raw(k)) + "\n";
        text += "Color," + colour(i) + "\n";
    }
    return text;
}

} // namespace veltrano::bench
