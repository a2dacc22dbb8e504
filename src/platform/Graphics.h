// A drawing context over QPainter that keeps colour, pen size and text settings between calls.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <vector>

namespace veltrano {

// Pixel coordinates, origin top-left. Rectangles and ovals cover exactly
// width x height pixels; lines include both end points; text is drawn with its
// baseline at the given y. Sizes of text are points drawn as pixels.
class Graphics {
public:
    Graphics(QPainter& painter, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    QPainter& painter() { return painter_; }

    QColor foreColor() const { return foreColor_; }
    void setForeColor(const QColor& color) { foreColor_ = color; }
    int penWidth() const { return penWidth_; }
    int penHeight() const { return penHeight_; }
    void setPenWidth(int pixels) { penWidth_ = pixels < 1 ? 1 : pixels; }
    void setPenHeight(int pixels) { penHeight_ = pixels < 1 ? 1 : pixels; }

    QString textFont() const { return textFont_; }
    void setTextFont(const QString& family) { textFont_ = family; }
    double textSize() const { return textSize_; }
    void setTextSize(double points) { textSize_ = points; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    bool italic() const { return italic_; }
    void setItalic(bool on) { italic_ = on; }
    // The font the text settings give.
    QFont font() const;

    void drawLine(int x1, int y1, int x2, int y2);
    void drawRect(int x, int y, int w, int h);
    void fillRect(int x, int y, int w, int h);
    void clearRect(int x, int y, int w, int h);
    void drawOval(int x, int y, int w, int h);
    void fillOval(int x, int y, int w, int h);
    // Points as x1, y1, x2, y2, ...; the outline is closed.
    void drawPolygon(const std::vector<int>& xy);
    void fillPolygon(const std::vector<int>& xy);
    void drawString(const QString& text, int x, int y);
    void drawPicture(const QImage& picture, int x, int y);

    int stringWidth(const QString& text) const;
    // Height of the text's lines; wrapWidth > 0 wraps at that width.
    int stringHeight(const QString& text, int wrapWidth = 0) const;
    int textAscent() const;
    int textHeight() const;

private:
    void usePen();
    QPainter& painter_;
    int width_;
    int height_;
    QColor foreColor_ = Qt::black;
    int penWidth_ = 1;
    int penHeight_ = 1;
    QString textFont_ = QStringLiteral("System");
    double textSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
};

} // namespace veltrano
