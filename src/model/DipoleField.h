// The dipole field of a latitude: its inclination and intensity, and the latitude of an inclination.
#pragma once

#include "model/Angles.h"

#include <cmath>

namespace veltrano {

// The program converts degrees with a factor a hair above pi/180, so at exactly
// +90 or -90 degrees the tangent below would come out huge and of the wrong
// sign; the poles are therefore answered directly.
inline constexpr double poleDegrees = 90;

// Inclination in radians of the dipole field at a latitude in degrees.
inline double dipoleInclination(double latitudeDegrees)
{
    if (latitudeDegrees == poleDegrees || latitudeDegrees == -poleDegrees)
        return latitudeDegrees * degToRad;
    return std::atan(2 * std::tan(latitudeDegrees * degToRad));
}

// Latitude in degrees whose dipole field has this inclination (radians).
inline double dipoleLatitude(double inclination)
{
    if (inclination == poleDegrees * degToRad || inclination == -poleDegrees * degToRad)
        return inclination / degToRad;
    return std::atan(std::tan(inclination) / 2) / degToRad;
}

// Intensity in nT of the dipole field at a latitude in degrees: 32500 at the
// equator, 65000 at the poles.
inline double dipoleIntensity(double latitudeDegrees)
{
    const double c = std::cos((90 - latitudeDegrees) * degToRad);
    return 32500 * std::sqrt(3 * c * c + 1);
}

} // namespace veltrano
