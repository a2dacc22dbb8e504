#include "platform/PainterGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace veltrano;

namespace {

QImage draw(const std::function<void(Graphics&)>& paint, int w = 20, int h = 20)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterGraphics g(painter, w, h);
    paint(g);
    return image;
}

int countColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++n;
    return n;
}

} // namespace

TEST(Graphics, RectanglesCoverExactlyTheirSize)
{
    QImage filled = draw([](Graphics& g) {
        g.setForeColor(Qt::red);
        g.FillRect(2, 3, 5, 4);
    });
    EXPECT_EQ(countColour(filled, Qt::red), 20);
    EXPECT_EQ(filled.pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(filled.pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(filled.pixelColor(7, 6), QColor(Qt::white));

    QImage outline = draw([](Graphics& g) {
        g.setForeColor(Qt::blue);
        g.DrawRect(1, 1, 6, 5);
    });
    EXPECT_EQ(countColour(outline, Qt::blue), 2 * 6 + 2 * 3);
    EXPECT_EQ(outline.pixelColor(6, 5), QColor(Qt::blue));
    EXPECT_EQ(outline.pixelColor(3, 3), QColor(Qt::white));

    QImage thick = draw([](Graphics& g) {
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.DrawRect(0, 0, 10, 10);
    });
    EXPECT_EQ(countColour(thick, Qt::black), 100 - 36);
}

TEST(Graphics, LinesIncludeBothEndsAndKeepTheColour)
{
    QImage image = draw([](Graphics& g) {
        g.setForeColor(QColor(0, 128, 0));
        g.DrawLine(2, 5, 9, 5);
        g.DrawLine(4, 8, 4, 8);
    });
    EXPECT_EQ(countColour(image, QColor(0, 128, 0)), 9);
    EXPECT_EQ(image.pixelColor(2, 5), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(9, 5), QColor(0, 128, 0));
}

TEST(Graphics, OvalsStayInsideTheirRectangle)
{
    QImage image = draw([](Graphics& g) {
        g.setForeColor(Qt::black);
        g.FillOval(5, 5, 10, 10);
    });
    int inside = countColour(image, Qt::black);
    EXPECT_GT(inside, 60);
    EXPECT_LT(inside, 100);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(image.pixelColor(i, 4), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(15, i), QColor(Qt::white));
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
}

TEST(Graphics, TextUsesItsSizeInPixelsAndSitsOnItsBaseline)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterGraphics g(painter, 80, 40);
    g.setTextFont("DejaVu Sans");
    g.setTextSize(12);
    int small = g.StringWidth("Gravity");
    g.setTextSize(24);
    int large = g.StringWidth("Gravity");
    EXPECT_GT(large, small * 3 / 2);
    EXPECT_EQ(g.StringHeight("a\nb"), 2 * g.TextHeight());
    EXPECT_GT(g.StringHeight("one two three four five", 30), g.TextHeight());

    g.setTextSize(12);
    g.setForeColor(Qt::black);
    g.DrawString("HH", 5, 30);
    painter.end();
    int lowest = -1, highest = 100;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                lowest = std::max(lowest, y);
                highest = std::min(highest, y);
            }
    EXPECT_EQ(lowest, 29) << "capital letters end on the row above the baseline";
    EXPECT_GE(highest, 30 - 12);
}

TEST(Graphics, APictureIsDrawnLikeTheScreenAndClipsWhereAsked)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        PainterGraphics g(picture);
        EXPECT_TRUE(g.isActive());
        EXPECT_EQ(g.Width(), 20);
        EXPECT_EQ(g.Resolution(), 72);
        EXPECT_FALSE(g.NextPage()) << "a picture has no pages";
        g.setForeColor(Qt::red);
        g.ClipTo(QRect(0, 0, 5, 20));
        g.FillRect(2, 3, 5, 4);
        g.ClipTo(QRect());
        g.setForeColor(Qt::blue);
        g.ClearRect(0, 10, 20, 10);
        g.FillRect(10, 10, 2, 2);
    }
    EXPECT_EQ(countColour(picture, Qt::red), 3 * 4);
    EXPECT_EQ(picture.pixelColor(5, 3), QColor(Qt::white)) << "clipped";
    EXPECT_EQ(countColour(picture, Qt::blue), 4);
}
