// An RGB colour of the model (a polygon's fill), free of any toolkit type.
#pragma once

#include <cstdint>

namespace veltrano {

struct Color {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace veltrano
