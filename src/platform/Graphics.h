// The one drawing interface: the screen, a picture and a printed page all draw through it.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

class QImage;
class QPainterPath;
class QRect;

namespace veltrano {

// A point size (1/72 inch) in device pixels of a device with `dpi` dots per inch. The
// one conversion of a point size: setTextSize takes its result and never scales again.
inline double pointsToPixels(double points, int dpi)
{
    return points * dpi / 72.0;
}

// x runs right and y down from the top left, in the surface's device pixels.
// Rectangles and ovals cover exactly width x height pixels (a negative size
// extends left or up); lines include both end points; text is drawn with its
// first baseline at y, each further line TextHeight lower. Text sizes are device
// pixels. The state (font, size, bold, italic, colour, pen) lives here, shared by
// every implementation: PainterGraphics draws with a QPainter on a widget's
// buffer, a picture or a printer; RecordingGraphics records the calls for tests.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Dots per inch: 72 on screen and in pictures, the printer's while a page is drawn.
    virtual int Resolution() const = 0;

    QString TextFont() const { return textFont_; }
    void setTextFont(const QString& family);
    double TextSize() const { return textSize_; }
    void setTextSize(double pixels);
    bool Bold() const { return bold_; }
    void setBold(bool on);
    bool Italic() const { return italic_; }
    void setItalic(bool on);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    // The pen: lines and outlines are this many pixels wide and high (at least 1).
    int PenWidth() const { return penWidth_; }
    void setPenWidth(int pixels);
    int PenHeight() const { return penHeight_; }
    void setPenHeight(int pixels);

    // One line of the current font: ascent + descent.
    virtual int TextHeight() const = 0;
    virtual int TextAscent() const = 0;
    virtual int StringWidth(const QString& text) const = 0;
    // Height of the text broken into lines no wider than `wrapWidth` (0: only at line
    // ends): the number of lines times TextHeight.
    int StringHeight(const QString& text, int wrapWidth = 0) const;
    // The lines that StringHeight counts and DrawString draws.
    QStringList wrappedLines(const QString& text, int wrapWidth) const;

    virtual void DrawString(const QString& text, int x, int y, int wrapWidth = 0) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRect(int x, int y, int width, int height) = 0;
    virtual void FillRect(int x, int y, int width, int height) = 0;
    // Fills with white.
    virtual void ClearRect(int x, int y, int width, int height) = 0;
    virtual void DrawOval(int x, int y, int width, int height) = 0;
    virtual void FillOval(int x, int y, int width, int height) = 0;
    // Points as x1, y1, x2, y2, ...; the outline is closed.
    virtual void DrawPolygon(const std::vector<int>& xy) = 0;
    virtual void FillPolygon(const std::vector<int>& xy) = 0;
    // Fills an outline in a colour of its own, without smoothing (the vector shapes draw so).
    virtual void FillPath(const QPainterPath& path, const QColor& color) = 0;
    // The picture with its top left at (x, y), pixel for pixel.
    virtual void DrawPicture(const QImage& picture, int x, int y) = 0;
    // Limits drawing to the area; an empty area lifts the limit.
    virtual void ClipTo(const QRect& area) = 0;
    // Ends the page and starts the next; false on a surface without pages.
    virtual bool NextPage() { return false; }

protected:
    // Told after each state setter, with its name ("TextFont", "PenWidth", ...).
    virtual void stateChanged(const char* /*setter*/) {}

    QString textFont_ = QStringLiteral("System");
    double textSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    QColor foreColor_ = Qt::black;
    int penWidth_ = 1;
    int penHeight_ = 1;
};

} // namespace veltrano
