// What the printers draw on: one page after another, in the page's device pixels.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace veltrano {

// A point size (1/72 inch) in device pixels of a device with `dpi` dots per inch. The
// one conversion of a point size: setTextSize takes its result and never scales again.
inline double pointsToPixels(double points, int dpi)
{
    return points * dpi / 72.0;
}

// x runs right and y down from the top left of the printable area, in device pixels.
class PageGraphics {
public:
    virtual ~PageGraphics() = default;

    virtual int Width() const = 0;       // printable width, device pixels
    virtual int Height() const = 0;
    virtual int Resolution() const = 0;  // dots per inch

    virtual QString TextFont() const = 0;
    virtual void setTextFont(const QString& family) = 0;
    virtual double TextSize() const = 0; // device pixels
    virtual void setTextSize(double pixels) = 0;
    virtual bool Bold() const = 0;
    virtual void setBold(bool bold) = 0;
    virtual bool Italic() const = 0;
    virtual void setItalic(bool italic) = 0;
    virtual QColor ForeColor() const = 0;
    virtual void setForeColor(const QColor& color) = 0;
    virtual int PenSize() const = 0;     // line width, device pixels
    virtual void setPenSize(int pixels) = 0;

    virtual int TextHeight() const = 0;  // one line: ascent + descent of the current font
    virtual int TextAscent() const = 0;
    virtual int StringWidth(const QString& text) const = 0;
    // Height of the text broken into lines no wider than `wrapWidth` (0: only at line
    // ends): the number of lines times TextHeight.
    int StringHeight(const QString& text, int wrapWidth) const;
    // The lines that StringHeight counts and DrawString prints.
    QStringList wrappedLines(const QString& text, int wrapWidth) const;

    // The text with its first baseline at y, each further line TextHeight lower.
    virtual void DrawString(const QString& text, int x, int y, int wrapWidth = 0) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Outline of the w × h pixels from (x, y); a negative size extends left or up.
    virtual void DrawRect(int x, int y, int width, int height) = 0;
    virtual void FillRect(int x, int y, int width, int height) = 0;
    // Ends the page and starts the next; false when the device could not.
    virtual bool NextPage() = 0;
};

} // namespace veltrano
