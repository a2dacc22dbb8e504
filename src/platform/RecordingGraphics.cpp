#include "platform/RecordingGraphics.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {
int roundPixels(double value)
{
    return std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, -1.0e7, 1.0e7))) : 0;
}
} // namespace

QString GraphicsCall::describe() const
{
    if (op == QLatin1String("DrawString"))
        return QStringLiteral("DrawString \"%1\" %2,%3 wrap %4").arg(text).arg(x).arg(y).arg(wrap);
    if (op == QLatin1String("DrawLine"))
        return QStringLiteral("DrawLine %1,%2 %3,%4").arg(x).arg(y).arg(x2).arg(y2);
    if (op == QLatin1String("DrawRect") || op == QLatin1String("FillRect"))
        return QStringLiteral("%1 %2,%3 %4x%5").arg(op).arg(x).arg(y).arg(width).arg(height);
    if (op == QLatin1String("TextFont"))
        return QStringLiteral("TextFont %1").arg(text);
    if (op == QLatin1String("ForeColor"))
        return QStringLiteral("ForeColor %1").arg(color.name());
    if (op == QLatin1String("NextPage"))
        return op;
    return QStringLiteral("%1 %2").arg(op).arg(value);
}

RecordingGraphics::RecordingGraphics(int width, int height, int resolution)
    : m_width(width)
    , m_height(height)
    , m_resolution(resolution)
{
}

QStringList RecordingGraphics::log() const
{
    QStringList lines;
    for (const GraphicsCall& call : m_calls)
        lines.append(call.describe());
    return lines;
}

QStringList RecordingGraphics::drawLog() const
{
    QStringList lines;
    for (const GraphicsCall& call : m_calls)
        if (call.op.startsWith(QLatin1String("Draw")) || call.op == QLatin1String("FillRect")
            || call.op == QLatin1String("NextPage"))
            lines.append(call.describe());
    return lines;
}

GraphicsCall& RecordingGraphics::record(const QString& op)
{
    GraphicsCall call;
    call.op = op;
    call.page = m_page;
    call.font = m_font;
    call.size = m_size;
    call.bold = m_bold;
    call.italic = m_italic;
    call.color = m_color;
    call.pen = m_pen;
    m_calls.push_back(call);
    return m_calls.back();
}

void RecordingGraphics::setTextFont(const QString& family)
{
    m_font = family;
    record(QStringLiteral("TextFont")).text = family;
}

void RecordingGraphics::setTextSize(double pixels)
{
    m_size = pixels;
    record(QStringLiteral("TextSize")).value = pixels;
}

void RecordingGraphics::setBold(bool bold)
{
    m_bold = bold;
    record(QStringLiteral("Bold")).value = bold ? 1 : 0;
}

void RecordingGraphics::setItalic(bool italic)
{
    m_italic = italic;
    record(QStringLiteral("Italic")).value = italic ? 1 : 0;
}

void RecordingGraphics::setForeColor(const QColor& color)
{
    m_color = color;
    record(QStringLiteral("ForeColor")).color = color;
}

void RecordingGraphics::setPenSize(int pixels)
{
    m_pen = pixels;
    record(QStringLiteral("PenSize")).value = pixels;
}

int RecordingGraphics::charWidth() const
{
    return std::max(1, roundPixels(m_size / 2.0));
}

int RecordingGraphics::TextHeight() const
{
    return std::max(1, roundPixels(m_size * 1.25));
}

int RecordingGraphics::TextAscent() const
{
    return std::min(TextHeight(), roundPixels(m_size));
}

int RecordingGraphics::StringWidth(const QString& text) const
{
    return static_cast<int>(text.size()) * charWidth();
}

void RecordingGraphics::DrawString(const QString& text, int x, int y, int wrapWidth)
{
    GraphicsCall& call = record(QStringLiteral("DrawString"));
    call.text = text;
    call.x = x;
    call.y = y;
    call.wrap = wrapWidth;
    call.lines = wrappedLines(text, wrapWidth);
}

void RecordingGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    GraphicsCall& call = record(QStringLiteral("DrawLine"));
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
}

void RecordingGraphics::DrawRect(int x, int y, int width, int height)
{
    GraphicsCall& call = record(QStringLiteral("DrawRect"));
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
}

void RecordingGraphics::FillRect(int x, int y, int width, int height)
{
    GraphicsCall& call = record(QStringLiteral("FillRect"));
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
}

bool RecordingGraphics::NextPage()
{
    record(QStringLiteral("NextPage"));
    ++m_page;
    return true;
}

} // namespace veltrano
