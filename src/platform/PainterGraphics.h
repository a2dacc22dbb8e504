// Graphics drawn with a QPainter: on a widget's buffer, into a picture, or onto a printer's pages.
#pragma once

#include "platform/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstdint>
#include <optional>

class QImage;
class QPrinter;

namespace veltrano {

class TextLineLayouts;

// On a printer it starts the print job when made: check isActive() (false when the
// printer or the output file cannot be opened; every drawing call then does nothing).
// The job ends with finish() or when the object goes away. Sizes and positions are
// device pixels: the printer's at its resolution, else screen pixels at 72 dpi.
class PainterGraphics : public Graphics {
public:
    // On a painter that the caller holds (a widget's buffer while it paints), width x height pixels.
    PainterGraphics(QPainter& painter, int width, int height);
    // Into a picture, until the object goes away.
    explicit PainterGraphics(QImage& picture);
    // Onto the pages of a printer.
    explicit PainterGraphics(QPrinter* printer);
    ~PainterGraphics() override;
    PainterGraphics(const PainterGraphics&) = delete;
    PainterGraphics& operator=(const PainterGraphics&) = delete;

    bool isActive() const;
    // Ends the drawing (a print job); true when it was active and ended cleanly.
    bool finish();
    QPainter& painter() { return *painter_; }
    // The font the text settings give, sized in the device's pixels.
    QFont font() const;
    // Texts are drawn from their layouts kept in `layouts` (which outlives this object) wherever
    // those give drawText's pixels (TextLineLayouts::draw).
    void keepTextLayouts(TextLineLayouts& layouts) { layouts_ = &layouts; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int Resolution() const override;

    int TextHeight() const override;
    int TextAscent() const override;
    int StringWidth(const QString& text) const override;

    void DrawString(const QString& text, int x, int y, int wrapWidth = 0) override;
    // One line of text turned by `degrees` (clockwise on the y-down surface) about (x, y), its
    // baseline starting `start` pixels along the turned line from there: as QPainter::drawText
    // draws it on a painter moved to (x, y) and turned.
    void DrawTurnedString(const QString& text, int x, int y, double degrees, int start);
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

private:
    // The font and its metrics for the text settings, made again only when a setting changed.
    const QFontMetrics& metrics() const;
    void usePen();
    // One line of text with its baseline starting at (x, y).
    void drawLine(const QString& text, int x, int y);

    struct FontMade {
        QString family;
        double size = 0;
        bool bold = false;
        bool italic = false;
        QFont font;
        std::optional<QFontMetrics> metrics;
        int ascent = 0;      // the metrics' own, asked once
        int descent = 0;
    };
    const FontMade& fontMade() const;
    mutable std::optional<FontMade> fontMade_;

    std::optional<QPen> textPen_;
    TextLineLayouts* layouts_ = nullptr;

    QPainter own_;
    QPainter* painter_;
    QPrinter* printer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace veltrano
