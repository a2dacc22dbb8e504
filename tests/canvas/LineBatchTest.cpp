// Lines gathered in a batch, pixel for pixel against each line drawn on its own, under the
// painter states and clips a paint may leave.
#include "canvas/LineBatch.h"

#include "canvas/StampPixels.h"
#include "canvas/Stamps.h"
#include "platform/PainterGraphics.h"
#include "platform/PixelChecks.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <tuple>
#include <random>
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

// Two images drawn into line by line, one through a batch and one through DrawLine, each
// line compared and rubbed out within its box before the next.
class LinePair {
public:
    LinePair(int width, int height, QImage::Format format, const QRect& clip, int pen)
        : batched_(width, height, format), alone_(width, height, format)
    {
        batched_.fill(Qt::white);
        alone_.fill(Qt::white);
        for (auto [image, painter, graphics] : {std::tuple(&batched_, &batchedPainter_, &batchedGraphics_),
                 std::tuple(&alone_, &alonePainter_, &aloneGraphics_)}) {
            painter->begin(image);
            if (!clip.isNull())
                painter->setClipRect(clip);
            graphics->emplace(*painter, width, height);
            (*graphics)->setForeColor(QColor(20, 90, 30));
            (*graphics)->setPenWidth(pen);
            (*graphics)->setPenHeight(pen);
        }
    }
    bool writesPixels() { return opaquePixels(batchedPainter_).has_value(); }
    // Whether the line comes out alike both ways (within `box`, which holds every pixel it may paint).
    bool alike(const QLine& l, const QRect& box)
    {
        LineBatch lines(*batchedGraphics_);
        lines.add(l.x1(), l.y1(), l.x2(), l.y2());
        lines.draw();
        aloneGraphics_->DrawLine(l.x1(), l.y1(), l.x2(), l.y2());
        const QRect within = box.intersected(batched_.rect());
        bool same = true;
        for (int y = within.top(); y <= within.bottom(); ++y) {
            auto* b = reinterpret_cast<QRgb*>(const_cast<uchar*>(batched_.constScanLine(y))) + within.left();
            auto* a = reinterpret_cast<QRgb*>(const_cast<uchar*>(alone_.constScanLine(y))) + within.left();
            same = same && std::memcmp(a, b, sizeof(QRgb) * static_cast<std::size_t>(within.width())) == 0;
            std::fill(a, a + within.width(), qRgb(255, 255, 255));
            std::fill(b, b + within.width(), qRgb(255, 255, 255));
        }
        return same;
    }

private:
    QImage batched_, alone_;
    QPainter batchedPainter_, alonePainter_;
    std::optional<PainterGraphics> batchedGraphics_, aloneGraphics_;
};

// Every line with both ends in a 24 x 24 box, points and straight lines among them, batched
// alone against the line drawn alone: the box at the image's corner and inside it, unclipped,
// clipped to the box and clipped across it; then long lines of every slope over a large image.
TEST(LineBatch, DrawsEverySlantedLineAsDrawnAlone)
{
    struct Case {
        const char* name;
        QImage::Format format;
        QSize image;
        QPoint box; // the box's top-left
        QRect clip;
        int pen;
    };
    const Case cases[] = {
        {"the image's corner", QImage::Format_RGB32, {30, 28}, {0, 0}, QRect(), 1},
        {"clipped to the box", QImage::Format_RGB32, {40, 36}, {6, 5}, QRect(6, 5, 24, 24), 1},
        {"clipped across the box", QImage::Format_ARGB32_Premultiplied, {40, 36}, {6, 5}, QRect(11, 9, 13, 15), 1},
        {"the far corner, a pen of no width", QImage::Format_RGB32, {30, 28}, {6, 4}, QRect(), 0},
    };
    constexpr int kBox = 24;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinePair pair(c.image.width(), c.image.height(), c.format, c.clip, c.pen);
        ASSERT_TRUE(pair.writesPixels());
        const QRect box(c.box, QSize(kBox, kBox));
        int different = 0;
        for (int x1 = 0; x1 < kBox; ++x1)
            for (int y1 = 0; y1 < kBox; ++y1)
                for (int x2 = 0; x2 < kBox; ++x2)
                    for (int y2 = 0; y2 < kBox; ++y2) {
                        const QLine l(QPoint(x1, y1) + c.box, QPoint(x2, y2) + c.box);
                        if (!pair.alike(l, box.adjusted(-2, -2, 2, 2)) && ++different <= 5)
                            ADD_FAILURE() << l.x1() << "," << l.y1() << " to " << l.x2() << "," << l.y2();
                    }
        EXPECT_EQ(different, 0);
    }
    LinePair pair(1400, 700, QImage::Format_RGB32, QRect(), 1);
    std::mt19937 random(7);
    int different = 0;
    for (int i = 0; i < 3000; ++i) {
        const int x1 = static_cast<int>(random() % 1400), y1 = static_cast<int>(random() % 700);
        int x2 = static_cast<int>(random() % 1400), y2 = static_cast<int>(random() % 700);
        if (i % 3 == 0) // steep: at most two columns across
            x2 = std::min(1399, x1 + static_cast<int>(random() % 3));
        if (i % 3 == 1) // flat: at most two rows across
            y2 = std::min(699, y1 + static_cast<int>(random() % 3));
        const QLine l(x1, y1, x2, y2);
        const QRect box = QRect(l.p1(), l.p2()).normalized().adjusted(-2, -2, 2, 2);
        if (!pair.alike(l, box) && ++different <= 5)
            ADD_FAILURE() << x1 << "," << y1 << " to " << x2 << "," << y2;
    }
    EXPECT_EQ(different, 0);
}

// The pixels written straight into an image are checked against Qt's own drawing once: where the
// check finds a pixel that differs, nothing is written so and Qt draws every line and stamp.
TEST(LineBatch, QtDrawsEverythingWhereTheCheckFindsAPixelOtherwise)
{
    EXPECT_TRUE(directPixelsMatchQt()) << "this Qt draws the lines and stamps as they are written";
    checkPixelsAgain(PixelCheck::DirectPixels, [](QImage& direct) { direct.setPixel(0, 0, direct.pixel(0, 0) ^ 0xFFu); });
    EXPECT_FALSE(directPixelsMatchQt());
    {
        LinePair pair(40, 36, QImage::Format_RGB32, QRect(), 1);
        EXPECT_FALSE(pair.writesPixels());
        for (const QLine& l : {QLine(3, 4, 30, 9), QLine(5, 5, 5, 30), QLine(2, 20, 38, 20), QLine(7, 7, 7, 7)})
            EXPECT_TRUE(pair.alike(l, QRect(0, 0, 40, 36))) << l.x1() << "," << l.y1() << " to " << l.x2() << "," << l.y2();
        QImage image(40, 36, QImage::Format_RGB32);
        QPainter painter(&image);
        PainterGraphics g(painter, 40, 36);
        Stamps stamps;
        const Stamps::Series series(stamps, g, 5);
        EXPECT_TRUE(series.stamps());
        EXPECT_FALSE(series.writesPixels());
    }
    checkPixelsAgain(PixelCheck::DirectPixels);
    EXPECT_TRUE(directPixelsMatchQt());
    LinePair pair(40, 36, QImage::Format_RGB32, QRect(), 1);
    EXPECT_TRUE(pair.writesPixels());
}

} // namespace
} // namespace veltrano
