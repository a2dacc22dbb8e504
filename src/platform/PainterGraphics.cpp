#include "platform/PainterGraphics.h"

#include "platform/FormLayout.h"
#include "platform/TextLineLayouts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPolygon>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace veltrano {

namespace {

QPolygon toPolygon(const std::vector<int>& xy)
{
    QPolygon polygon;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        polygon << QPoint(xy[i], xy[i + 1]);
    return polygon;
}

// Pixel coordinates reach the whole int range (a far body, a handle at the edge of an extreme
// zoom): Qt's rectangle of x, y, width and height keeps its right and bottom edges in int
// and overflows there. The rectangle Qt's normalized() gives, worked out in 64 bits and cut
// to a range far beyond any device, so that what lies on the device is drawn as before.
// Far beyond any device.
constexpr int64_t kFar = int64_t{1} << 29;

QRect boundedRect(int x, int y, int width, int height)
{
    int64_t left = x;
    int64_t right = int64_t{x} + width - 1;
    int64_t top = y;
    int64_t bottom = int64_t{y} + height - 1;
    if (right - left + 1 < 0)
        std::swap(left, right);
    if (bottom - top + 1 < 0)
        std::swap(top, bottom);
    if (right < left || bottom < top || right < -kFar || left > kFar || bottom < -kFar || top > kFar)
        return QRect();
    const auto cut = [](int64_t v) {
        return static_cast<int>(std::clamp(v, -kFar, kFar));
    };
    return QRect(QPoint(cut(left), cut(top)), QPoint(cut(right), cut(bottom)));
}

// A point moved by a pen's offset, saturating at the ends of the int range.
int shifted(int v, int by)
{
    return static_cast<int>(std::clamp<int64_t>(int64_t{v} + by, std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max()));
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
    return fontMade().font;
}

const PainterGraphics::FontMade& PainterGraphics::fontMade() const
{
    if (fontMade_ && fontMade_->family == textFont_ && fontMade_->size == textSize_ && fontMade_->bold == bold_
        && fontMade_->italic == italic_)
        return *fontMade_;
    FontMade made{textFont_, textSize_, bold_, italic_, QFont(), std::nullopt};
    if (!printer_) {
        made.font = pixelFont(textFont_, textSize_, bold_, italic_);
    } else {
        made.font = QFont(textFont_);
        // Qt turns points into pixels with the device's own resolution, so this gives
        // exactly TextSize device pixels: the size is converted once, here, and back.
        const int dpi = printer_->logicalDpiY();
        if (textSize_ > 0 && std::isfinite(textSize_) && dpi > 0)
            made.font.setPointSizeF(textSize_ * 72.0 / dpi);
        made.font.setBold(bold_);
        made.font.setItalic(italic_);
    }
    fontMade_ = std::move(made);
    return *fontMade_;
}

const QFontMetrics& PainterGraphics::metrics() const
{
    const FontMade& made = fontMade();
    if (!made.metrics) {
        fontMade_->metrics.emplace(printer_ ? QFontMetrics(made.font, printer_) : QFontMetrics(made.font));
        fontMade_->ascent = fontMade_->metrics->ascent();
        fontMade_->descent = fontMade_->metrics->descent();
    }
    return *fontMade_->metrics;
}

int PainterGraphics::TextHeight() const
{
    metrics();
    return fontMade_->ascent + fontMade_->descent;
}

int PainterGraphics::TextAscent() const
{
    metrics();
    return fontMade_->ascent;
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
    // The pen QPainter::setPen(QColor) would make, made again only when the colour changed:
    // a painter that holds it already takes it without comparing its parts.
    if (!textPen_ || textPen_->color() != foreColor_ || !foreColor_.isValid())
        textPen_.emplace(foreColor_.isValid() ? foreColor_ : QColor(Qt::black));
    painter_->setPen(*textPen_);
    // One line that is not wrapped (a label, a cell) is drawn as it is.
    if (wrapWidth <= 0 && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        drawLine(text, x, y);
        return;
    }
    const int step = TextHeight();
    int baseline = y;
    for (const QString& line : wrappedLines(text, wrapWidth)) {
        drawLine(line, x, baseline);
        baseline += step;
    }
}

void PainterGraphics::drawLine(const QString& text, int x, int y)
{
    const QFont& f = fontMade().font;
    if (painter_->font() != f)
        painter_->setFont(f);
    if (layouts_)
        layouts_->draw(*painter_, QPointF(x, y), text);
    else
        painter_->drawText(QPoint(x, y), text);
}

void PainterGraphics::DrawTurnedString(const QString& text, int x, int y, double degrees, int start)
{
    if (!isActive())
        return;
    QPainter& p = *painter_;
    p.save();
    p.setFont(fontMade().font);
    p.setPen(foreColor_);
    p.translate(x, y);
    p.rotate(degrees);
    if (layouts_)
        layouts_->draw(p, QPointF(start, 0), text);
    else
        p.drawText(QPointF(start, 0), text);
    p.restore();
}

void PainterGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!isActive())
        return;
    usePen();
    // A wide pen: the pen's rectangle hangs right and down from each point it passes.
    const int ox = (penWidth_ - 1) / 2;
    const int oy = (penHeight_ - 1) / 2;
    painter_->drawLine(shifted(x1, ox), shifted(y1, oy), shifted(x2, ox), shifted(y2, oy));
}

void PainterGraphics::DrawRect(int x, int y, int width, int height)
{
    const QRect area = boundedRect(x, y, width, height);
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
    const QRect area = boundedRect(x, y, width, height);
    if (isActive() && !area.isEmpty())
        painter_->fillRect(area, foreColor_);
}

void PainterGraphics::ClearRect(int x, int y, int width, int height)
{
    const QRect area = boundedRect(x, y, width, height);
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
    if (isActive())
        painter_->drawImage(x, y, picture);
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
