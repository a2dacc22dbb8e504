// Page graphics that draw nothing: they log every call with its geometry, for tests.
#pragma once

#include "platform/PageGraphics.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace veltrano {

// One call, with the state it was made in.
struct GraphicsCall {
    QString op;       // DrawString, DrawLine, DrawRect, FillRect, NextPage, or a setter's
                      // name: TextFont, TextSize, Bold, Italic, ForeColor, PenSize
    QString text;     // DrawString's text; TextFont's family
    int x = 0, y = 0; // DrawString's position; a line's start; a rectangle's corner
    int x2 = 0, y2 = 0;          // a line's end
    int width = 0, height = 0;   // a rectangle's size
    int wrap = 0;                // DrawString's wrap width
    double value = 0;            // TextSize, PenSize; Bold and Italic as 0 or 1
    QStringList lines;           // DrawString: the lines as wrapped
    int page = 1;                // the page the call was made on
    QString font;                // state when the call was made
    double size = 0;
    bool bold = false;
    bool italic = false;
    QColor color;
    int pen = 1;

    // The call and its geometry, e.g. `DrawString "Name" 5,15 wrap 100`,
    // `DrawLine 0,20 600,20`, `DrawRect 0,0 600x800`, `TextSize 12`, `NextPage`.
    QString describe() const;
};

// Deterministic metrics from the text size s (device pixels): every character is
// max(1, round(s / 2)) wide, a line max(1, round(s × 1.25)) high with an ascent of
// round(s). At 12 pixels: characters 6 wide, lines 15 high.
class RecordingGraphics : public PageGraphics {
public:
    RecordingGraphics(int width, int height, int resolution = 72);

    const std::vector<GraphicsCall>& calls() const { return m_calls; }
    QStringList log() const;           // describe() of every call
    QStringList drawLog() const;       // the same without the setters
    int pageCount() const { return m_page; }

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int Resolution() const override { return m_resolution; }

    QString TextFont() const override { return m_font; }
    void setTextFont(const QString& family) override;
    double TextSize() const override { return m_size; }
    void setTextSize(double pixels) override;
    bool Bold() const override { return m_bold; }
    void setBold(bool bold) override;
    bool Italic() const override { return m_italic; }
    void setItalic(bool italic) override;
    QColor ForeColor() const override { return m_color; }
    void setForeColor(const QColor& color) override;
    int PenSize() const override { return m_pen; }
    void setPenSize(int pixels) override;

    int TextHeight() const override;
    int TextAscent() const override;
    int StringWidth(const QString& text) const override;
    int charWidth() const;

    void DrawString(const QString& text, int x, int y, int wrapWidth = 0) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int width, int height) override;
    void FillRect(int x, int y, int width, int height) override;
    bool NextPage() override;

private:
    GraphicsCall& record(const QString& op);

    int m_width;
    int m_height;
    int m_resolution;
    QString m_font = QStringLiteral("Serif");
    double m_size = 12;
    bool m_bold = false;
    bool m_italic = false;
    QColor m_color = Qt::black;
    int m_pen = 1;
    int m_page = 1;
    std::vector<GraphicsCall> m_calls;
};

} // namespace veltrano
