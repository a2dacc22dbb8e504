// Lines gathered in a batch, pixel for pixel against each line drawn on its own, under the
// painter states and clips a paint may leave.
#include "canvas/LineBatch.h"

#include "platform/PainterGraphics.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltrano {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 70;

// A background that shows any pixel painted or left out.
QImage background(QImage::Format format)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    return image.convertToFormat(format);
}

// Vertical and horizontal lines both ways, of one pixel and longer, on the image's edges,
// reaching past them and lying wholly outside; points; slanted lines among them.
std::vector<QLine> lines()
{
    std::vector<QLine> all;
    for (int k = 0; k < 6; ++k) {
        const int a = 3 + 11 * k, b = a + 1 + 7 * k;
        all.emplace_back(a, b % kHeight, a, (b + 3 * k) % kHeight); // down
        all.emplace_back(a + 1, (b + 3 * k) % kHeight, a + 1, b % kHeight); // up
        all.emplace_back(b % kWidth, a, (b + 9 * k) % kWidth, a); // right
        all.emplace_back((b + 9 * k) % kWidth, a + 1, b % kWidth, a + 1); // left
        all.emplace_back(a, a, a + 1, a);  // two pixels across
        all.emplace_back(a, a, a, a + 1);  // two pixels down
        all.emplace_back(a + 5, a, a + 5, a); // a point
        all.emplace_back(a, b % kHeight, (b * 3) % kWidth, a); // slanted
    }
    for (const QLine& l : std::vector<QLine>{{0, 0, 0, kHeight - 1}, {kWidth - 1, kHeight - 1, kWidth - 1, 0},
             {0, 0, kWidth - 1, 0}, {kWidth - 1, kHeight - 1, 0, kHeight - 1}, // the image's edges
             {-5, 10, 20, 10}, {30, -4, 30, 12}, {80, 40, kWidth + 6, 40}, {12, 60, 12, kHeight + 30},
             {-20, -3, 200, -3}, {kWidth, 5, kWidth, 50}, {-1, 20, -1, 20}, {-1000000, 33, 1000000, 33},
             {44, -2000000000, 44, 2000000000}})
        all.push_back(l);
    return all;
}

TEST(LineBatch, DrawsThePixelsOfEachLineDrawnAlone)
{
    struct PainterCase {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> state;
    };
    QRegion twoRectangles(10, 12, 40, 30);
    twoRectangles += QRect(55, 40, 30, 25);
    const PainterCase painters[] = {
        {"plain", QImage::Format_RGB32, [](QPainter&) {}},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}},
        {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(13, 17, 51, 38)); }},
        {"clipped across the image's corner", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRect(QRect(-10, -10, 44, 40)); }},
        {"clipped to one pixel", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(3, 7, 1, 1)); }},
        {"clipped between pixels", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRect(QRectF(12.5, 16.75, 51, 38)); }},
        {"clipped to two rectangles", QImage::Format_RGB32,
            [twoRectangles](QPainter& p) { p.setClipRegion(twoRectangles); }},
        {"translucent painter", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.4); }},
        {"not premultiplied", QImage::Format_ARGB32, [](QPainter&) {}},
        {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(2, -3); }},
    };
    for (const PainterCase& c : painters)
        for (const QColor& colour : {QColor(20, 90, 30), QColor(0, 0, 255, 120)})
            for (int pen : {1, 2}) {
                const std::string name = std::string(c.name) + ", " + colour.name(QColor::HexArgb).toStdString()
                    + ", pen " + std::to_string(pen);
                QImage batched = background(c.format);
                QImage alone = batched.copy();
                for (auto [image, batch] : {std::pair(&batched, true), std::pair(&alone, false)}) {
                    QPainter p(image);
                    c.state(p);
                    PainterGraphics g(p, image->width(), image->height());
                    g.setForeColor(colour);
                    g.setPenWidth(pen);
                    g.setPenHeight(pen);
                    LineBatch lines(batch ? static_cast<Graphics&>(g) : g);
                    for (const QLine& l : veltrano::lines()) {
                        if (batch)
                            lines.add(l.x1(), l.y1(), l.x2(), l.y2());
                        else
                            g.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
                    }
                    if (batch)
                        lines.draw();
                }
                EXPECT_EQ(batched, alone) << name;
            }
}

// Every vertical and horizontal line between two pixels of a small image, each batched alone,
// against the line drawn alone: unclipped, clipped inside and clipped across the edges.
TEST(LineBatch, DrawsEveryStraightLineAsDrawnAlone)
{
    const int width = 14, height = 12;
    const QRect clips[] = {QRect(), QRect(3, 2, 7, 6), QRect(-4, 5, 9, 30), QRect(13, 11, 1, 1)};
    std::vector<QLine> straight;
    for (int x : {0, 4, 13})
        for (int a = 0; a < height; ++a)
            for (int b = 0; b < height; ++b)
                straight.emplace_back(x, a, x, b);
    for (int y : {0, 6, 11})
        for (int a = 0; a < width; ++a)
            for (int b = 0; b < width; ++b)
                straight.emplace_back(a, y, b, y);
    for (const QRect& clip : clips)
        for (const QLine& l : straight) {
            QImage batched(width, height, QImage::Format_RGB32);
            batched.fill(Qt::white);
            QImage alone = batched.copy();
            for (auto [image, batch] : {std::pair(&batched, true), std::pair(&alone, false)}) {
                QPainter p(image);
                if (!clip.isNull())
                    p.setClipRect(clip);
                PainterGraphics g(p, image->width(), image->height());
                g.setForeColor(QColor(20, 90, 30));
                LineBatch lines(g);
                if (batch) {
                    lines.add(l.x1(), l.y1(), l.x2(), l.y2());
                    lines.draw();
                } else {
                    g.DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
                }
            }
            EXPECT_EQ(batched, alone) << l.x1() << "," << l.y1() << " to " << l.x2() << "," << l.y2() << ", clip "
                                      << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height();
        }
}

} // namespace
} // namespace veltrano
