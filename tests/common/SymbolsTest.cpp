#include "common/Symbols.h"

#include "platform/PainterGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace veltrano;
using namespace veltrano::Utilities;

namespace {

constexpr int N = 17; // the image is N x N, symbols are centred on (8, 8)
const QColor red(255, 0, 0);

struct Drawn {
    QImage image;
    QColor foreAfter;
    int penWidthAfter;
    int penHeightAfter;
};

Drawn draw(const std::function<void(Graphics&)>& paint)
{
    Drawn d{QImage(N, N, QImage::Format_RGB32), {}, 0, 0};
    d.image.fill(Qt::white);
    QPainter painter(&d.image);
    PainterGraphics g(painter, N, N);
    g.setForeColor(Qt::black);
    paint(g);
    d.foreAfter = g.ForeColor();
    d.penWidthAfter = g.PenWidth();
    d.penHeightAfter = g.PenHeight();
    return d;
}

Drawn symbol(int code, int size, bool filled = true, int penWidth = 1, int penHeight = 1)
{
    return draw([=](Graphics& g) {
        g.setPenWidth(penWidth);
        g.setPenHeight(penHeight);
        drawSymbol(g, code, size, filled, 8, 8, red);
    });
}

// The image as rows of text: "." white, "#" black, "r" red, "?" anything else.
std::string art(const QImage& image, int from = 0, int to = N - 1)
{
    std::string rows;
    for (int y = from; y <= to; ++y) {
        for (int x = from; x <= to; ++x) {
            QColor c = image.pixelColor(x, y);
            rows += c == Qt::white ? '.' : c == Qt::black ? '#' : c == red ? 'r' : '?';
        }
        rows += '\n';
    }
    return rows;
}

// The smallest rectangle that holds every pixel that is not white.
QRect inked(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool isInk(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) != Qt::white;
}

} // namespace

// The squares, the X and the plus, pixel by pixel at size 3 (a 7 x 7 box from
// (5, 5) to (11, 11)); rows 4 to 12 and columns 4 to 12 of the image.
TEST(Symbols, LineSymbolsAtSizeThree)
{
    EXPECT_EQ(art(symbol(SymbolSquare, 3).image, 4, 12),
        ".........\n"
        ".rrrrrrr.\n"
        ".r#####r.\n"
        ".r#####r.\n"
        ".r#####r.\n"
        ".r#####r.\n"
        ".r#####r.\n"
        ".rrrrrrr.\n"
        ".........\n");
    EXPECT_EQ(art(symbol(SymbolSquare, 3, false).image, 4, 12),
        ".........\n"
        ".#######.\n"
        ".#.....#.\n"
        ".#.....#.\n"
        ".#.....#.\n"
        ".#.....#.\n"
        ".#.....#.\n"
        ".#######.\n"
        ".........\n");
    EXPECT_EQ(art(symbol(SymbolOpenSquare, 3).image, 4, 12),
        ".........\n"
        ".rrrrrrr.\n"
        ".r.....r.\n"
        ".r.....r.\n"
        ".r.....r.\n"
        ".r.....r.\n"
        ".r.....r.\n"
        ".rrrrrrr.\n"
        ".........\n");
    EXPECT_EQ(art(symbol(SymbolX, 3).image, 4, 12),
        ".........\n"
        ".r.....r.\n"
        "..r...r..\n"
        "...r.r...\n"
        "....r....\n"
        "...r.r...\n"
        "..r...r..\n"
        ".r.....r.\n"
        ".........\n");
    EXPECT_EQ(art(symbol(SymbolPlus, 3).image, 4, 12),
        ".........\n"
        "....r....\n"
        "....r....\n"
        "....r....\n"
        ".rrrrrrr.\n"
        "....r....\n"
        "....r....\n"
        "....r....\n"
        ".........\n");
}

// Where each shape lies for size 3 around (8, 8): the box, the circle and the
// star fill the 7 x 7 square; the up triangle's flat side is above the centre
// and its apex below, the down triangle the reverse; the base triangle stands
// on the centre's row with its apex seven rows up.
TEST(Symbols, ShapesAtSizeThreeLieWhereTheirOutlinesSay)
{
    struct Case {
        int code;
        QRect box;
    };
    const Case cases[] = {
        {SymbolSquare, QRect(QPoint(5, 5), QPoint(11, 11))},
        {SymbolCircle, QRect(QPoint(5, 5), QPoint(11, 11))},
        {SymbolOpenSquare, QRect(QPoint(5, 5), QPoint(11, 11))},
        {SymbolStar, QRect(QPoint(5, 5), QPoint(11, 11))},
        {SymbolUpTriangle, QRect(QPoint(5, 6), QPoint(11, 13))},
        {SymbolDownTriangle, QRect(QPoint(5, 3), QPoint(11, 10))},
        {SymbolBaseTriangle, QRect(QPoint(5, 1), QPoint(11, 8))},
        {SymbolX, QRect(QPoint(5, 5), QPoint(11, 11))},
        {SymbolPlus, QRect(QPoint(5, 5), QPoint(11, 11))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QImage image = symbol(c.code, 3).image;
        EXPECT_EQ(inked(image), c.box) << art(image);
        EXPECT_TRUE(isInk(image, 8, 8) || c.code == SymbolOpenSquare) << art(image);
    }

    // The circle is round: its corners stay empty, the middle of each side is drawn.
    QImage circle = symbol(SymbolCircle, 3).image;
    for (QPoint corner : {QPoint(5, 5), QPoint(11, 5), QPoint(5, 11), QPoint(11, 11)})
        EXPECT_FALSE(isInk(circle, corner.x(), corner.y())) << art(circle);
    for (QPoint side : {QPoint(8, 5), QPoint(8, 11), QPoint(5, 8), QPoint(11, 8)})
        EXPECT_TRUE(isInk(circle, side.x(), side.y())) << art(circle);

    // Triangles: wide on their flat side, one pixel at their apex.
    QImage up = symbol(SymbolUpTriangle, 3).image;
    EXPECT_TRUE(isInk(up, 5, 6) && isInk(up, 11, 6)) << art(up);
    EXPECT_FALSE(isInk(up, 7, 13) || isInk(up, 9, 13)) << art(up);
    QImage down = symbol(SymbolDownTriangle, 3).image;
    EXPECT_TRUE(isInk(down, 5, 10) && isInk(down, 11, 10)) << art(down);
    EXPECT_FALSE(isInk(down, 7, 3) || isInk(down, 9, 3)) << art(down);
    QImage base = symbol(SymbolBaseTriangle, 3).image;
    EXPECT_TRUE(isInk(base, 5, 8) && isInk(base, 11, 8)) << art(base);
    EXPECT_FALSE(isInk(base, 7, 1) || isInk(base, 9, 1)) << art(base);

    // The star points up: its top is a single pixel, its two feet are apart.
    QImage star = symbol(SymbolStar, 3).image;
    EXPECT_TRUE(isInk(star, 8, 5) && !isInk(star, 7, 5) && !isInk(star, 9, 5)) << art(star);
    EXPECT_TRUE(isInk(star, 6, 11) && isInk(star, 10, 11) && !isInk(star, 8, 11)) << art(star);
}

// Size 0: every symbol that draws anything is the single centre pixel (the
// base triangle also reaches one row up, its apex being a whole size above).
TEST(Symbols, SizeZeroIsTheCentrePixel)
{
    for (Symbol code : {SymbolSquare, SymbolCircle, SymbolOpenSquare, SymbolStar, SymbolUpTriangle, SymbolDownTriangle,
             SymbolX, SymbolPlus}) {
        SCOPED_TRACE(code);
        QImage image = symbol(code, 0).image;
        EXPECT_EQ(inked(image), QRect(8, 8, 1, 1)) << art(image);
    }
    QImage base = symbol(SymbolBaseTriangle, 0).image;
    EXPECT_TRUE(isInk(base, 8, 8)) << art(base);
    EXPECT_TRUE(inked(base).top() >= 7 && inked(base).bottom() == 8 && inked(base).width() == 1) << art(base);
}

// What each code leaves as the foreground colour (it starts black, c is red),
// and the colours it draws with.
TEST(Symbols, ForegroundColourAfterEachCode)
{
    struct Case {
        int code;
        bool filled;
        QColor after;
        QColor centre; // colour of the centre pixel, white when nothing is there; not tested when invalid
    };
    const Case cases[] = {
        {SymbolSquare, true, red, Qt::black},
        {SymbolSquare, false, Qt::black, Qt::white},
        {SymbolCircle, true, Qt::black, Qt::black},
        {SymbolCircle, false, Qt::black, Qt::white},
        {SymbolOpenSquare, true, red, Qt::white},
        {SymbolOpenSquare, false, Qt::black, Qt::white},
        {SymbolStar, true, Qt::black, Qt::black},
        {SymbolStar, false, Qt::black, Qt::black},
        {SymbolNone, true, Qt::black, Qt::white},
        {SymbolUpTriangle, false, Qt::black, Qt::black},
        {SymbolDownTriangle, true, Qt::black, Qt::black},
        {SymbolBaseTriangle, true, Qt::black, QColor()},
        {SymbolX, false, red, red},
        {SymbolPlus, false, red, red},
        {10, true, Qt::black, Qt::white},
        {-1, true, Qt::black, Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.filled ? " filled" : " not filled"));
        Drawn d = symbol(c.code, 3, c.filled);
        EXPECT_EQ(d.foreAfter, c.after);
        if (c.centre.isValid()) {
            EXPECT_EQ(d.image.pixelColor(8, 8), c.centre) << art(d.image);
        }
    }
    // A circle that is not filled is a ring in the foreground colour alone.
    QImage ring = symbol(SymbolCircle, 3, false).image;
    EXPECT_EQ(ring.pixelColor(5, 8), QColor(Qt::black)) << art(ring);
    EXPECT_EQ(art(ring).find('r'), std::string::npos) << art(ring);
    // Codes without a symbol draw nothing at all.
    for (int code : {int(SymbolNone), 10, -1})
        EXPECT_TRUE(inked(symbol(code, 3).image).isNull()) << code;
}

TEST(Symbols, NeitherSymbolsNorErrorBarsChangeThePenSize)
{
    for (int code = -1; code <= 10; ++code) {
        Drawn d = symbol(code, 2, true, 3, 2);
        EXPECT_EQ(d.penWidthAfter, 3) << code;
        EXPECT_EQ(d.penHeightAfter, 2) << code;
    }
    Drawn bar = draw([](Graphics& g) {
        g.setPenWidth(4);
        g.setPenHeight(3);
        drawErrorBar(g, 8, 8, 4);
    });
    EXPECT_EQ(bar.penWidthAfter, 4);
    EXPECT_EQ(bar.penHeightAfter, 3);
    // Drawn with a one-pixel pen whatever the context's pen was.
    EXPECT_EQ(art(bar.image, 4, 12),
        "..#####..\n"
        "....#....\n"
        "....#....\n"
        "....#....\n"
        "....#....\n"
        "....#....\n"
        "....#....\n"
        "....#....\n"
        "..#####..\n");
}

// A half length of the largest whole pixel count (an error of 1e300 on a plot) draws the
// bar through the whole image rather than wrapping round to the other side.
TEST(Symbols, AnErrorBarAsLongAsAnIntCanHoldCrossesTheImage)
{
    for (const int32_t h : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 3}) {
        Drawn d = draw([h](Graphics& g) { drawErrorBar(g, 8, 8, h); });
        EXPECT_EQ(art(d.image, 5, 11),
            "...#...\n"
            "...#...\n"
            "...#...\n"
            "...#...\n"
            "...#...\n"
            "...#...\n"
            "...#...\n")
            << h;
    }
}

TEST(Symbols, ErrorBarsOfHalfLengthZeroAndInColour)
{
    Drawn flat = draw([](Graphics& g) { drawErrorBar(g, 8, 8, 0); });
    EXPECT_EQ(art(flat.image, 5, 11),
        ".......\n"
        ".......\n"
        ".......\n"
        ".#####.\n"
        ".......\n"
        ".......\n"
        ".......\n");
    Drawn coloured = draw([](Graphics& g) {
        g.setForeColor(red);
        drawErrorBar(g, 8, 8, 2);
    });
    EXPECT_EQ(art(coloured.image, 5, 11),
        ".......\n"
        ".rrrrr.\n"
        "...r...\n"
        "...r...\n"
        "...r...\n"
        ".rrrrr.\n"
        ".......\n");
    EXPECT_EQ(coloured.foreAfter, red);
}

// The star and the triangles are built once and reused by every later symbol.
TEST(Symbols, CachedShapesAreMadeOnceAndKept)
{
    symbol(SymbolStar, 1);
    symbol(SymbolUpTriangle, 1);
    symbol(SymbolDownTriangle, 1);
    symbol(SymbolBaseTriangle, 1);
    const VectorFigure* shapes[] = {starSymbol.get(), upTriangle.get(), downTriangle.get(), upBaseTriangle.get()};
    for (const VectorFigure* s : shapes)
        ASSERT_NE(s, nullptr);
    EXPECT_EQ(starSymbol->points().size(), 10u);
    EXPECT_EQ(upTriangle->points().size(), 3u);
    symbol(SymbolStar, 5);
    symbol(SymbolBaseTriangle, 5);
    EXPECT_EQ(starSymbol.get(), shapes[0]);
    EXPECT_EQ(upBaseTriangle.get(), shapes[3]);
    EXPECT_DOUBLE_EQ(starSymbol->Scale, 11 / 6.0);
    EXPECT_DOUBLE_EQ(upBaseTriangle->Scale, 11);
}
