/*
 * Draws text, lines and rectangles on printer pages through one painter, which the constructor
 * begins and finish() or the destructor ends. Each setter stores its value in a member and then
 * pushes the whole state to the painter. Text measuring builds its font from the same members, so
 * measured and drawn text agree.
 */
#include "platform/PrinterGraphics.h"

#include <QFontMetrics>
#include <QPrinter>

#include <cmath>

namespace veltrano {

PrinterGraphics::PrinterGraphics(QPrinter* printer)
    : m_printer(printer)
    , m_family(QFont().family())
{
    if (!m_printer)
        return;
    m_size = pointsToPixels(12, Resolution());
    if (m_painter.begin(m_printer))
        applyState();
}

PrinterGraphics::~PrinterGraphics()
{
    // The printer is not owned: it must outlive this object, since a job still active ends here.
    finish();
}

bool PrinterGraphics::isActive() const
{
    return m_painter.isActive();
}

bool PrinterGraphics::finish()
{
    // A second call returns false, because the painter is no longer active.
    return m_painter.isActive() && m_painter.end();
}

int PrinterGraphics::Width() const
{
    return m_printer ? m_printer->width() : 0;
}

int PrinterGraphics::Height() const
{
    return m_printer ? m_printer->height() : 0;
}

int PrinterGraphics::Resolution() const
{
    return m_printer ? m_printer->resolution() : 72;
}

QFont PrinterGraphics::font() const
{
    QFont font(m_family);
    // Qt turns points into pixels with the device's own resolution, so this gives
    // exactly m_size device pixels: the size is converted once, here, and back.
    const int dpi = m_printer ? m_printer->logicalDpiY() : 72;
    // A zero, negative or non-finite size leaves the font at its default size. With m_size 100 on
    // a 600 dpi printer the result is 100 * 72 / 600 = 12 points.
    if (m_size > 0 && std::isfinite(m_size) && dpi > 0)
        font.setPointSizeF(m_size * 72.0 / dpi);
    font.setBold(m_bold);
    font.setItalic(m_italic);
    return font;
}

void PrinterGraphics::applyState()
{
    // Without a job the setters still store their values, and the getters and font() use them.
    if (!m_painter.isActive())
        return;
    m_painter.setFont(font());
    QPen pen(m_color);
    pen.setWidth(qMax(1, m_pen));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
}

void PrinterGraphics::setTextFont(const QString& family)
{
    m_family = family;
    applyState();
}

void PrinterGraphics::setTextSize(double pixels)
{
    m_size = pixels;
    applyState();
}

void PrinterGraphics::setBold(bool bold)
{
    m_bold = bold;
    applyState();
}

void PrinterGraphics::setItalic(bool italic)
{
    m_italic = italic;
    applyState();
}

void PrinterGraphics::setForeColor(const QColor& color)
{
    m_color = color;
    applyState();
}

void PrinterGraphics::setPenSize(int pixels)
{
    m_pen = qMax(1, pixels);
    applyState();
}

int PrinterGraphics::TextHeight() const
{
    // Leading is left out; DrawString uses this height as its line step.
    const QFontMetrics metrics(font(), m_printer);
    return metrics.ascent() + metrics.descent();
}

int PrinterGraphics::TextAscent() const
{
    return QFontMetrics(font(), m_printer).ascent();
}

int PrinterGraphics::StringWidth(const QString& text) const
{
    return QFontMetrics(font(), m_printer).horizontalAdvance(text);
}

void PrinterGraphics::DrawString(const QString& text, int x, int y, int wrapWidth)
{
    if (!m_painter.isActive())
        return;
    const int step = TextHeight();
    // y is the baseline of the first line, not its top: with a step of 15 and y 20, the lines sit
    // at 20, 35 and 50.
    int baseline = y;
    for (const QString& line : wrappedLines(text, wrapWidth)) {
        m_painter.drawText(QPoint(x, baseline), line);
        baseline += step;
    }
}

void PrinterGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (m_painter.isActive())
        m_painter.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

void PrinterGraphics::DrawRect(int x, int y, int width, int height)
{
    if (!m_painter.isActive())
        return;
    const QRect area = QRect(x, y, width, height).normalized();
    // The pen is centred on the path, so each edge moves inwards by half its width to keep the
    // outline inside the area. A 10 pixel wide rectangle with a pen of 4 has its path from 2 to 8,
    // and the strokes cover 0 to 4 and 6 to 10.
    const double half = qMax(1, m_pen) / 2.0;
    m_painter.drawRect(QRectF(area).adjusted(half, half, -half, -half));
}

void PrinterGraphics::FillRect(int x, int y, int width, int height)
{
    if (m_painter.isActive())
        m_painter.fillRect(QRect(x, y, width, height).normalized(), m_color);
}

bool PrinterGraphics::NextPage()
{
    // The painter is active only when there is a printer, so testing it first also guards
    // m_printer.
    return m_painter.isActive() && m_printer->newPage();
}

} // namespace veltrano
