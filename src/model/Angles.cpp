/*
 * Hands the saturated quotient and the multiplication that undoes it to convertedShown, returning
 * its result.
 */
#include "model/Angles.h"

#include "model/NumberText.h"

namespace veltrano {

double degreesShown(double radians)
{
    return convertedShown(radians, saturated(radians / degToRad), [](double degrees) { return degrees * degToRad; });
}

} // namespace veltrano
