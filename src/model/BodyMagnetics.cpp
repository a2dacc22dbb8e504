// The magnetic anomaly vector of a 2-D polygonal body: two edge sums, then the field directions.
#include "model/Body.h"
#include "model/MagCorner.h"
#include "model/StationEdges.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace veltrano {

namespace {

// The geometric sums T and S of the ring walked clockwise (elevation upward),
// and the share of a small circle about the station that the body fills:
// 1 within the body, 0 outside it, a fraction on its outline.
struct EdgeSums {
    double T = 0;
    double S = 0;
    double within = 0;
};

constexpr double kTwoPi = 6.283185307179586;

EdgeSums edgeSums(const StationEdges& e)
{
    // Per edge, with L = dx^2 + dz^2 and h = ln(r2 / r1) / 2:
    // T adds dz (dz K - dx h) / L and S adds -dz (dx K + dz h) / L.
    // Both are ratios of lengths and angles, the same in any unit of length,
    // so the offsets stay in metres. A horizontal edge adds nothing (dz = 0),
    // and neither does an edge with an end on the station.
    // The angles the edges subtend add up to the turn of the ring about the
    // station: a full turn (negative, walked this way) when it lies within.
    return {e.T, e.S, -e.turn / kTwoPi};
}

// The cosine and sine of an angle, computed again only when the angle changes:
// the field's angles, and mostly the bodies' remanence angles, stay the same
// over a whole recomputation.
class Trig {
public:
    void set(double angle)
    {
        const auto bits = std::bit_cast<std::uint64_t>(angle);
        if (known_ && bits == bits_)
            return;
        known_ = true;
        bits_ = bits;
        cos_ = std::cos(angle);
        sin_ = std::sin(angle);
    }
    double cos() const { return cos_; }
    double sin() const { return sin_; }

private:
    bool known_ = false;
    std::uint64_t bits_ = 0;
    double cos_ = 1;
    double sin_ = 0;
};

} // namespace

Vector3dRef body::mag(double x_obs, double z_obs, const MagneticSettings& field)
{
    drawPolarity();
    return std::make_shared<myVector3d>(settledMag(x_obs, z_obs, field));
}

body::Walk body::magWalk() const
{
    // Clockwise rings start at vertex n and go forward (n to 1, 1 to 2, ...);
    // the others start at vertex 1 and go backward (1 to n, n to n-1, ...).
    return clockwise ? Walk{requireShape(myShape).x_raw.ubound(), 1} : Walk{1, -1};
}

myVector3d body::settledMag(double x_obs, double z_obs, const MagneticSettings& field) const
{
    const PolygonThing& shape = requireShape(myShape);
    if (shape.x_raw.ubound() < 1)
        return {};
    const Walk w = magWalk();
    return magFrom(stationEdges(shape, w.start, w.direction, x_obs, z_obs), field, x_obs, z_obs);
}

body::Magnetisation body::magnetisation(const MagneticSettings& field) const
{
    thread_local Trig inclination, fieldAzimuth, remanentInclination, remanentAzimuth;
    inclination.set(field.inclination);
    fieldAzimuth.set(field.azimuth - field.declination);
    Magnetisation m;
    m.cI = inclination.cos();
    m.sI = inclination.sin();
    m.cAD = fieldAzimuth.cos();
    if (susceptibility != 0 && field.induced) {
        m.induced = true;
        m.f = susceptibility * field.intensity;
    }
    if (remanence != 0 && field.remanent) {
        remanentInclination.set(remInc);
        remanentAzimuth.set(field.azimuth - remDec);
        m.remanent = true;
        m.ci = remanentInclination.cos();
        m.si = remanentInclination.sin();
        m.cd = remanentAzimuth.cos();
        m.r = remanence * 100000; // emu/cc to the nT scale
    }
    return m;
}

bool body::Magnetisation::inSection() const
{
    // Along the profile and downward, as the sums are weighted below.
    const double along = (induced ? f * cI * cAD : 0) + (remanent ? r * ci * cd : 0);
    const double down = (induced ? f * sI : 0) + (remanent ? r * si : 0);
    return along != 0 || down != 0;
}

StationCorner body::cornerAt(double x_obs, double z_obs) const
{
    const PolygonThing& shape = requireShape(myShape);
    if (verticesOnStation(shape, x_obs, z_obs) == 0)
        return {};
    const Walk w = magWalk();
    return stationCorner(shape, w.start, w.direction, x_obs, z_obs);
}

bool body::magHasNoValueAt(double x_obs, double z_obs, const MagneticSettings& field) const
{
    return myShape && magnetisation(field).inSection() && cornerAt(x_obs, z_obs).kind == StationCorner::Kind::Sharp;
}

myVector3d body::magFrom(const StationEdges& e, const MagneticSettings& field, double x_obs, double z_obs) const
{
    myVector3d v;
    if (e.count < 1)
        return v;
    EdgeSums sums = edgeSums(e);
    const Magnetisation m = magnetisation(field);
    // A station on a vertex: the edges that end there were left out of the sums. Where they
    // run on in one line, the edge that stands for them is added; on a corner the field of a
    // body magnetised in the section has no value.
    if (m.induced || m.remanent) {
        const StationCorner corner = cornerAt(x_obs, z_obs);
        if (corner.kind == StationCorner::Kind::Sharp && m.inSection()) {
            const double none = std::numeric_limits<double>::quiet_NaN();
            v.load(none, none, none);
            return v;
        }
        if (corner.kind == StationCorner::Kind::Straight) {
            sums.T = sums.T + corner.T;
            sums.S = sums.S + corner.S;
            sums.within = -(e.turn + corner.turn) / kTwoPi;
        }
    }
    const double T = sums.T;
    const double S = sums.S;
    // Within the body the sums give the field H along the profile but the
    // flux density B downward. A magnetometer reads B = H + 4 pi M, so the
    // along-profile term gains 4 pi M_x times the share of the body about
    // the station: in the sums, T gains 2 pi times that share.
    const double Tx = T + kTwoPi * sums.within;

    const double cI = m.cI;
    const double sI = m.sI;
    const double cAD = m.cAD;
    v.x = 0;
    v.z = 0;
    if (m.induced) {
        const double f = m.f;
        v.x = 2 * f * (cI * cAD * Tx + sI * S);
        v.z = 2 * f * (cI * cAD * S - sI * T);
    }
    if (m.remanent) {
        const double ci = m.ci;
        const double si = m.si;
        const double cd = m.cd;
        const double r = m.r;
        v.x = v.x + 2 * r * (ci * cd * Tx + si * S);
        v.z = v.z + 2 * r * (ci * cd * S - si * T);
    }
    // The total-field anomaly is the projection on the ambient field's direction.
    v.y = v.x * cI * cAD + v.z * sI;
    return v;
}

} // namespace veltrano
