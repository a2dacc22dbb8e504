// Opaque stamps written straight into the 32-bit pixels of an image.
#pragma once

#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>

namespace veltrano {

// A row's run of painted pixels in a stamp's image.
struct StampSpan {
    int32_t x, y, length;
};

// Copies the spans of the stamp (32-bit pixels, all opaque within the spans) with its top-left
// at pixel (x, y) of the target, inside `clip` (within the target): what drawing the stamp with
// SourceOver leaves, since an opaque pixel over anything is itself.
void copySpans(uchar* target, qsizetype targetStride, const QRect& clip, const uchar* stamp, qsizetype stampStride,
    const StampSpan* spans, std::size_t count, int32_t x, int32_t y);
// The same for a stamp all of one opaque colour.
void fillSpans(uchar* target, qsizetype targetStride, const QRect& clip, QRgb colour, const StampSpan* spans,
    std::size_t count, int32_t x, int32_t y);

} // namespace veltrano
