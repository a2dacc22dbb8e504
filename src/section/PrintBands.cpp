#include "section/PrintBands.h"

#include "model/NumberText.h"

namespace veltrano {

std::vector<PageBand> pageBands(bool magneticShown, bool gravityShown, double m, double g, double s, int32_t H)
{
    const double h = H;
    if (gravityShown && magneticShown) {
        const int32_t b1 = toInt32(h * m / (m + g + s));
        const int32_t b2 = toInt32(h * (g + m) / (m + g + s));
        return {{0, b1}, {b1, b2}, {b2, H}};
    }
    if (gravityShown) {
        const int32_t b = toInt32(h * g / (g + s));
        return {{0, b}, {b, H}};
    }
    if (magneticShown) {
        const int32_t b = toInt32(h * m / (m + s));
        return {{0, b}, {b, H}};
    }
    return {{0, H}};
}

} // namespace veltrano
