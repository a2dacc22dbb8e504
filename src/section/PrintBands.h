// Where each canvas of the section window goes on a printed page.
#pragma once

#include "common/PrintPages.h"

#include <cstdint>
#include <vector>

namespace veltrano {

// One horizontal strip of the page, rows top to bottom, the full page width.
struct PageBand {
    int32_t top = 0;
    int32_t bottom = 0;
};

// The least height of a pane's strip on paper, in points: a plot with two labelled ticks on
// each axis and a turned title.
inline constexpr double kLeastPrintedPane = 150;

// The strips of a page H dots high, stacked from the top without gaps, in the
// order magnetic pane, gravity pane, section, each as high as its screen height
// (m, g, s) is of theirs together; a hidden pane gets no strip. The boundaries
// are worked out in floating point and cut to whole rows. A pane's strip lower than
// leastPane dots grows to it (to a quarter of the page at most), the section's strip
// giving up the rows while it keeps as many itself.
std::vector<PageBand> pageBands(
    bool magneticShown, bool gravityShown, double m, double g, double s, int32_t H, int32_t leastPane = 0);

} // namespace veltrano
