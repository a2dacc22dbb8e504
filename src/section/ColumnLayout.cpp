#include "section/ColumnLayout.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

int32_t minimumColumnHeight(bool magnetic, bool gravity)
{
    const int32_t bars = (magnetic ? 1 : 0) + (gravity ? 1 : 0);
    if (bars == 0)
        return 200;
    // Each shown pane with its 7 px bar needs kPaneRoom + 7 above what lies below it.
    return bars * (kPaneRoom + 7) + kBelowLowestBar;
}

namespace {

// The lowest bar shown, if any.
const Span* lowestBar(const Column& c)
{
    if (c.gravity)
        return &c.gravBar;
    if (c.magnetic)
        return &c.magBar;
    return nullptr;
}

} // namespace

Column layOutColumn(const Column& wanted, int32_t wantedHeight, int32_t h, int32_t rowHeight, int32_t gap)
{
    Column c = wanted;
    const int32_t sectionTop = wanted.rowTop + rowHeight + gap;
    const int32_t now = (h - kBottomRow) - sectionTop;
    const int32_t before = (wantedHeight - kBottomRow) - sectionTop;
    int32_t give = 0;
    if (lowestBar(wanted)) {
        // The section's least height: 171 px below the lowest bar.
        const int32_t least = (kBelowLowestBar - kBottomRow) - (1 + rowHeight + gap);
        give = std::max(0, std::max(before, least) - now);
    }
    // What each pane can give: the upper one down to kPaneRoom below the top, the
    // lower one down to kPaneRoom below the upper bar.
    const bool both = wanted.magnetic && wanted.gravity;
    const Span& upperBar = wanted.magnetic ? wanted.magBar : wanted.gravBar;
    const Span& upperPane = wanted.magnetic ? wanted.magPane : wanted.gravPane;
    const int32_t upperRoom = lowestBar(wanted) ? std::max(0, upperBar.top - kPaneRoom) : 0;
    const int32_t lowerRoom = both ? std::max(0, wanted.gravBar.top - wanted.magBar.bottom() - kPaneRoom) : 0;
    give = std::min(give, upperRoom + lowerRoom);
    int32_t upper = 0;
    int32_t lower = 0;
    if (give > 0) {
        const double upperHeight = std::max(1, upperPane.height);
        const double lowerHeight = both ? std::max(1, wanted.gravPane.height) : 0.0;
        upper = std::min(upperRoom, static_cast<int32_t>(std::lround(give * upperHeight / (upperHeight + lowerHeight))));
        lower = std::min(lowerRoom, give - upper);
        upper = std::min(upperRoom, give - lower);
    }
    if (wanted.magnetic) {
        c.magPane.height -= upper;
        c.magBar.top -= upper;
        if (both) {
            c.gravPane.top -= upper;
            c.gravPane.height -= lower;
            c.gravBar.top -= upper + lower;
        }
    } else if (wanted.gravity) {
        c.gravPane.height -= upper;
        c.gravBar.top -= upper;
    }
    c.rowTop -= upper + lower;
    c.section.top = c.rowTop + rowHeight + gap;
    c.section.height = std::max(0, (h - kBottomRow) - c.section.top);
    return c;
}

} // namespace veltrano
