// The ambient field of a dipole at a latitude: inclination and intensity, as a latitude entry sets them.
#pragma once

#include "app/Utilities.h"

#include <cmath>

namespace veltrano {

// Inclination in radians at a latitude in degrees: tan I = 2 tan(latitude).
inline double dipoleInclination(double latitudeDegrees)
{
    return std::atan(2 * std::tan(latitudeDegrees * Utilities::degToRad));
}

// Intensity in nT at a latitude in degrees: 32500 nT at the equator, 65000 nT at the poles.
inline double dipoleIntensity(double latitudeDegrees)
{
    const double c = std::cos((90 - latitudeDegrees) * Utilities::degToRad);
    return 32500 * std::sqrt(3 * c * c + 1);
}

} // namespace veltrano
