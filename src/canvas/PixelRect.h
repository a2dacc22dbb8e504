// A rectangle of whole pixels, free of any toolkit type.
#pragma once

#include <cstdint>

namespace veltrano {

struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

} // namespace veltrano
