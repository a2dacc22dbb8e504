/*
 * Turns the panes' screen heights into page strips: the shares give the boundaries, then strips
 * that come out too low take rows from the section's strip, so the strips still meet and end at H.
 */
#include "section/PrintBands.h"

#include "model/NumberText.h"

#include <algorithm>

namespace veltrano {

namespace {

// The bands by share, then each pane's (all but the last, the section's) grown to the least,
// as long as the section keeps as much.
std::vector<PageBand> withLeastPanes(std::vector<PageBand> bands, int32_t H, int32_t leastPane)
{
    // With H 800, leastPane 300 and heights 100, 100, 600, least is 200: strips 0-100, 100-200,
    // 200-800 become 0-200, 200-400, 400-800. A leastPane of 0 changes nothing.
    const int32_t least = std::min(leastPane, H / 4);
    for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
        const int32_t sectionRoom = bands.back().bottom - bands.back().top - least;
        const int32_t grow = std::min(least - (bands[i].bottom - bands[i].top), sectionRoom);
        if (grow <= 0)
            continue;
        bands[i].bottom += grow;
        // The strips below move down whole; the last keeps its bottom at H and so loses the rows.
        for (std::size_t j = i + 1; j < bands.size(); ++j) {
            bands[j].top += grow;
            if (j + 1 < bands.size())
                bands[j].bottom += grow;
        }
    }
    return bands;
}

} // namespace

std::vector<PageBand> pageBands(
    bool magneticShown, bool gravityShown, double m, double g, double s, int32_t H, int32_t leastPane)
{
    const double h = H;
    if (gravityShown && magneticShown) {
        const int32_t b1 = toInt32(h * m / (m + g + s));
        const int32_t b2 = toInt32(h * (g + m) / (m + g + s));
        return withLeastPanes({{0, b1}, {b1, b2}, {b2, H}}, H, leastPane);
    }
    if (gravityShown) {
        const int32_t b = toInt32(h * g / (g + s));
        return withLeastPanes({{0, b}, {b, H}}, H, leastPane);
    }
    if (magneticShown) {
        const int32_t b = toInt32(h * m / (m + s));
        return withLeastPanes({{0, b}, {b, H}}, H, leastPane);
    }
    return {{0, H}};
}

} // namespace veltrano
