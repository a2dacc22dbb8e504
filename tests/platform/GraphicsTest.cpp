/*
 * Draws rectangles, lines, ovals and text through PainterGraphics onto small images and checks the
 * result pixel by pixel. Most tests go through draw(), which hands a paint function a fresh
 * context on a white image, and then count the pixels of one exact colour or probe single ones
 * just inside and just outside an edge. The text tests compare measures and pixel rows instead,
 * and the last one compares a long-lived context with fresh ones.
 */
#include "platform/PainterGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace veltrano;

namespace {

// The context starts with its default settings, so a paint function that sets no colour or pen
// also tests those defaults.
QImage draw(const std::function<void(Graphics&)>& paint, int w = 20, int h = 20)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterGraphics g(painter, w, h);
    paint(g);
    return image;
}

// Only exact matches count: a blended edge pixel is neither the drawn colour nor the background.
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
    // Columns 2 to 6 and rows 3 to 6 are filled, 5 * 4 = 20 pixels, so (6, 6) is the last corner
    // and (7, 6) lies just outside.
    EXPECT_EQ(countColour(filled, Qt::red), 20);
    EXPECT_EQ(filled.pixelColor(2, 3), QColor(Qt::red));
    EXPECT_EQ(filled.pixelColor(6, 6), QColor(Qt::red));
    EXPECT_EQ(filled.pixelColor(7, 6), QColor(Qt::white));

    QImage outline = draw([](Graphics& g) {
        g.setForeColor(Qt::blue);
        g.DrawRect(1, 1, 6, 5);
    });
    // The outline stays within 6 by 5 pixels: top and bottom rows of 6, plus two sides of 3
    // without the corners already counted, 18 in all.
    EXPECT_EQ(countColour(outline, Qt::blue), 2 * 6 + 2 * 3);
    EXPECT_EQ(outline.pixelColor(6, 5), QColor(Qt::blue));
    EXPECT_EQ(outline.pixelColor(3, 3), QColor(Qt::white));

    QImage thick = draw([](Graphics& g) {
        g.setPenWidth(2);
        g.setPenHeight(2);
        g.DrawRect(0, 0, 10, 10);
    });
    // A pen of 2 grows inwards from the 10 by 10 border and leaves a 6 by 6 hole, hence 100 - 36.
    // No colour was set, so the pen's default is black.
    EXPECT_EQ(countColour(thick, Qt::black), 100 - 36);
}

// Far pixels reach the ends of the int range (a handle of a far vertex at an extreme zoom):
// drawing there stays defined and draws what falls on the picture.
TEST(Graphics, RectanglesAndLinesAtTheEndsOfTheIntRangeDrawWhatFallsOnThePicture)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    QImage far = draw([](Graphics& g) {
        g.setForeColor(Qt::red);
        // The right edge, kMax - 2 + 5, does not fit an int, so adding position and size in plain
        // int would overflow here.
        g.FillRect(kMax - 2, 0, 5, 5);
        g.ClearRect(kMax, kMax, 5, 5);
        g.DrawRect(kMin, kMin, 5, 5);
        g.setPenWidth(3);
        g.DrawLine(kMax, kMax, kMax, kMax);
    });
    EXPECT_EQ(countColour(far, Qt::red), 0);
    EXPECT_EQ(countColour(far, Qt::black), 0);

    QImage across = draw([](Graphics& g) {
        g.setForeColor(Qt::red);
        g.FillRect(kMin + 1, 2, kMax, 3); // from far left to x = -1: nothing on the picture
        g.FillRect(-1000000000, 5, 1000000005, 2); // from far left to x = 4
        g.setForeColor(Qt::blue);
        g.DrawRect(2, 10, kMax, 4); // its left edge on the picture, the rest far right
    });
    // The second fill ends before x = -1000000000 + 1000000005 = 5, so columns 0 to 4 of rows 5
    // and 6 are red. The first fill ends before x = 0 and adds nothing.
    EXPECT_EQ(countColour(across, Qt::red), 5 * 2);
    EXPECT_EQ(across.pixelColor(4, 6), QColor(Qt::red));
    EXPECT_EQ(across.pixelColor(5, 6), QColor(Qt::white));
    EXPECT_EQ(across.pixelColor(2, 12), QColor(Qt::blue));
    // The top edge runs on to the picture's last column, while (19, 12) is inside the outline and
    // stays white: the far right edge must not wrap round onto the picture.
    EXPECT_EQ(across.pixelColor(19, 10), QColor(Qt::blue));
    EXPECT_EQ(across.pixelColor(19, 12), QColor(Qt::white));
}

TEST(Graphics, LinesIncludeBothEndsAndKeepTheColour)
{
    QImage image = draw([](Graphics& g) {
        g.setForeColor(QColor(0, 128, 0));
        g.DrawLine(2, 5, 9, 5);
        g.DrawLine(4, 8, 4, 8);
    });
    // The line from x = 2 to x = 9 has 8 pixels with both ends included, and the line of no length
    // still draws 1.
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
    // A circle 10 pixels wide has an area of about 78.5; the bounds leave room for how its edge is
    // rasterised, yet exclude a full 10 by 10 square.
    EXPECT_GT(inside, 60);
    EXPECT_LT(inside, 100);
    // Row 4 and column 15 lie directly outside the rectangle, which spans 5 to 14 both ways.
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
    // Doubling the size need not double the width exactly, as glyph widths may be rounded, so more
    // than one and a half times is enough.
    EXPECT_GT(large, small * 3 / 2);
    EXPECT_EQ(g.StringHeight("a\nb"), 2 * g.TextHeight());
    EXPECT_GT(g.StringHeight("one two three four five", 30), g.TextHeight());

    g.setTextSize(12);
    g.setForeColor(Qt::black);
    g.DrawString("HH", 5, 30);
    painter.end();
    // Both start outside the rows 0 to 39, so if nothing dark was drawn the check on the lowest
    // row fails.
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
        // The context paints straight on the picture here, and the block ends it before the pixels
        // are read.
        PainterGraphics g(picture);
        EXPECT_TRUE(g.isActive());
        EXPECT_EQ(g.Width(), 20);
        EXPECT_EQ(g.Resolution(), 72);
        EXPECT_FALSE(g.NextPage()) << "a picture has no pages";
        g.setForeColor(Qt::red);
        g.ClipTo(QRect(0, 0, 5, 20));
        g.FillRect(2, 3, 5, 4);
        // An empty rectangle lifts the clip; otherwise the blue square at x = 10 would be cut
        // away.
        g.ClipTo(QRect());
        g.setForeColor(Qt::blue);
        g.ClearRect(0, 10, 20, 10);
        g.FillRect(10, 10, 2, 2);
    }
    // The clip keeps columns 0 to 4, so of the fill's columns 2 to 6 only three remain, over 4
    // rows.
    EXPECT_EQ(countColour(picture, Qt::red), 3 * 4);
    EXPECT_EQ(picture.pixelColor(5, 3), QColor(Qt::white)) << "clipped";
    // Only the 2 by 2 square is blue: ClearRect paints the background even though the fore colour
    // is blue by then.
    EXPECT_EQ(countColour(picture, Qt::blue), 4);
}

// One drawing context whose text settings change from call to call measures and draws
// each text as a context made afresh with those settings does: no setting is left out
// of the font it keeps between calls.
TEST(Graphics, EveryTextSettingReachesTheFontOfTheNextCall)
{
    struct Setting {
        const char* font;
        double size;
        bool bold;
        bool italic;
    };
    // Several neighbours differ in a single setting, so a setting missed when the font is renewed
    // shows up at that step. The last entry repeats the first, to check the return to earlier
    // settings.
    const Setting settings[] = {{"DejaVu Sans", 12, false, false}, {"DejaVu Sans", 18, false, false},
        {"DejaVu Sans", 18, true, false}, {"DejaVu Sans", 18, true, true}, {"DejaVu Sans Mono", 18, true, true},
        {"DejaVu Sans Mono", 18, false, true}, {"DejaVu Sans Mono", 9, false, false}, {"DejaVu Serif", 9, false, false},
        {"DejaVu Sans", 12, false, false}};
    const QString text = QStringLiteral("Wg 0.25\nsecond line");
    auto apply = [](Graphics& g, const Setting& s) {
        g.setTextFont(QString::fromLatin1(s.font));
        g.setTextSize(s.size);
        g.setBold(s.bold);
        g.setItalic(s.italic);
    };
    auto measures = [&](Graphics& g) {
        return std::vector<int>{g.StringWidth(text), g.TextHeight(), g.TextAscent(), g.StringHeight(text, 40)};
    };
    QImage kept(160, 60, QImage::Format_RGB32);
    QPainter painter(&kept);
    PainterGraphics g(painter, kept.width(), kept.height());
    for (const Setting& s : settings) {
        SCOPED_TRACE(std::string(s.font) + " " + std::to_string(s.size) + (s.bold ? " bold" : "") + (s.italic ? " italic" : ""));
        apply(g, s);
        // The same image serves every setting, so the previous text has to be wiped before the
        // comparison.
        kept.fill(Qt::white);
        g.DrawString(text, 3, 20);
        const std::vector<int> keptMeasures = measures(g);
        const QImage fresh = draw(
            [&](Graphics& f) {
                apply(f, s);
                EXPECT_EQ(measures(f), keptMeasures);
                f.DrawString(text, 3, 20);
            },
            kept.width(), kept.height());
        EXPECT_EQ(kept, fresh);
    }
}
