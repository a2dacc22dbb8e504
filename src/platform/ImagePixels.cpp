#include "platform/ImagePixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace veltrano {

std::optional<ImagePixels> ImagePixels::of(QPainter& p)
{
    if (!p.isActive() || !p.device() || p.device()->devType() != QInternal::Image || !p.paintEngine()
        || p.paintEngine()->type() != QPaintEngine::Raster || !p.deviceTransform().isIdentity()
        || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0
        || !p.paintEngine()->systemClip().isEmpty())
        return std::nullopt;
    auto* image = static_cast<QImage*>(p.device());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    ImagePixels pixels;
    pixels.format = image->format();
    pixels.image = image->rect();
    pixels.clip = pixels.image;
    if (p.hasClipping()) {
        // A rectangle of whole pixels: one between pixels or of another shape leaves it to Qt.
        const QRectF bounds = p.clipBoundingRect();
        if (bounds != QRectF(bounds.toRect()))
            return std::nullopt;
        const QRegion region = p.clipRegion();
        if (region.rectCount() > 1)
            return std::nullopt;
        pixels.clip &= region.boundingRect(); // none: nothing is drawn
    }
    pixels.stride = image->bytesPerLine();
    // The pixels the painter draws into (a non-const access could detach the image from them).
    pixels.bits = const_cast<uchar*>(image->constBits());
    return pixels;
}

} // namespace veltrano
