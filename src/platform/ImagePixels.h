// The 32-bit pixels a plain raster painter draws into, for drawing written straight into them.
#pragma once

#include <QImage>
#include <QRect>

#include <optional>

class QPainter;

namespace veltrano {

// The pixels a painter draws into, where what it draws over a pixel depends on nothing
// but that pixel: a raster painter on a 32-bit image (RGB32 or premultiplied ARGB32),
// untransformed, fully opaque, SourceOver, clipped to a rectangle of whole pixels or not
// at all. (Antialiasing is the caller's to ask about.)
struct ImagePixels {
    uchar* bits = nullptr;
    qsizetype stride = 0;
    QImage::Format format = QImage::Format_Invalid;
    QRect image; // the image's pixels
    QRect clip;  // within the image; the pixels drawn
    static std::optional<ImagePixels> of(QPainter& p);
};

} // namespace veltrano
