// Degrees and radians as the program converts them.
#pragma once

namespace veltrano {

// Degrees to radians as every file and entry of the program converts them:
// 3.141592654 / 180, a hair above the exact pi / 180.
inline constexpr double degToRad = 0.01745329252222222;

// An angle stored in radians as it is shown, copied and written in degrees: the shortest decimal
// that, times degToRad, gives the stored value back (62 degrees typed shows as 62, where the
// quotient is 62.00000000000001); the quotient where no decimal does, the largest double there is
// where it overflows.
double degreesShown(double radians);

} // namespace veltrano
