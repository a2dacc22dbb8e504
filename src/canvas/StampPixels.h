// Stamps of one opaque colour and lines written straight into the 32-bit pixels of an image.
#pragma once

#include "platform/ImagePixels.h"

#include <QLine>
#include <QRect>
#include <QSize>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace veltrano {

// The pixels of a painter that draws an opaque pixel as that very pixel value written into
// them: ImagePixels::of, not antialiased; none where the pixels written straight into an image
// would not be Qt's (directPixelsMatchQt).
std::optional<ImagePixels> opaquePixels(QPainter& p);

// Whether the lines and stamps written straight into an image's pixels (writeOpaqueLine,
// fillSpans) come out as Qt draws them: asked of Qt once, at first use, by drawing lines of
// every direction, points and stamps, inside and across a clip, both ways on each kind of
// image and comparing every pixel. Where any differs, Qt draws them all.
bool directPixelsMatchQt();

// A row's run of painted pixels in a stamp's image.
struct StampSpan {
    int32_t x, y, length;
};
// The runs of an image's painted pixels (alpha above 0), row by row.
std::vector<StampSpan> spansOf(const QImage& image);

// The spans of a stamp all of one opaque colour (`size` the stamp's) with its top-left at
// pixel (x, y): what drawing the stamp with SourceOver leaves, since an opaque pixel over
// anything is itself.
void fillSpans(const ImagePixels& target, QRgb colour, QSize size, const StampSpan* spans, std::size_t count, int32_t x,
    int32_t y);
// Every pixel from column left to right and row top to bottom (inside the clip) in the opaque colour.
void fillPixels(const ImagePixels& target, QRgb colour, int left, int top, int right, int bottom);
// Whether writeLine may write the line from (x1, y1) to (x2, y2): both ends inside the clip,
// in an image whose sides stay within the fixed-point range of the stepping.
bool writesLine(const ImagePixels& target, int x1, int y1, int x2, int y2);
// The pixels of a one-pixel line with square ends in the opaque colour, as Qt's raster
// engine draws it: one pixel in each row (column) of the longer side, both ends included,
// at the column (row) stepped in 16.16 fixed point from the end extended by half a pixel.
// Only where writesLine allows it.
void writeLine(const ImagePixels& target, QRgb colour, int x1, int y1, int x2, int y2);
// A one-pixel line in the opaque colour written straight into the pixels where it can be, as Qt
// draws it: a vertical or horizontal one within the image (fillPixels), a slanted one or a point
// wholly inside the clip (writeLine). False, and nothing written, for the rest.
bool writeOpaqueLine(const ImagePixels& target, QRgb colour, const QLine& line);

} // namespace veltrano
