// The section window's column (panes, bars, top row, section) at any content height:
// the panes give up height, in proportion, before the section does.
#pragma once

#include <cstdint>

namespace veltrano {

// A control's vertical place: its top and height, in content pixels.
struct Span {
    int32_t top = 0;
    int32_t height = 0;
    int32_t bottom() const { return top + height; }
};

// The column from top to bottom: the magnetic pane and its bar (Separator2), the
// gravity pane and its bar (Separator1), the top row (its top is the New button's),
// the section. A pane that is not shown keeps whatever its spans hold.
struct Column {
    bool magnetic = false;
    bool gravity = false;
    Span magPane, magBar, gravPane, gravBar;
    int32_t rowTop = 0;
    Span section;
};

// Room the column keeps whatever the height: a bar's top lies more than 105 px below
// the window's top or the bar above it (a pane that low still has a plot high enough
// for two labelled ticks and a turned title), and 171 px lie below the lowest bar for
// the top row, the section and the bottom row.
inline constexpr int32_t kPaneRoom = 106;
inline constexpr int32_t kBelowLowestBar = 171;
// The bottom row's highest top lies this far above the content's bottom edge; the
// section ends where the bottom row begins.
inline constexpr int32_t kBottomRow = 27;

// The least content height at which the column fits with the panes shown.
int32_t minimumColumnHeight(bool magnetic, bool gravity);

// The column at content height h, from the column `wanted` as it was laid out at
// content height wantedHeight. The section starts `gap` px below the top row
// (rowHeight high) and ends at the bottom row. While the section would be lower
// than it was in `wanted` (or than its least height), the panes give up the
// difference, each in proportion to its height, down to their least room; only then
// does the section shrink. A taller window gives all its extra height to the section.
Column layOutColumn(const Column& wanted, int32_t wantedHeight, int32_t h, int32_t rowHeight, int32_t gap);

} // namespace veltrano
