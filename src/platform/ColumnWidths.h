// Column widths of a list, worked out from the comma-separated width text.
#pragma once

#include <QString>

#include <vector>

namespace veltrano {

// Pixel width of each of `columns` columns for a list `totalWidth` pixels wide.
// Entry c of `widths` (comma-separated, blanks ignored) applies to column c:
//   "N%"  N percent of the total width, rounded to the nearest pixel where the percentages
//         so far end (so that percentages adding up to 100 take exactly the total width);
//   "N*"  N shares of what the other entries leave ("*" alone is one share);
//   "N"   N pixels;
//   "0", "0%", "0*"  a hidden column.
// An empty entry, a missing entry (fewer entries than columns) and an entry that does
// not start with a number count as "*". N may have a fraction; a negative N counts 0.
// The star columns share the rest exactly: their widths add up to what is left
// (nothing when the fixed columns take all or more). Entries past the last column are
// ignored. With an empty text every column gets an equal share.
std::vector<int> resolveColumnWidths(const QString& widths, int columns, int totalWidth);

} // namespace veltrano
