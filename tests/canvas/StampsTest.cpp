#include "canvas/Stamps.h"

#include "common/Symbols.h"
#include "platform/PainterGraphics.h"
#include "platform/VectorShapes.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace veltrano {
namespace {

// A background that shows any pixel painted or left out.
QImage background()
{
    QImage image(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    return image;
}

// A figure of five points from the origin, filled, with a black border half a pixel wide.
std::shared_ptr<FigureShape> pentagon(Color fill, const std::array<std::array<float, 2>, 5>& pts)
{
    auto shape = std::make_shared<FigureShape>();
    shape->FillColor = fill;
    shape->BorderColor = Color{0, 0, 0};
    shape->BorderWidth = 0.5;
    for (std::size_t i = 0; i < 5; ++i)
        shape->segments.push_back({pts[i][0], pts[i][1], pts[(i + 1) % 5][0], pts[(i + 1) % 5][1]});
    shape->segments.back().x2 = 0;
    shape->segments.back().y2 = 0;
    return shape;
}

struct SymbolCase {
    int32_t type;
    int32_t size;
    int pen;
    QColor fore;
};

// Draws one symbol at (57, 61) on the background, directly or stamped; returns the colour left.
QColor drawOne(QImage& target, const SymbolCase& c, Stamps* stamps)
{
    QPainter p(&target);
    PainterGraphics g(p, target.width(), target.height());
    g.setPenWidth(c.pen);
    g.setPenHeight(c.pen);
    g.setForeColor(c.fore);
    if (stamps)
        stamps->drawSymbol(g, c.type, c.size, 57, 61, QColor(200, 30, 30));
    else
        Utilities::drawSymbol(g, c.type, c.size, true, 57, 61, QColor(200, 30, 30));
    return g.ForeColor();
}

TEST(Stamps, SymbolsStampedAreTheSymbolsDrawn)
{
    Stamps stamps;
    for (int32_t type = 0; type <= 10; ++type)
        for (int32_t size : {0, 3, 6, 13})
            for (int pen : {1, 2})
                for (const QColor& fore : {QColor(0x7F, 0x7F, 0xFF), QColor(0, 0, 255)}) {
                    const SymbolCase c{type, size, pen, fore};
                    QImage direct = background();
                    const QColor directFore = drawOne(direct, c, nullptr);
                    QImage first = background();
                    drawOne(first, c, &stamps); // makes the stamp
                    QImage again = background();
                    const QColor stampedFore = drawOne(again, c, &stamps); // uses the kept one
                    EXPECT_EQ(first, direct) << "type " << type << " size " << size << " pen " << pen;
                    EXPECT_EQ(again, direct) << "type " << type << " size " << size << " pen " << pen;
                    EXPECT_EQ(stampedFore, directFore) << type;
                }
}

TEST(Stamps, FiguresStampedAreTheFiguresDrawn)
{
    auto shape = std::make_shared<FigureShape>();
    shape->FillColor = Color{180, 120, 90};
    shape->BorderColor = Color{0, 0, 0};
    shape->BorderWidth = 0.5;
    const float pts[][2] = {{0, 0}, {37, -5}, {52, 20}, {30, 41}, {-8, 33}, {-15, 9}};
    for (int i = 0; i < 6; ++i)
        shape->segments.push_back({pts[i][0], pts[i][1], pts[(i + 1) % 6][0], pts[(i + 1) % 6][1]});
    shape->segments.back().x2 = 0;
    shape->segments.back().y2 = 0;

    VectorFigure figure;
    for (const auto& s : shape->segments)
        figure.addLine(s.x1, s.y1, s.x2, s.y2);
    figure.FillColor = QColor(180, 120, 90);
    figure.BorderColor = Qt::black;
    figure.BorderWidth = 0.5;
    figure.HairlineBorder = true; // as a body's outline
    QImage direct = background();
    {
        QPainter p(&direct);
        PainterGraphics g(p, 120, 120);
        drawObject(g, figure, 30, 40);
    }
    Stamps stamps;
    for (int pass = 0; pass < 2; ++pass) { // made and kept, then stamped from the kept image
        QImage stamped = background();
        QPainter p(&stamped);
        PainterGraphics g(p, 120, 120);
        stamps.drawFigure(g, shape, 30, 40, true);
        p.end();
        EXPECT_EQ(stamped, direct) << pass;
    }
    // A changed colour is drawn anew.
    shape->FillColor = Color{10, 200, 10};
    QImage recoloured = background();
    {
        QPainter p(&recoloured);
        PainterGraphics g(p, 120, 120);
        stamps.drawFigure(g, shape, 30, 40, true);
    }
    EXPECT_EQ(recoloured.pixelColor(40, 50), QColor(10, 200, 10));
}

// A polygon moved by whole pixels gets a new figure of the same segments: an edit (which
// keeps no stamps) stamps it from the one kept for the figure it replaced (or any other figure
// drawn alike, still held or not), and draws any other figure as shapes; either way the pixels
// are those of drawing it directly.
TEST(Stamps, AFigureMadeAnewAlikeTakesOverTheKeptStamp)
{
    const float pts[][2] = {{0, 0}, {37, -5}, {52, 20}, {30, 41}, {-8, 33}, {-15, 9}};
    const auto makeShape = [&](float lastX, Color fill, double borderWidth) {
        auto shape = std::make_shared<FigureShape>();
        shape->FillColor = fill;
        shape->BorderColor = Color{0, 0, 0};
        shape->BorderWidth = borderWidth;
        for (int i = 0; i < 6; ++i) {
            const float x1 = i == 5 ? lastX : pts[i][0];
            const float x2 = i == 4 ? lastX : pts[(i + 1) % 6][0];
            shape->segments.push_back({x1, pts[i][1], x2, pts[(i + 1) % 6][1]});
        }
        shape->segments.back().x2 = 0;
        shape->segments.back().y2 = 0;
        return shape;
    };
    const auto direct = [](const FigureShape& shape, int x, int y) {
        VectorFigure figure;
        for (const auto& s : shape.segments)
            figure.addLine(s.x1, s.y1, s.x2, s.y2);
        figure.FillColor = QColor(shape.FillColor.red, shape.FillColor.green, shape.FillColor.blue);
        figure.BorderColor = Qt::black;
        figure.BorderWidth = shape.BorderWidth;
        figure.HairlineBorder = true; // as a body's outline
        QImage image = background();
        QPainter p(&image);
        PainterGraphics g(p, image.width(), image.height());
        drawObject(g, figure, x, y);
        return image;
    };
    const Color brown{180, 120, 90};
    struct Case {
        const char* name;
        float lastX;
        Color fill;
        double borderWidth;
        bool oldGoesFirst; // the old figure is let go before the new one is made
        bool oldStays;     // the old figure is still held when the new one is drawn
        bool stamped;
    };
    const Case cases[] = {
        {"alike, made after the old one went", -15, brown, 0.5, true, false, true},
        {"alike, made before the old one went", -15, brown, 0.5, false, false, true},
        {"alike, the old one still held", -15, brown, 0.5, false, true, true},
        {"a vertex moved", -14, brown, 0.5, true, false, false},
        {"another fill", -15, Color{10, 200, 10}, 0.5, true, false, false},
        {"another border", -15, brown, 1.5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stamps stamps;
        std::shared_ptr<FigureShape> old = makeShape(-15, brown, 0.5);
        {
            QImage image = background();
            QPainter p(&image);
            PainterGraphics g(p, image.width(), image.height());
            stamps.drawFigure(g, old, 30, 40, true); // kept, as a full paint keeps it
        }
        if (c.oldGoesFirst)
            old.reset();
        const std::shared_ptr<FigureShape> moved = makeShape(c.lastX, c.fill, c.borderWidth);
        if (!c.oldStays)
            old.reset();
        for (int pass = 0; pass < 2; ++pass) {
            QImage image = background();
            {
                QPainter p(&image);
                PainterGraphics g(p, image.width(), image.height());
                stamps.drawFigure(g, moved, 31, 38, false); // an edit's redraw
            }
            EXPECT_EQ(image, direct(*moved, 31, 38)) << pass;
            // Stamped, it is kept for the figure; drawn as shapes, no stamp is.
            EXPECT_EQ(stamps.keeps(*moved), c.stamped) << pass;
        }
    }
}

// Many figures kept: each drawn again is stamped from its own image, a figure made anew takes
// over the stamp of the gone one drawn from the same segments among them all, and past the bytes
// the stamps may keep a figure is drawn as shapes; the pixels are always those drawn directly.
TEST(Stamps, ManyFiguresKeepTheirStampsWithinTheirBytes)
{
    const auto shapeAt = [](float dx) { return pentagon(Color{180, 120, 90}, {{{0, 0}, {11 + dx, -3}, {17, 12}, {4, 19}, {-6, 8}}}); };
    // The picture, and how many figures were drawn as shapes (those left with no stamp kept).
    const auto drawAll = [](Stamps& stamps, const std::vector<std::shared_ptr<FigureShape>>& shapes, bool keep) {
        QImage image = background();
        int drawn = 0;
        {
            QPainter p(&image);
            PainterGraphics g(p, image.width(), image.height());
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                stamps.drawFigure(g, shapes[i], 20 + static_cast<int>(i % 8) * 10, 20 + static_cast<int>(i / 8) * 10, keep);
                drawn += stamps.keeps(*shapes[i]) ? 0 : 1;
            }
        }
        return std::make_pair(image, drawn);
    };
    std::vector<std::shared_ptr<FigureShape>> shapes;
    for (int i = 0; i < 64; ++i)
        shapes.push_back(shapeAt(0.25f * static_cast<float>(i)));
    Stamps direct(0); // keeps nothing: every figure drawn as shapes
    const auto [expected, drawnDirectly] = drawAll(direct, shapes, true);
    EXPECT_EQ(drawnDirectly, 64);
    for (const uint64_t bytes : {Stamps::kMostFigureBytes, uint64_t{20000}}) {
        SCOPED_TRACE(bytes);
        Stamps stamps(bytes);
        EXPECT_EQ(drawAll(stamps, shapes, true).first, expected);
        const auto [again, drawnAgain] = drawAll(stamps, shapes, true);
        EXPECT_EQ(again, expected);
        if (bytes == Stamps::kMostFigureBytes)
            EXPECT_EQ(drawnAgain, 0);
        else
            EXPECT_GT(drawnAgain, 0);
        // Every figure made anew, alike: each takes over its own kept stamp.
        std::vector<std::shared_ptr<FigureShape>> anew;
        for (int i = 0; i < 64; ++i)
            anew.push_back(shapeAt(0.25f * static_cast<float>(i)));
        shapes.swap(anew);
        anew.clear();
        const auto [anewDrawn, drawnAnew] = drawAll(stamps, shapes, false);
        EXPECT_EQ(anewDrawn, expected);
        EXPECT_EQ(drawnAnew, drawnAgain);
    }
}

// The stamps made for a paint of many figures on the pool before they are drawn are those drawing
// them one by one keeps, within the same bytes, one for the copies of a figure alike, and the
// pixels are those drawn directly.
TEST(Stamps, FiguresMadeOnThePoolAreThoseDrawingThemKeeps)
{
    const auto shapeAt = [](float dx) { return pentagon(Color{60, 140, 200}, {{{0, 0}, {13 + dx, -4}, {15, 10}, {2, 17}, {-7, 6}}}); };
    // Each figure twice, as two shapes alike, the copies after all the first ones.
    std::vector<std::shared_ptr<FigureShape>> shapes;
    for (int copy = 0; copy < 2; ++copy)
        for (int i = 0; i < 96; ++i)
            shapes.push_back(shapeAt(0.25f * static_cast<float>(i)));
    // The picture, which shapes were left with no stamp, and how many stamps are kept.
    const auto drawAll = [&shapes](Stamps& stamps, bool madeFirst) {
        QImage image = background();
        std::vector<bool> unstamped;
        {
            QPainter p(&image);
            PainterGraphics g(p, image.width(), image.height());
            if (madeFirst) {
                std::vector<const FigureShape*> figures;
                for (const auto& shape : shapes)
                    figures.push_back(shape.get());
                stamps.makeFigures(g, figures);
            }
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                stamps.drawFigure(g, shapes[i], 10 + static_cast<int>(i % 16) * 6, 10 + static_cast<int>(i / 16) * 7, true);
                unstamped.push_back(!stamps.keeps(*shapes[i]));
            }
        }
        return std::tuple{image, unstamped, stamps.figureStamps()};
    };
    Stamps direct(0);
    const QImage expected = std::get<0>(drawAll(direct, false));
    for (const uint64_t bytes : {Stamps::kMostFigureBytes, uint64_t{30000}}) {
        SCOPED_TRACE(bytes);
        Stamps oneByOne(bytes);
        Stamps onPool(bytes);
        const auto [drawn, unstamped, kept] = drawAll(oneByOne, false);
        const auto [made, unstampedMade, keptMade] = drawAll(onPool, true);
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(made, expected);
        EXPECT_EQ(unstampedMade, unstamped);
        EXPECT_EQ(keptMade, kept);
        if (bytes == Stamps::kMostFigureBytes) {
            EXPECT_EQ(kept, 96u) << "one stamp for each figure's two copies";
        } else {
            EXPECT_GT(kept, 0u);
            EXPECT_LT(kept, 96u);
        }
    }
}

// Many copies of one figure (bodies of one shape and colour at their own places): all are
// stamped from one kept image, however few bytes the stamps may keep, and stay right as one
// copy is made anew alike (a nudge), made anew otherwise (recoloured) or let go (deleted).
TEST(Stamps, CopiesOfOneFigureShareOneStamp)
{
    const auto copy = [](Color fill) {
        auto shape = std::make_shared<FigureShape>();
        shape->FillColor = fill;
        shape->BorderColor = Color{0, 0, 0};
        shape->BorderWidth = 0.5;
        const float pts[][2] = {{0, 0}, {9, -2}, {13, 7}, {5, 12}, {-4, 6}};
        for (int i = 0; i < 5; ++i)
            shape->segments.push_back({pts[i][0], pts[i][1], pts[(i + 1) % 5][0], pts[(i + 1) % 5][1]});
        shape->segments.back().x2 = 0;
        shape->segments.back().y2 = 0;
        return shape;
    };
    const Color brown{180, 120, 90};
    const auto place = [](std::size_t i) { return std::pair{4 + static_cast<int>(i % 13) * 8, 6 + static_cast<int>(i / 13) * 7}; };
    // The picture of all the copies, and how many were left with no stamp kept.
    const auto drawAll = [&](Stamps& stamps, const std::vector<std::shared_ptr<FigureShape>>& shapes, bool keep) {
        QImage image = background();
        int unstamped = 0;
        {
            QPainter p(&image);
            PainterGraphics g(p, image.width(), image.height());
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                if (!shapes[i])
                    continue;
                stamps.drawFigure(g, shapes[i], place(i).first, place(i).second, keep);
                unstamped += stamps.keeps(*shapes[i]) ? 0 : 1;
            }
        }
        return std::make_pair(image, unstamped);
    };
    std::vector<std::shared_ptr<FigureShape>> shapes;
    for (int i = 0; i < 200; ++i)
        shapes.push_back(copy(brown));
    // Room for two stamps (of 2,016 bytes each) and no more.
    Stamps stamps(4000);
    const auto expect = [&](const char* when, bool keep, std::size_t figureStamps) {
        SCOPED_TRACE(when);
        Stamps direct(0);
        const auto [image, unstamped] = drawAll(stamps, shapes, keep);
        EXPECT_EQ(image, drawAll(direct, shapes, true).first);
        EXPECT_EQ(unstamped, 0);
        EXPECT_EQ(stamps.figureStamps(), figureStamps);
    };
    expect("drawn and kept", true, 1);
    expect("stamped again", true, 1);
    // Made anew alike while the old copy is still held, then with it gone: an edit's redraw.
    std::shared_ptr<FigureShape> old = shapes[57];
    shapes[57] = copy(brown);
    expect("a copy made anew, the old one still held", false, 1);
    shapes[58] = copy(brown);
    expect("a copy made anew, the old one gone", false, 1);
    shapes[59] = copy(Color{10, 200, 10});
    expect("a copy recoloured", true, 2);
    stamps.dropUnusedFigures();
    EXPECT_EQ(stamps.figureStamps(), 2u);
    shapes[59].reset();
    stamps.dropUnusedFigures();
    EXPECT_EQ(stamps.figureStamps(), 1u) << "the recoloured copy deleted";
    shapes[60].reset();
    expect("a copy deleted", true, 1);
    shapes.assign(shapes.size(), nullptr);
    stamps.dropUnusedFigures();
    EXPECT_EQ(stamps.figureStamps(), 1u) << "a figure still held keeps its stamp";
    EXPECT_TRUE(stamps.keeps(*old));
    old.reset();
    stamps.dropUnusedFigures();
    EXPECT_EQ(stamps.figureStamps(), 0u);
}

// What a stamp tells of drawing it again: one of a single opaque colour may be left out
// on any spot it covered, one of two colours only right after itself, a translucent one never.
TEST(Stamps, TellWhetherDrawingAgainChangesPixels)
{
    struct RepeatCase {
        int32_t type;
        QColor fore, border;
        Stamps::Repeat repeat;
    };
    const QColor red(200, 30, 30), blue(0, 0, 255);
    const RepeatCase cases[] = {
        {0, red, red, Stamps::Repeat::Uniform},   // square: filled in the fore colour, framed in the other
        {0, blue, red, Stamps::Repeat::Opaque},
        {3, red, red, Stamps::Repeat::Uniform},   // star
        {3, blue, red, Stamps::Repeat::Opaque},
        {5, blue, blue, Stamps::Repeat::Uniform}, // triangle
        {8, blue, blue, Stamps::Repeat::Uniform}, // x: lines in the other colour only
        {0, QColor(0, 0, 255, 90), QColor(0, 0, 255, 90), Stamps::Repeat::Changes},
    };
    for (const RepeatCase& c : cases) {
        QImage image = background();
        QPainter p(&image);
        PainterGraphics g(p, image.width(), image.height());
        g.setForeColor(c.fore);
        Stamps stamps;
        EXPECT_EQ(stamps.drawSymbol(g, c.type, 4, 57, 61, c.border), c.repeat) << c.type << " " << c.fore.name().toStdString();
    }
}

// A series of symbols stamped through Stamps::Series, against each symbol drawn through
// Stamps::drawSymbol, under the painter states a paint may leave: the images written into
// directly where the painter lets them be, through the painter everywhere else.
TEST(Stamps, ASeriesStampsWhatEachSymbolDrawnAloneDraws)
{
    struct PainterCase {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> state;
        bool watched; // a subclass of PainterGraphics
        bool stamps, writes;
    };
    const auto none = [](QPainter&) {};
    QRegion twoRectangles(10, 12, 40, 50);
    twoRectangles += QRect(60, 70, 30, 25);
    const PainterCase painters[] = {
        {"plain", QImage::Format_RGB32, none, false, true, true},
        {"premultiplied", QImage::Format_ARGB32_Premultiplied, none, false, true, true},
        {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(23, 17, 61, 48)); }, false, true, true},
        {"clipped to one pixel", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(57, 61, 1, 1)); }, false,
            true, true},
        {"clipped off the image", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(-40, 90, 300, 80)); },
            false, true, true},
        {"clipped twice", QImage::Format_RGB32,
            [](QPainter& p) {
                p.setClipRect(QRect(20, 20, 70, 70));
                p.setClipRect(QRect(50, 10, 60, 60), Qt::IntersectClip);
            },
            false, true, true},
        {"clipped between pixels", QImage::Format_RGB32,
            [](QPainter& p) { p.setClipRect(QRectF(23.5, 17.25, 61, 48)); }, false, true, false},
        {"clipped to two rectangles", QImage::Format_RGB32,
            [twoRectangles](QPainter& p) { p.setClipRegion(twoRectangles); }, false, true, false},
        {"translucent painter", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, false, true, false},
        {"not premultiplied", QImage::Format_ARGB32, none, false, true, false},
        {"16 bits", QImage::Format_RGB16, none, false, true, false},
        {"watched", QImage::Format_RGB32, none, true, true, false},
        {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(3, 2); }, false, false, false},
        {"composed otherwise", QImage::Format_RGB32,
            [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, false, false, false},
    };
    struct Point {
        int32_t type, x, y;
        QColor fore;
    };
    std::vector<Point> points;
    const QColor colours[] = {QColor(200, 30, 30), QColor(0, 0, 255), QColor(0, 0, 255, 90), QColor(20, 90, 30, 200)};
    int k = 0;
    for (int32_t type = 0; type <= 10; ++type)
        for (const QColor& fore : colours) {
            // Inside, on and across the image's edges and the clips', and on top of one another.
            for (const auto& [x, y] : {std::pair{57, 61}, std::pair{0, 0}, std::pair{119, 64}, std::pair{-3, 118},
                     std::pair{23 + k % 5, 17 + k % 3}, std::pair{83, 64}, std::pair{57, 62}, std::pair{200, 50},
                     std::pair{10 + 7 * (k % 13), 95 - 5 * (k % 11)}})
                points.push_back({type, x, y, fore});
            ++k;
        }
    for (int32_t size : {0, 3, 6, 13, 70}) { // 70: larger than any kept stamp
        for (const PainterCase& c : painters) {
            for (int pen : {1, 2}) {
                const std::string name = std::string(c.name) + ", size " + std::to_string(size) + ", pen "
                    + std::to_string(pen);
                QImage reference = background().convertToFormat(c.format);
                QImage drawn = reference.copy();
                Stamps stamps;
                QColor referenceFore, drawnFore;
                {
                    QPainter p(&reference);
                    c.state(p);
                    PainterGraphics g(p, reference.width(), reference.height());
                    g.setPenWidth(pen);
                    g.setPenHeight(pen);
                    for (const Point& point : points) {
                        g.setForeColor(point.fore);
                        stamps.drawSymbol(g, point.type, size, point.x, point.y, g.ForeColor());
                    }
                    referenceFore = g.ForeColor();
                }
                {
                    QPainter p(&drawn);
                    c.state(p);
                    PainterGraphics plain(p, drawn.width(), drawn.height());
                    class Watched : public PainterGraphics {
                        using PainterGraphics::PainterGraphics;
                    } watched(p, drawn.width(), drawn.height());
                    PainterGraphics& g = c.watched ? watched : plain;
                    g.setPenWidth(pen);
                    g.setPenHeight(pen);
                    Stamps::Series series(stamps, g, size);
                    EXPECT_EQ(series.stamps(), c.stamps && size <= 64) << name;
                    EXPECT_EQ(series.writesPixels(), c.writes && size <= 64) << name;
                    for (const Point& point : points) {
                        if (!series.stamps())
                            g.setForeColor(point.fore);
                        drawnFore = series.draw(point.type, point.x, point.y, point.fore, point.fore.rgba()).foreAfter;
                    }
                }
                EXPECT_EQ(drawn, reference) << name;
                EXPECT_EQ(drawnFore, referenceFore) << name;
            }
        }
    }
}

} // namespace
} // namespace veltrano
