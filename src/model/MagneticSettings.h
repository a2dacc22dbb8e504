// The ambient field, the profile's azimuth and the View marks that a magnetic computation
// uses, as the caller read them at one moment: a loop over many stations reads them once
// and hands them to every station (also to stations computed on other threads, which must
// not ask the user interface).
#pragma once

namespace veltrano {

struct MagneticSettings {
    double inclination = 0; // radians
    double declination = 0; // radians
    double intensity = 0;   // nT
    double azimuth = 0;     // the profile's, radians
    bool induced = false;   // View > Induced Magnetics
    bool remanent = false;  // View > Remanent Magnetics

    bool operator==(const MagneticSettings&) const = default;
};

} // namespace veltrano
