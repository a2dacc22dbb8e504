// The projection of an anomaly vector on the ambient field's direction: its y component.
#pragma once

#include "model/MagneticSettings.h"

namespace veltrano {

// y = x cos(I) cos(A - D) + z sin(I), for inclination I, declination D and the
// profile's azimuth A, evaluated as a body's anomaly evaluates it, so that a y
// recomputed from x and z has the same bits as the one the body gave.
struct FieldProjection {
    double cosInclination = 0;
    double cosAzimuth = 0; // of the profile's azimuth less the declination
    double sinInclination = 0;

    double of(double x, double z) const { return x * cosInclination * cosAzimuth + z * sinInclination; }
};

// The projection of the field given. One object per distinct field (inclination and
// azimuth less declination, bit for bit) for the rest of the run, so that two stations'
// projections are the same exactly when their addresses are. Safe on any thread.
const FieldProjection* fieldProjection(const MagneticSettings& field);

} // namespace veltrano
