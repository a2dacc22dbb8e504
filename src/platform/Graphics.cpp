#include "platform/Graphics.h"

#include "platform/FormLayout.h"

#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>

namespace veltrano {

Graphics::Graphics(QPainter& painter, int width, int height) : painter_(painter), width_(width), height_(height)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QFont Graphics::font() const
{
    return pixelFont(textFont_, textSize_, bold_, italic_);
}

void Graphics::usePen()
{
    QPen pen(foreColor_);
    pen.setWidth(std::max(penWidth_, penHeight_));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void Graphics::drawLine(int x1, int y1, int x2, int y2)
{
    if (penWidth_ == 1 && penHeight_ == 1) {
        usePen();
        painter_.drawLine(x1, y1, x2, y2);
        return;
    }
    // A wide pen: the pen's rectangle hangs right and down from each point it passes.
    usePen();
    QPen pen = painter_.pen();
    pen.setWidth(std::max(penWidth_, penHeight_));
    painter_.setPen(pen);
    int ox = (penWidth_ - 1) / 2;
    int oy = (penHeight_ - 1) / 2;
    painter_.drawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy);
}

void Graphics::drawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    int pw = std::min(penWidth_, w);
    int ph = std::min(penHeight_, h);
    painter_.fillRect(x, y, w, ph, foreColor_);
    painter_.fillRect(x, y + h - ph, w, ph, foreColor_);
    painter_.fillRect(x, y, pw, h, foreColor_);
    painter_.fillRect(x + w - pw, y, pw, h, foreColor_);
}

void Graphics::fillRect(int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        painter_.fillRect(x, y, w, h, foreColor_);
}

void Graphics::clearRect(int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        painter_.fillRect(x, y, w, h, Qt::white);
}

void Graphics::drawOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    usePen();
    QPen pen = painter_.pen();
    pen.setWidth(1);
    painter_.setPen(pen);
    painter_.drawEllipse(x, y, w - 1, h - 1);
}

void Graphics::fillOval(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(foreColor_);
    painter_.drawEllipse(x, y, w, h);
    painter_.setBrush(Qt::NoBrush);
}

namespace {
QPolygon toPolygon(const std::vector<int>& xy)
{
    QPolygon polygon;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        polygon << QPoint(xy[i], xy[i + 1]);
    return polygon;
}
} // namespace

void Graphics::drawPolygon(const std::vector<int>& xy)
{
    usePen();
    painter_.drawPolygon(toPolygon(xy));
}

void Graphics::fillPolygon(const std::vector<int>& xy)
{
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(foreColor_);
    painter_.drawPolygon(toPolygon(xy));
    painter_.setBrush(Qt::NoBrush);
}

void Graphics::drawString(const QString& text, int x, int y)
{
    painter_.setFont(font());
    painter_.setPen(foreColor_);
    painter_.drawText(x, y, text);
}

void Graphics::drawPicture(const QImage& picture, int x, int y)
{
    painter_.drawImage(x, y, picture);
}

int Graphics::stringWidth(const QString& text) const
{
    return QFontMetrics(font()).horizontalAdvance(text);
}

int Graphics::stringHeight(const QString& text, int wrapWidth) const
{
    QFontMetrics metrics(font());
    if (wrapWidth <= 0) {
        int lines = static_cast<int>(text.count('\n')) + 1;
        return lines * metrics.height();
    }
    return metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, text).height();
}

int Graphics::textAscent() const
{
    return QFontMetrics(font()).ascent();
}

int Graphics::textHeight() const
{
    return QFontMetrics(font()).height();
}

} // namespace veltrano
