// One 2-D body: its polygon, density, susceptibility and remanence, and its anomalies.
#pragma once

#include "model/MagneticSettings.h"
#include "model/NilObject.h"
#include "model/OneBased.h"
#include "model/PolygonThing.h"
#include "model/StationEdges.h"
#include "model/Vector3d.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace veltrano {

// A body's identity in its model document: given as the body enters it, kept through every edit
// of the body and every put-back of it (a copy keeps it too), and never given to another body.
// 0 names no body.
using BodyId = uint64_t;

struct StationCorner;

class body {
public:
    double susceptibility = 0; // cgs
    double density = 0;        // g/cc
    std::shared_ptr<PolygonThing> myShape;
    double remanence = 0; // emu/cc
    double remDec = 0;    // radians
    double remInc = 0;    // radians, positive downward
    bool clockwise = false;
    bool overhead = false;
    BodyId id = 0; // given by the model document (ModelDocument::bodyId)

    // Where the edge sums start and which way they go (StationEdges): clockwise
    // with elevation upward, gravity's and the magnetic field's own way round.
    struct Walk {
        int32_t start;
        int32_t direction;
    };
    Walk gravityWalk() const;
    Walk magWalk() const;

    double dip(int32_t i) const;
    double real_bottom() const;
    // Vertical gravity anomaly in mGal at a station (x in metres, z depth in metres).
    double gravity(double x_obs, double z_obs);
    // The same without settling the orientation first: for a caller that ran
    // drawPolarity() since the polygon last changed (once for many stations).
    double settledGravity(double x_obs, double z_obs) const;
    // The same from the station's edge sums along gravityWalk().
    double gravityFrom(const StationEdges& e) const;
    bool insertPoint(int32_t i);
    // Magnetic anomaly vector in nT at a station; a new vector on every call.
    // The field and the View marks are those given.
    Vector3dRef mag(double x_obs, double z_obs, const MagneticSettings& field);
    // The vector itself, without settling the orientation first (as settledGravity).
    myVector3d settledMag(double x_obs, double z_obs, const MagneticSettings& field) const;
    // The same from the station's edge sums along magWalk() at that station. On a corner of
    // the outline (MagCorner.h) of a body magnetised in the section the field has no value:
    // every component is NaN.
    myVector3d magFrom(const StationEdges& e, const MagneticSettings& field, double x_obs, double z_obs) const;
    // Whether the field of the body has no value at the station: it stands on a corner of
    // the outline and the body is magnetised in the section.
    bool magHasNoValueAt(double x_obs, double z_obs, const MagneticSettings& field) const;
    void drawPolarity();
    double slope(int32_t i) const;
    // Station x in metres, z depth in metres (positive down).
    bool checkIfAbove(double x, double z);
    // The test checkIfAbove makes, with the body's extents taken once, for a caller that runs
    // it over its own stations in a plain loop (and marks the body itself).
    struct OverheadTest {
        double left = 0;
        double right = 0;
        double top = 0;
        bool any = false; // false: the body has no vertex and no station is under it
        bool over(double x, double z) const
        {
            const double elevation = -z;
            return any && left < x && x < right && elevation < top;
        }
    };
    OverheadTest overheadTest() const;

private:
    // The vertices on the station of the walk magWalk() takes (MagCorner.h): Kind::None where
    // none stands there.
    StationCorner cornerAt(double x_obs, double z_obs) const;
    // The body's magnetisation in the field given: which parts are on, the field's
    // direction (cos I, sin I, cos(A - D)), f = susceptibility times intensity, and the
    // remanence's direction (cos, sin of its inclination, cos(A - D)) and its scale r.
    struct Magnetisation {
        bool induced = false;
        bool remanent = false;
        double cI = 1, sI = 0, cAD = 1, f = 0;
        double ci = 1, si = 0, cd = 1, r = 0;
        // Whether any of it lies in the section (along the profile or downward).
        bool inSection() const;
    };
    Magnetisation magnetisation(const MagneticSettings& field) const;
};

using BodyRef = std::shared_ptr<body>;
using BodyList = OneBased<BodyRef>; // a model document's bodies: body i is element i

} // namespace veltrano
