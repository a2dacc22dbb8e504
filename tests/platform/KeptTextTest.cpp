// Texts drawn from their kept glyphs come out pixel for pixel as QPainter::drawText draws them.
#include "platform/PainterGraphics.h"
#include "platform/TextLayouts.h"
#include "platform/VectorShapes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace veltrano;

namespace {

struct TextCase {
    const char* name;
    const char* font;
    double size;
    bool bold;
    bool italic;
    QString text;
    QPoint at;
    QColor colour;
    QColor background;
    QRect clip;                 // empty: none
    QTransform transform;       // the painter's own
    Qt::LayoutDirection direction;
    bool kept;                  // drawn from kept glyphs (else the plain way)
    int wrap = 0;
};

QImage drawCase(const TextCase& c, TextLayouts* layouts, int times)
{
    QImage image(120, 48, QImage::Format_RGB32);
    image.fill(c.background);
    QPainter painter(&image);
    painter.setTransform(c.transform);
    painter.setLayoutDirection(c.direction);
    PainterGraphics g(painter, image.width(), image.height());
    if (layouts)
        g.keepTextLayouts(*layouts);
    g.setTextFont(QString::fromLatin1(c.font));
    g.setTextSize(c.size);
    g.setBold(c.bold);
    g.setItalic(c.italic);
    g.setForeColor(c.colour);
    g.ClipTo(c.clip);
    for (int i = 0; i < times; ++i)
        g.DrawString(c.text, c.at.x(), c.at.y(), c.wrap);
    return image;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

QTransform moved(double dx, double dy)
{
    return QTransform::fromTranslate(dx, dy);
}

} // namespace

// Each case is drawn once the plain way and through a cache of kept glyphs: the first
// drawing lays the text out, the next ones draw what was kept; over a translucent colour
// each drawing adds its own, so drawing it three times shows every drawing's pixels.
TEST(KeptText, DrawsThePixelsOfPlainTextInEveryFontColourAndPlace)
{
    const QColor black(Qt::black), white(Qt::white), grey(200, 200, 200);
    const QColor translucentRed(255, 0, 0, 96), translucentBlue(0, 0, 255, 160);
    const QRect none;
    const QTransform still;
    const auto ltr = Qt::LeftToRight;
    const TextCase cases[] = {
        {"tick label", "DejaVu Sans Mono", 9, false, false, "-0.25", {10, 20}, black, white, none, still, ltr, true},
        {"digits in sans", "DejaVu Sans", 12, false, false, "1234567890", {3, 30}, black, white, none, still, ltr, true},
        {"fractional size", "DejaVu Sans", 11.5, false, false, "Gravity (mGal)", {2, 25}, black, white, none, still,
            ltr, true},
        {"bold", "DejaVu Sans", 12, true, false, "Body 12", {4, 20}, black, white, none, still, ltr, true},
        {"italic", "DejaVu Serif", 13, false, true, "Wavy fit", {4, 20}, black, white, none, still, ltr, true},
        {"bold italic", "DejaVu Sans Mono", 14, true, true, "x10^3", {4, 20}, black, white, none, still, ltr, true},
        {"kerning pairs", "DejaVu Serif", 18, false, false, "AVATAR To.", {1, 30}, black, white, none, still, ltr,
            true},
        {"accents and symbols", "DejaVu Sans", 12, false, false, QStringLiteral("µGal ±5° nT² e\u0301"), {2, 24},
            black, white, none, still, ltr, true},
        {"right to left", "DejaVu Sans", 14, false, false, QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), {5, 24},
            black, white, none, still, ltr, true},
        {"right to left, auto", "DejaVu Sans", 14, false, false, QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
            {5, 24}, black, white, none, still, Qt::LayoutDirectionAuto, true},
        {"right to left with digits", "DejaVu Sans", 14, false, false,
            QStringLiteral("\u05E9\u05DC\u05D5\u05DD 12"), {5, 24}, black, white, none, still, ltr, false},
        {"mixed direction, auto", "DejaVu Sans", 12, false, false,
            QStringLiteral("Body \u05D0\u05D1 (3)"), {5, 24}, black, white, none, still, Qt::LayoutDirectionAuto, false},
        {"painter right to left", "DejaVu Sans", 12, false, false, QStringLiteral("Line 7 \u05D2"), {5, 24}, black,
            white, none, still, Qt::RightToLeft, false},
        {"painter right to left, latin", "DejaVu Sans", 12, false, false, QStringLiteral("Line 7"), {5, 24}, black,
            white, none, still, Qt::RightToLeft, true},
        {"white on grey", "DejaVu Sans", 9, false, false, "Body 3", {8, 18}, white, grey, none, still, ltr, true},
        {"translucent red", "DejaVu Sans", 16, true, false, "Observed", {2, 28}, translucentRed, white, none, still,
            ltr, true},
        {"translucent blue on grey", "DejaVu Serif", 15, false, true, "Calculated", {2, 28}, translucentBlue, grey,
            none, still, ltr, true},
        {"partly outside the clip", "DejaVu Sans", 16, false, false, "Clipped 88", {4, 26}, black, white,
            QRect(20, 10, 40, 12), still, ltr, true},
        {"partly outside the picture", "DejaVu Sans", 16, false, false, "Edge text", {90, 8}, black, white, none,
            still, ltr, true},
        {"left of the picture", "DejaVu Sans", 16, false, false, "-123.5", {-20, 40}, black, white, none, still, ltr,
            true},
        {"painter moved by whole pixels", "DejaVu Sans", 12, false, false, "Moved 5", {3, 10}, black, white, none,
            moved(7, 9), ltr, true},
        {"painter moved by part of a pixel", "DejaVu Sans", 12, false, false, "Moved 5", {3, 10}, black, white, none,
            moved(7.3, 9.6), ltr, false},
        {"painter turned", "DejaVu Sans", 12, false, false, "Turned", {10, 10}, black, white, none,
            QTransform().translate(20, 5).rotate(30), ltr, false},
        {"painter scaled", "DejaVu Sans", 12, false, false, "Scaled", {3, 10}, black, white, none,
            QTransform::fromScale(1.5, 1.5), ltr, false},
        {"wrapped lines", "DejaVu Sans", 10, false, false, "one two three four five", {2, 12}, black, white, none,
            still, ltr, true, 40},
        {"a tab", "DejaVu Sans", 10, false, false, "a\tb", {2, 12}, black, white, none, still, ltr, false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage plain = drawCase(c, nullptr, 3);
        TextLayouts layouts;
        const QImage kept = drawCase(c, &layouts, 3);
        EXPECT_EQ(differingPixels(plain, kept), 0);
        EXPECT_EQ(kept, plain);
        EXPECT_NE(plain, QImage(drawCase(TextCase{c.name, c.font, c.size, c.bold, c.italic, {}, c.at, c.colour,
                                             c.background, c.clip, c.transform, c.direction, c.kept},
            nullptr, 1)))
            << "the case draws something";
        // Each line laid out once, on its first drawing.
        if (!c.kept)
            EXPECT_EQ(layouts.laidOut(), 0);
        else if (c.wrap == 0)
            EXPECT_EQ(layouts.laidOut(), 1);
        else
            EXPECT_GT(layouts.laidOut(), 1);
    }
}

// The titles and labels of a plot, upright and turned, come out alike with and without kept texts.
TEST(KeptText, UprightAndTurnedVectorTextsDrawAlike)
{
    auto drawn = [](TextLayouts* layouts) {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterGraphics g(painter, image.width(), image.height());
        if (layouts)
            g.keepTextLayouts(*layouts);
        for (int i = 0; i < 2; ++i) {
            VectorText text;
            text.TextFont = QStringLiteral("DejaVu Sans Mono");
            text.TextSize = 9;
            text.Text = QStringLiteral("Gravity (mGal)");
            drawObject(g, text, 40, 12);
            text.Rotation = 4.712388981;
            drawObject(g, text, 12, 45);
        }
        return image;
    };
    TextLayouts layouts;
    EXPECT_EQ(drawn(&layouts), drawn(nullptr));
    EXPECT_EQ(layouts.laidOut(), 1) << "the upright one";
}

// One context drawing texts in one colour after another (the same colour again, a
// translucent one, an invalid one, which draws black) draws each as QPainter::drawText
// in that colour draws it.
TEST(KeptText, EachTextTakesTheColourOfItsCall)
{
    const QColor colours[] = {Qt::red, Qt::red, QColor(0, 0, 255, 90), QColor(), Qt::darkGreen, QColor(0, 0, 255, 90)};
    auto drawn = [&](bool throughGraphics, TextLayouts* layouts) {
        QImage image(200, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterGraphics g(painter, image.width(), image.height());
        if (layouts)
            g.keepTextLayouts(*layouts);
        g.setTextFont(QStringLiteral("DejaVu Sans"));
        g.setTextSize(14);
        int x = 2;
        for (const QColor& colour : colours) {
            if (throughGraphics) {
                g.setForeColor(colour);
                g.DrawString(QStringLiteral("Ag"), x, 25);
            } else {
                painter.setFont(g.font());
                painter.setPen(colour);
                painter.drawText(QPoint(x, 25), QStringLiteral("Ag"));
            }
            x += 12; // the texts overlap: each blends over the one before
        }
        return image;
    };
    const QImage plain = drawn(false, nullptr);
    EXPECT_EQ(drawn(true, nullptr), plain);
    TextLayouts layouts;
    EXPECT_EQ(drawn(true, &layouts), plain);
    EXPECT_EQ(layouts.laidOut(), 1);
}

// Turned texts (the upward axis title, other angles, several fonts and places) come out
// alike drawn from kept glyphs and drawn by drawText; a text drawText draws in one piece
// is drawn from its glyphs.
TEST(KeptText, TurnedTextsDrawThePixelsOfPlainText)
{
    const double angles[] = {4.712388981 * 180.0 / 3.14159265358979323846, 270, 90, 30, 180, -12.5};
    const char* fonts[] = {"DejaVu Sans Mono", "DejaVu Sans", "DejaVu Serif"};
    const QString texts[] = {QStringLiteral("Gravity (mGal)"), QStringLiteral("Magnetics (nT)"),
        QStringLiteral("Depth (km) x10^3"), QStringLiteral("AVA To. ff"), QStringLiteral("\u05E9\u05DC\u05D5\u05DD")};
    const QPoint anchors[] = {{40, 60}, {13, 97}, {71, 38}};
    int keptTexts = 0;
    for (double angle : angles)
        for (const char* font : fonts)
            for (const QString& text : texts)
                for (const QPoint& at : anchors) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 at %4,%5").arg(angle).arg(QLatin1String(font)).arg(text)
                                     .arg(at.x()).arg(at.y()).toStdString());
                    TextLayouts layouts;
                    bool onePiece = false;
                    auto drawn = [&](TextLayouts* kept) {
                        QImage image(120, 120, QImage::Format_RGB32);
                        image.fill(Qt::white);
                        QPainter painter(&image);
                        PainterGraphics g(painter, image.width(), image.height());
                        if (kept)
                            g.keepTextLayouts(*kept);
                        g.setTextFont(QString::fromLatin1(font));
                        g.setTextSize(9 + at.x() % 4);
                        const int width = g.StringWidth(text);
                        for (int i = 0; i < 2; ++i)
                            g.DrawTurnedString(text, at.x(), at.y(), angle, -width / 2);
                        if (kept) {
                            const auto* entry = kept->texts(g.font(), image.logicalDpiX(), image.logicalDpiY(),
                                painter.layoutDirection()).find(text);
                            onePiece = entry && entry->kept && entry->onePiece == 1;
                        }
                        return image;
                    };
                    const QImage plain = drawn(nullptr);
                    EXPECT_EQ(drawn(&layouts), plain);
                    keptTexts += onePiece;
                }
    EXPECT_GT(keptTexts, 0) << "some turned texts were drawn from their glyphs";
    RecordProperty("keptTurnedTexts", keptTexts);
}

// A kept text drawn again where every pixel under it is white is copied from an earlier
// drawing on white (its stamp made at its second drawing on white): the same pixels as
// drawn the plain way, at another place, in another colour, in either 32-bit format;
// anywhere else (a pixel under it not white, a clip or the picture's edge cutting it, a
// translucent colour) it is drawn from its glyphs.
TEST(KeptText, TextsDrawnAgainOnWhiteAreCopiedPixelForPixel)
{
    struct StampCase {
        const char* name;
        QImage::Format format;
        QColor colour;
        QRect clip;         // empty: none
        QPoint last;        // where the text is drawn the last time
        QPoint speck;       // a grey pixel on the white, none if negative
        int copies;         // of the three drawings, how many are copied
    };
    const QColor black(Qt::black), slate(60, 70, 90), translucent(0, 0, 255, 128);
    const StampCase cases[] = {
        {"on white", QImage::Format_RGB32, black, QRect(), {12, 78}, {-1, -1}, 2},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, slate, QRect(), {13, 79}, {-1, -1}, 2},
        {"inside a clip", QImage::Format_RGB32, slate, QRect(0, 0, 150, 100), {20, 80}, {-1, -1}, 2},
        {"a clip cutting it", QImage::Format_RGB32, black, QRect(0, 0, 40, 100), {20, 80}, {-1, -1}, 1},
        {"the picture's edge cutting it", QImage::Format_RGB32, black, QRect(), {110, 80}, {-1, -1}, 1},
        {"a grey pixel under it", QImage::Format_RGB32, black, QRect(), {12, 78}, {20, 72}, 1},
        {"a grey pixel under it the first time", QImage::Format_RGB32, black, QRect(), {12, 78}, {18, 18}, 1},
        {"translucent", QImage::Format_RGB32, translucent, QRect(), {12, 78}, {-1, -1}, 0},
        {"over itself", QImage::Format_RGB32, black, QRect(), {10, 22}, {-1, -1}, 1},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayouts layouts;
        auto draw = [&](TextLayouts* kept) {
            QImage image(160, 100, c.format);
            image.fill(Qt::white);
            if (c.speck.x() >= 0)
                image.setPixelColor(c.speck, QColor(200, 200, 200));
            QPainter painter(&image);
            PainterGraphics g(painter, image.width(), image.height());
            if (kept)
                g.keepTextLayouts(*kept);
            g.setTextFont(QStringLiteral("DejaVu Sans"));
            g.setTextSize(12);
            g.setForeColor(c.colour);
            g.DrawString(QStringLiteral("Gravity 12.5"), 10, 22); // laid out
            g.DrawString(QStringLiteral("Gravity 12.5"), 10, 48); // its stamp made
            g.ClipTo(c.clip);
            g.DrawString(QStringLiteral("Gravity 12.5"), c.last.x(), c.last.y());
            painter.end();
            return image;
        };
        const QImage plain = draw(nullptr);
        const QImage kept = draw(&layouts);
        EXPECT_EQ(differingPixels(plain, kept), 0);
        EXPECT_EQ(kept, plain);
        EXPECT_EQ(layouts.stamped(), c.copies);
    }
}
