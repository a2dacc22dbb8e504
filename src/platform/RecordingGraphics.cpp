/*
 * Turns graphics calls and state changes into records, each with a copy of the page, font, colours
 * and pen in effect. The drawing methods go through record, or recordArea for rectangles, and then
 * fill in the fields that their operation uses; stateChanged does the same for setters. Later, log
 * and drawLog turn the records into text through describe, which chooses the format by the
 * operation's name. Text metrics follow from the text size alone, so installed fonts do not affect
 * them.
 */
#include "platform/RecordingGraphics.h"

#include "model/NumberText.h"

#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

int roundPixels(double value)
{
    // The clamp comes before the rounding so that the result fits an int: 1e12 becomes 10000000.
    // Halves round away from zero, so 12.5 gives 13; NaN and infinities give 0.
    return std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, -1.0e7, 1.0e7))) : 0;
}

// Operations that describe prints as position and size. A rectangle operation missing from this
// list would fall through to the last line of describe and print its value field instead of its
// geometry.
bool isArea(const QString& op)
{
    for (const char* name : {"DrawRect", "FillRect", "ClearRect", "DrawOval", "FillOval", "FillPath", "ClipTo"})
        if (op == QLatin1String(name))
            return true;
    return false;
}

} // namespace

QString GraphicsCall::describe() const
{
    if (op == QLatin1String("DrawString"))
        return QStringLiteral("DrawString \"%1\" %2,%3 wrap %4").arg(text).arg(x).arg(y).arg(wrap);
    if (op == QLatin1String("DrawLine"))
        return QStringLiteral("DrawLine %1,%2 %3,%4").arg(x).arg(y).arg(x2).arg(y2);
    if (isArea(op))
        return QStringLiteral("%1 %2,%3 %4x%5").arg(op).arg(x).arg(y).arg(width).arg(height);
    if (op == QLatin1String("DrawPolygon") || op == QLatin1String("FillPolygon")) {
        QStringList xy;
        // Takes the coordinates in pairs; an odd one left at the end is dropped, so five numbers
        // give two points.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            xy << QStringLiteral("%1,%2").arg(points[i]).arg(points[i + 1]);
        return op + ' ' + xy.join(' ');
    }
    if (op == QLatin1String("DrawPicture"))
        return QStringLiteral("DrawPicture %1x%2 at %3,%4").arg(width).arg(height).arg(x).arg(y);
    if (op == QLatin1String("TextFont"))
        return QStringLiteral("TextFont %1").arg(text);
    if (op == QLatin1String("ForeColor"))
        return QStringLiteral("ForeColor %1").arg(color.name());
    if (op == QLatin1String("NextPage"))
        return op;
    // What remains are the numeric setters, such as `Bold 1` or `PenWidth 2`.
    return QStringLiteral("%1 %2").arg(op).arg(value);
}

RecordingGraphics::RecordingGraphics(int width, int height, int resolution)
    : width_(width)
    , height_(height)
    , resolution_(resolution)
{
    // Set directly rather than through the setters, so a new object has an empty log.
    textFont_ = QStringLiteral("Serif");
    textSize_ = 12;
}

QStringList RecordingGraphics::log() const
{
    QStringList lines;
    for (const GraphicsCall& call : calls_)
        lines.append(call.describe());
    return lines;
}

QStringList RecordingGraphics::drawLog() const
{
    QStringList lines;
    // Selects by the start of the name, so ClipTo is left out along with the setters, while page
    // breaks stay in.
    for (const GraphicsCall& call : calls_)
        if (call.op.startsWith(QLatin1String("Draw")) || call.op.startsWith(QLatin1String("Fill"))
            || call.op.startsWith(QLatin1String("Clear")) || call.op == QLatin1String("NextPage"))
            lines.append(call.describe());
    return lines;
}

// The returned reference holds only until the next record, since growing the vector may move its
// elements. Callers fill in their fields at once and must record nothing else in between.
GraphicsCall& RecordingGraphics::record(const QString& op)
{
    GraphicsCall call;
    call.op = op;
    call.page = page_;
    call.font = textFont_;
    call.size = textSize_;
    call.bold = bold_;
    call.italic = italic_;
    call.color = foreColor_;
    call.penWidth = penWidth_;
    call.penHeight = penHeight_;
    calls_.push_back(call);
    return calls_.back();
}

GraphicsCall& RecordingGraphics::recordArea(const QString& op, int x, int y, int width, int height)
{
    GraphicsCall& call = record(op);
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    return call;
}

// Reads the new value from the state members, so it must run after the setter has stored it.
// ForeColor needs no branch, because record has already copied the colour.
void RecordingGraphics::stateChanged(const char* setter)
{
    const QString name = QString::fromLatin1(setter);
    GraphicsCall& call = record(name);
    if (name == QLatin1String("TextFont"))
        call.text = textFont_;
    else if (name == QLatin1String("TextSize"))
        call.value = textSize_;
    else if (name == QLatin1String("Bold"))
        call.value = bold_ ? 1 : 0;
    else if (name == QLatin1String("Italic"))
        call.value = italic_ ? 1 : 0;
    else if (name == QLatin1String("PenWidth"))
        call.value = penWidth_;
    else if (name == QLatin1String("PenHeight"))
        call.value = penHeight_;
}

int RecordingGraphics::charWidth() const
{
    // At least 1, so text keeps a width at tiny sizes: size 0.5 gives 0.25, which rounds to 0 and
    // is raised to 1.
    return std::max(1, roundPixels(textSize_ / 2.0));
}

int RecordingGraphics::TextHeight() const
{
    // At size 10 this is 12.5, rounded to 13.
    return std::max(1, roundPixels(textSize_ * 1.25));
}

int RecordingGraphics::TextAscent() const
{
    return std::min(TextHeight(), roundPixels(textSize_));
}

int RecordingGraphics::StringWidth(const QString& text) const
{
    // Counts UTF-16 units, so a character outside the basic plane counts twice. At size 12, "Name"
    // is 4 * 6 = 24 wide.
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
    recordArea(QStringLiteral("DrawRect"), x, y, width, height);
}

void RecordingGraphics::FillRect(int x, int y, int width, int height)
{
    recordArea(QStringLiteral("FillRect"), x, y, width, height);
}

void RecordingGraphics::ClearRect(int x, int y, int width, int height)
{
    recordArea(QStringLiteral("ClearRect"), x, y, width, height);
}

void RecordingGraphics::DrawOval(int x, int y, int width, int height)
{
    recordArea(QStringLiteral("DrawOval"), x, y, width, height);
}

void RecordingGraphics::FillOval(int x, int y, int width, int height)
{
    recordArea(QStringLiteral("FillOval"), x, y, width, height);
}

void RecordingGraphics::DrawPolygon(const std::vector<int>& xy)
{
    record(QStringLiteral("DrawPolygon")).points = xy;
}

void RecordingGraphics::FillPolygon(const std::vector<int>& xy)
{
    record(QStringLiteral("FillPolygon")).points = xy;
}

void RecordingGraphics::FillPath(const QPainterPath& path, const QColor& color)
{
    // The whole pixels the path covers, as QRectF::toAlignedRect gives them, held to the pixel
    // range (a far body's figure reaches beyond it).
    const QRectF bounds = path.boundingRect();
    // Left and top round down, right and bottom round up: a path from 1.2 to 4.6 gives x 1 and
    // width 5 - 1 = 4. The sizes are subtracted as doubles, before conversion, so far-off bounds
    // cannot overflow an int.
    const double left = std::floor(bounds.left());
    const double top = std::floor(bounds.top());
    // The path's own colour replaces the fore colour that record copied.
    recordArea(QStringLiteral("FillPath"), toInt32(left), toInt32(top), toInt32(std::ceil(bounds.right()) - left),
        toInt32(std::ceil(bounds.bottom()) - top))
        .color = color;
}

void RecordingGraphics::DrawPicture(const QImage& picture, int x, int y)
{
    // Only the picture's size and position are kept, not its pixels.
    recordArea(QStringLiteral("DrawPicture"), x, y, picture.width(), picture.height());
}

void RecordingGraphics::ClipTo(const QRect& area)
{
    recordArea(QStringLiteral("ClipTo"), area.x(), area.y(), area.width(), area.height());
}

bool RecordingGraphics::NextPage()
{
    // Recorded before the page number rises, so the break belongs to the page it ends: the first
    // one carries page 1, and the calls after it page 2.
    record(QStringLiteral("NextPage"));
    ++page_;
    return true;
}

} // namespace veltrano
