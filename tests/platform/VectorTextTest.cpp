/*
 * Checks how a text shape places itself around its anchor, level and turned. The first two tests
 * read the calls that a recording surface kept; the last paints into a picture and measures the
 * dark pixels, which covers the real painter as well.
 */
#include "platform/PainterGraphics.h"
#include "platform/RecordingGraphics.h"
#include "platform/VectorShapes.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

using namespace veltrano;

namespace {

VectorText text(const QString& s, double rotation)
{
    VectorText shape;
    shape.Text = s;
    shape.TextFont = QStringLiteral("Mono");
    shape.TextSize = 10;
    shape.Rotation = rotation;
    return shape;
}

TEST(VectorText, CentredOnItsBaselineInBlackAndTheStateKept)
{
    RecordingGraphics g(200, 100);
    // Red and 12 differ from the black and 10 the shape draws with, so failing to restore either
    // one shows at the end.
    g.setForeColor(Qt::red);
    g.setTextSize(12);
    drawObject(g, text("abcd", 0), 100, 50);
    const auto& calls = g.calls();
    const auto drawn = std::find_if(calls.begin(), calls.end(), [](const GraphicsCall& c) { return c.op == "DrawString"; });
    ASSERT_NE(drawn, calls.end());
    EXPECT_EQ(drawn->x, 100 - 4 * 5 / 2); // 4 characters 5 wide at size 10
    EXPECT_EQ(drawn->y, 50);
    EXPECT_EQ(drawn->color, QColor(Qt::black));
    EXPECT_DOUBLE_EQ(drawn->size, 10);
    EXPECT_EQ(g.ForeColor(), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(g.TextSize(), 12);
}

TEST(VectorText, TurnedUpwardReadsAlongTheVerticalThroughItsAnchor)
{
    RecordingGraphics g(200, 200);
    // The angle is in radians, three quarters of a turn (3π/2).
    drawObject(g, text("Depth (m)", 4.712388981), 100, 100);
    ASSERT_EQ(g.drawLog().size(), 1);
    const auto& calls = g.calls();
    // Turned text arrives as a filled path and not as a DrawString, and the call carries the
    // bounds of that path.
    const auto found = std::find_if(calls.begin(), calls.end(), [](const GraphicsCall& c) { return c.op == "FillPath"; });
    ASSERT_NE(found, calls.end());
    const GraphicsCall& path = *found;
    EXPECT_EQ(path.color, QColor(Qt::black));
    EXPECT_GT(path.height, path.width);
    EXPECT_LE(path.y, 100);
    EXPECT_GE(path.y + path.height, 100);
    EXPECT_LE(path.x, 100); // the glyphs stand left of the anchor: the text reads upward
}

TEST(VectorText, OnAPictureTurnedTextStaysNearItsAnchor)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is read.
        QPainter painter(&image);
        PainterGraphics g(painter, 200, 200);
        drawObject(g, text("Depth (m)", 4.712388981), 100, 100);
    }
    // The bounds start inside out: if no pixel is dark, maxX stays at -1 and the assertion after
    // the loops fails.
    int minX = 200, maxX = -1, minY = 200, maxY = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixelColor(x, y).lightness() < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxX, 0);
    EXPECT_GT(maxY - minY, maxX - minX); // upright
    EXPECT_LE(maxX, 101);
    EXPECT_LT(minY, 100);
    EXPECT_GT(maxY, 100);
}

} // namespace
