// The 5 by 5 pixel handle that marks a vertex of the selected polygon.
#pragma once

#include <cstdint>

namespace veltrano {

// (x, y) is the handle's centre; width and height its full size in pixels.
struct EditHandle {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace veltrano
