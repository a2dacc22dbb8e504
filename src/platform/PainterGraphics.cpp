#include "platform/PainterGraphics.h"

#include "platform/FormLayout.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

QPolygon toPolygon(const std::vector<int>& xy)
{
    QPolygon polygon;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        polygon << QPoint(xy[i], xy[i + 1]);
    return polygon;
}

// Small pictures (the plot's symbols) are copied by hand where that gives the same pixels.
constexpr int kLargestCopied = 64;

// Every pixel either opaque or clear.
bool opaqueOrClear(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 0 && qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

PainterGraphics::PainterGraphics(QPainter& painter, int width, int height)
    : painter_(&painter)
    , width_(width)
    , height_(height)
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
}

PainterGraphics::PainterGraphics(QImage& picture)
    : painter_(&own_)
    , width_(picture.width())
    , height_(picture.height())
{
    if (own_.begin(&picture))
        own_.setRenderHint(QPainter::Antialiasing, false);
}

PainterGraphics::PainterGraphics(QPrinter* printer)
    : painter_(&own_)
    , printer_(printer)
{
    textFont_ = QFont().family();
    if (!printer_)
        return;
    width_ = printer_->width();
    height_ = printer_->height();
    textSize_ = pointsToPixels(12, Resolution());
    if (own_.begin(printer_))
        own_.setRenderHint(QPainter::Antialiasing, false);
}

PainterGraphics::~PainterGraphics()
{
    finish();
}

bool PainterGraphics::isActive() const
{
    return painter_->isActive();
}

bool PainterGraphics::finish()
{
    // A painter the caller holds is the caller's to end.
    return painter_ == &own_ && own_.isActive() && own_.end();
}

int PainterGraphics::Resolution() const
{
    return printer_ ? printer_->resolution() : 72;
}

QFont PainterGraphics::font() const
{
    if (!printer_)
        return pixelFont(textFont_, textSize_, bold_, italic_);
    QFont font(textFont_);
    // Qt turns points into pixels with the device's own resolution, so this gives
    // exactly TextSize device pixels: the size is converted once, here, and back.
    const int dpi = printer_->logicalDpiY();
    if (textSize_ > 0 && std::isfinite(textSize_) && dpi > 0)
        font.setPointSizeF(textSize_ * 72.0 / dpi);
    font.setBold(bold_);
    font.setItalic(italic_);
    return font;
}

QFontMetrics PainterGraphics::metrics() const
{
    return printer_ ? QFontMetrics(font(), printer_) : QFontMetrics(font());
}

int PainterGraphics::TextHeight() const
{
    const QFontMetrics m = metrics();
    return m.ascent() + m.descent();
}

int PainterGraphics::TextAscent() const
{
    return metrics().ascent();
}

int PainterGraphics::StringWidth(const QString& text) const
{
    return metrics().horizontalAdvance(text);
}

void PainterGraphics::usePen()
{
    QPen pen(foreColor_);
    pen.setWidth(std::max(penWidth_, penHeight_));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
}

void PainterGraphics::DrawString(const QString& text, int x, int y, int wrapWidth)
{
    if (!isActive())
        return;
    painter_->setFont(font());
    painter_->setPen(foreColor_);
    const int step = TextHeight();
    int baseline = y;
    for (const QString& line : wrappedLines(text, wrapWidth)) {
        painter_->drawText(QPoint(x, baseline), line);
        baseline += step;
    }
}

void PainterGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!isActive())
        return;
    usePen();
    // A wide pen: the pen's rectangle hangs right and down from each point it passes.
    const int ox = (penWidth_ - 1) / 2;
    const int oy = (penHeight_ - 1) / 2;
    painter_->drawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

void PainterGraphics::DrawRect(int x, int y, int width, int height)
{
    const QRect area = QRect(x, y, width, height).normalized();
    if (!isActive() || area.isEmpty())
        return;
    // The outline is the pen's band just inside the rectangle.
    const int pw = std::min(penWidth_, area.width());
    const int ph = std::min(penHeight_, area.height());
    painter_->fillRect(area.x(), area.y(), area.width(), ph, foreColor_);
    painter_->fillRect(area.x(), area.bottom() + 1 - ph, area.width(), ph, foreColor_);
    painter_->fillRect(area.x(), area.y(), pw, area.height(), foreColor_);
    painter_->fillRect(area.right() + 1 - pw, area.y(), pw, area.height(), foreColor_);
}

void PainterGraphics::FillRect(int x, int y, int width, int height)
{
    const QRect area = QRect(x, y, width, height).normalized();
    if (isActive() && !area.isEmpty())
        painter_->fillRect(area, foreColor_);
}

void PainterGraphics::ClearRect(int x, int y, int width, int height)
{
    const QRect area = QRect(x, y, width, height).normalized();
    if (isActive() && !area.isEmpty())
        painter_->fillRect(area, Qt::white);
}

void PainterGraphics::DrawOval(int x, int y, int width, int height)
{
    if (!isActive() || width <= 0 || height <= 0)
        return;
    usePen();
    QPen pen = painter_->pen();
    pen.setWidth(1);
    painter_->setPen(pen);
    painter_->drawEllipse(x, y, width - 1, height - 1);
}

void PainterGraphics::FillOval(int x, int y, int width, int height)
{
    if (!isActive() || width <= 0 || height <= 0)
        return;
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(foreColor_);
    painter_->drawEllipse(x, y, width, height);
    painter_->setBrush(Qt::NoBrush);
}

void PainterGraphics::DrawPolygon(const std::vector<int>& xy)
{
    if (!isActive())
        return;
    usePen();
    painter_->drawPolygon(toPolygon(xy));
}

void PainterGraphics::FillPolygon(const std::vector<int>& xy)
{
    if (!isActive())
        return;
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(foreColor_);
    painter_->drawPolygon(toPolygon(xy));
    painter_->setBrush(Qt::NoBrush);
}

void PainterGraphics::FillPath(const QPainterPath& path, const QColor& color)
{
    if (!isActive())
        return;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillPath(path, color);
    painter_->restore();
}

void PainterGraphics::DrawPicture(const QImage& picture, int x, int y)
{
    if (isActive() && !copiedOpaque(picture, x, y))
        painter_->drawImage(x, y, picture);
}

// A small picture of opaque and clear pixels only, drawn source-over at whole pixels onto an
// image of 32-bit pixels with nothing between (no transformation, clip or opacity): its opaque
// pixels replace those beneath and its clear ones leave them, so they are copied, without the
// painter's way to the blend of each line of a few pixels.
bool PainterGraphics::copiedOpaque(const QImage& picture, int x, int y)
{
    if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.width() > kLargestCopied
        || picture.height() > kLargestCopied || picture.devicePixelRatio() != 1.0)
        return false;
    QPaintDevice* device = painter_->device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto& image = *static_cast<QImage*>(device);
    if ((image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        || image.devicePixelRatio() != 1.0 || !image.isDetached())
        return false;
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver || painter_->opacity() != 1.0
        || painter_->hasClipping() || !painter_->deviceTransform().isIdentity()
        || (painter_->paintEngine() && !painter_->paintEngine()->systemClip().isEmpty()))
        return false;
    if (picture.cacheKey() != checkedPicture_) {
        checkedPicture_ = picture.cacheKey();
        opaqueOrClear_ = opaqueOrClear(picture);
    }
    if (!opaqueOrClear_)
        return false;
    const QRect area = QRect(x, y, picture.width(), picture.height()).intersected(image.rect());
    if (area.isEmpty())
        return true;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(row - y));
        auto* to = reinterpret_cast<QRgb*>(bits + row * stride);
        for (int column = area.left(); column <= area.right(); ++column) {
            const QRgb pixel = from[column - x];
            if (qAlpha(pixel) == 255)
                to[column] = pixel;
        }
    }
    return true;
}

void PainterGraphics::ClipTo(const QRect& area)
{
    if (!isActive())
        return;
    if (area.isEmpty())
        painter_->setClipping(false);
    else
        painter_->setClipRect(area);
}

bool PainterGraphics::NextPage()
{
    return printer_ && isActive() && printer_->newPage();
}

} // namespace veltrano
