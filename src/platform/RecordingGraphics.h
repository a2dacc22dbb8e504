// Graphics that draw nothing: they log every call with its geometry, for tests.
#pragma once

#include "platform/Graphics.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace veltrano {

// One call, with the state it was made in.
struct GraphicsCall {
    QString op;       // the drawing call's name (DrawString, DrawLine, FillRect, NextPage, ...)
                      // or a setter's: TextFont, TextSize, Bold, Italic, ForeColor, PenWidth, PenHeight
    QString text;     // DrawString's text; TextFont's family
    int x = 0, y = 0; // DrawString's and DrawPicture's position; a line's start; a rectangle's corner
    int x2 = 0, y2 = 0;          // a line's end
    int width = 0, height = 0;   // a rectangle's size; a picture's; a path's bounds
    int wrap = 0;                // DrawString's wrap width
    double value = 0;            // TextSize, PenWidth, PenHeight; Bold and Italic as 0 or 1
    QStringList lines;           // DrawString: the lines as wrapped
    std::vector<int> points;     // DrawPolygon, FillPolygon: x1, y1, x2, y2, ...
    int page = 1;                // the page the call was made on
    QString font;                // state when the call was made
    double size = 0;
    bool bold = false;
    bool italic = false;
    QColor color;                // the colour in effect; FillPath's own colour
    int penWidth = 1;
    int penHeight = 1;

    // The call and its geometry, e.g. `DrawString "Name" 5,15 wrap 100`,
    // `DrawLine 0,20 600,20`, `DrawRect 0,0 600x800`, `TextSize 12`, `NextPage`.
    QString describe() const;
};

// Deterministic metrics from the text size s (device pixels): every character is
// max(1, round(s / 2)) wide, a line max(1, round(s × 1.25)) high with an ascent of
// round(s). At 12 pixels: characters 6 wide, lines 15 high.
class RecordingGraphics : public Graphics {
public:
    RecordingGraphics(int width, int height, int resolution = 72);

    const std::vector<GraphicsCall>& calls() const { return calls_; }
    QStringList log() const;           // describe() of every call
    QStringList drawLog() const;       // the same without the setters
    int pageCount() const { return page_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Resolution() const override { return resolution_; }

    int TextHeight() const override;
    int TextAscent() const override;
    int StringWidth(const QString& text) const override;
    int charWidth() const;

    void DrawString(const QString& text, int x, int y, int wrapWidth = 0) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    void ClearRect(int x, int y, int width, int height) override;
    void DrawOval(int x, int y, int width, int height) override;
    void FillOval(int x, int y, int width, int height) override;
    void DrawPolygon(const std::vector<int>& xy) override;
    void FillPolygon(const std::vector<int>& xy) override;
    void FillPath(const QPainterPath& path, const QColor& color) override;
    void DrawPicture(const QImage& picture, int x, int y) override;
    void ClipTo(const QRect& area) override;
    bool NextPage() override;

protected:
    void stateChanged(const char* setter) override;

private:
    GraphicsCall& record(const QString& op);
    GraphicsCall& recordArea(const QString& op, int x, int y, int width, int height);

    int width_;
    int height_;
    int resolution_;
    int page_ = 1;
    std::vector<GraphicsCall> calls_;
};

} // namespace veltrano
