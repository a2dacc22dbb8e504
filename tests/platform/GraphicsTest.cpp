#include "platform/PainterGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

namespace {

// A picture of w x h pixels: clear, opaque in two colours, and one pixel of `odd` (premultiplied).
QImage stampPicture(int w, int h, QRgb odd = qRgba(0, 0, 0, 0), QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage picture(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, (x + 2 * y) % 5 == 0 ? qRgba(0, 0, 0, 0) : x < w / 2 ? qRgb(200, 30, 60) : qRgb(10, 90, 250));
    if (qAlpha(odd) != 0)
        picture.setPixel(w / 2, h / 2, odd);
    return picture;
}

// A background with every pixel different, translucent ones too where the format has alpha.
QImage backdrop(QImage::Format format)
{
    QImage image(30, 24, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba((x * 9) % 256, (y * 11) % 256, (x * y) % 256, 255 - (x + y) % 3 * 90)));
    return image;
}

} // namespace

// A picture drawn through the graphics gives the pixels of the painter drawing it, whatever
// the picture (clear and opaque pixels only, a translucent one, large, not premultiplied),
// the image beneath, where it lies (across every edge, outside) and the painter's state.
TEST(Graphics, PicturesDrawnAsThePainterDrawsThem)
{
    struct PictureCase {
        const char* name;
        QImage picture;
    };
    const PictureCase pictures[] = {
        {"symbol", stampPicture(7, 8)},
        {"one pixel", stampPicture(1, 1)},
        {"translucent pixel", stampPicture(7, 8, qPremultiply(qRgba(40, 200, 40, 128)))},
        {"large", stampPicture(70, 9)},
        {"not premultiplied", stampPicture(7, 8, qRgba(0, 0, 0, 0), QImage::Format_ARGB32)},
    };
    struct StateCase {
        const char* name;
        std::function<void(QPainter&)> set;
    };
    const StateCase states[] = {
        {"plain", [](QPainter&) {}},
        {"clipped", [](QPainter& p) { p.setClipRect(QRect(4, 3, 9, 7)); }},
        {"half opaque", [](QPainter& p) { p.setOpacity(0.5); }},
        {"moved", [](QPainter& p) { p.translate(2, 1); }},
        {"source", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }},
    };
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32};
    const QPoint places[] = {{5, 6}, {0, 0}, {-3, -2}, {26, 19}, {-4, 20}, {27, -5}, {-40, 3}, {30, 24}};
    for (const PictureCase& c : pictures)
        for (const StateCase& state : states)
            for (QImage::Format format : formats) {
                QImage drawn = backdrop(format), painted = backdrop(format);
                {
                    QPainter p(&drawn);
                    PainterGraphics g(p, drawn.width(), drawn.height());
                    state.set(p);
                    for (const QPoint& at : places)
                        g.DrawPicture(c.picture, at.x(), at.y());
                }
                {
                    QPainter p(&painted);
                    state.set(p);
                    for (const QPoint& at : places)
                        p.drawImage(at, c.picture);
                }
                EXPECT_EQ(drawn, painted) << c.name << ", " << state.name << ", format " << format;
            }
}

// A picture changed between two draws is drawn as it is now: a translucent pixel blends.
TEST(Graphics, APictureChangedBetweenDrawsIsDrawnAsItIsNow)
{
    QImage picture = stampPicture(7, 8);
    QImage drawn = backdrop(QImage::Format_RGB32), painted = drawn;
    {
        QPainter p(&drawn);
        PainterGraphics g(p, drawn.width(), drawn.height());
        g.DrawPicture(picture, 2, 3);
        picture.setPixel(3, 4, qPremultiply(qRgba(40, 200, 40, 128)));
        g.DrawPicture(picture, 12, 3);
    }
    {
        QPainter p(&painted);
        p.drawImage(QPoint(2, 3), stampPicture(7, 8));
        p.drawImage(QPoint(12, 3), picture);
    }
    EXPECT_EQ(drawn, painted);
}
