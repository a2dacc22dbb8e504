// Degrees and radians as the program converts them.
#pragma once

namespace veltrano {

// Degrees to radians as every file and entry of the program converts them:
// 3.141592654 / 180, a hair above the exact pi / 180.
inline constexpr double degToRad = 0.01745329252222222;

} // namespace veltrano
