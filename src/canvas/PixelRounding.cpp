// Many values mapped to whole pixels at once, in vector registers (built apart, see CMakeLists.txt).
#include "canvas/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

void roundedPixels(const double* values, std::size_t n, double scale, double origin, double offset, int32_t* pixels)
{
    // The whole numbers as doubles first, a block at a time: the loop over doubles and the
    // conversion of those whole numbers to int32 each vectorize on their own.
    constexpr std::size_t kBlock = 256;
    double whole[kBlock];
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
        const double* in = values + start;
        for (std::size_t i = 0; i < m; ++i) {
            const double v = scale * (in[i] - origin) + offset;
            // Saturated into the Int32 range, NaN to 0; then rounded half away from zero:
            // the whole part of |v| below it (|v| + 2^52 - 2^52 is |v| rounded to an even
            // neighbour, exactly, for |v| < 2^52), its fraction exact, the sign put back.
            double c = v == v ? v : 0.0;
            c = c > -2147483648.0 ? c : -2147483648.0;
            c = c < 2147483647.0 ? c : 2147483647.0;
            const double a = std::fabs(c);
            const double nearest = (a + 4503599627370496.0) - 4503599627370496.0;
            const double below = nearest > a ? nearest - 1.0 : nearest;
            const double rounded = a - below >= 0.5 ? below + 1.0 : below;
            whole[i] = std::copysign(rounded, c);
        }
        for (std::size_t i = 0; i < m; ++i)
            pixels[start + i] = static_cast<int32_t>(whole[i]);
    }
}

} // namespace veltrano
