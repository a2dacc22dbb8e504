// The recording page graphics that the printers' layout tests draw on.
#include "platform/RecordingGraphics.h"

#include <QImage>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(RecordingGraphics, MetricsFollowTheTextSizeExactly)
{
    // The metrics are plain arithmetic on the text size, with no real font involved: a line is
    // 1.25 times the size (12 gives 15) and each character half of it (4 x 6 = 24).
    RecordingGraphics g(600, 800, 72);
    g.setTextSize(12);
    EXPECT_EQ(g.TextHeight(), 15);
    EXPECT_EQ(g.TextAscent(), 12);
    EXPECT_EQ(g.StringWidth(QStringLiteral("Name")), 24);
    EXPECT_EQ(g.StringHeight(QStringLiteral("Name"), 0), 15);
    // "Density (g/cc)" is 84 wide: at 60 it takes two lines.
    EXPECT_EQ(g.StringHeight(QStringLiteral("Density (g/cc)"), 60), 30);
    // An empty text still takes the height of one line.
    EXPECT_EQ(g.StringHeight(QString(), 60), 15);
    // 12 points at 144 dpi are 24 pixels, so each figure doubles: a line is 30 high and two
    // characters are 24 wide.
    g.setTextSize(pointsToPixels(12, 144));
    EXPECT_DOUBLE_EQ(g.TextSize(), 24.0);
    EXPECT_EQ(g.TextHeight(), 30);
    EXPECT_EQ(g.StringWidth(QStringLiteral("ab")), 24);
}

TEST(RecordingGraphics, LogsEveryCallWithItsGeometryPageAndState)
{
    RecordingGraphics g(600, 800, 144);
    EXPECT_EQ(g.Width(), 600);
    EXPECT_EQ(g.Height(), 800);
    EXPECT_EQ(g.Resolution(), 144);
    g.setTextFont(QStringLiteral("DejaVu Serif"));
    g.setBold(true);
    g.setTextSize(28);
    g.DrawString(QStringLiteral("Model"), 250, 35);
    g.setBold(false);
    g.setForeColor(QColor(0, 0, 0));
    g.DrawLine(0, 47, 600, 47);
    g.setPenWidth(2);
    g.DrawRect(0, 0, 599, 799);
    EXPECT_TRUE(g.NextPage());
    // The negative height is logged as given, neither swapped nor clipped.
    g.FillRect(1, 2, 3, -4);
    g.DrawString(QStringLiteral("Suscept. (cgs)"), 5, 30, 90);

    // drawLog leaves out the calls that only set state, while log and calls keep them.
    EXPECT_EQ(g.drawLog(), (QStringList{
        "DrawString \"Model\" 250,35 wrap 0",
        "DrawLine 0,47 600,47",
        "DrawRect 0,0 599x799",
        "NextPage",
        "FillRect 1,2 3x-4",
        "DrawString \"Suscept. (cgs)\" 5,30 wrap 90",
    }));
    EXPECT_EQ(g.log().first(), QStringLiteral("TextFont DejaVu Serif"));
    EXPECT_TRUE(g.log().contains(QStringLiteral("TextSize 28")));
    EXPECT_TRUE(g.log().contains(QStringLiteral("ForeColor #000000")));
    EXPECT_EQ(g.pageCount(), 2);

    // Index 3 because the font, bold and size settings come first. Each call keeps the state of
    // its own moment, so the title stays bold although bold is turned off later.
    const GraphicsCall& title = g.calls()[3];
    EXPECT_EQ(title.op, QStringLiteral("DrawString"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 28);
    EXPECT_EQ(title.font, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(title.page, 1);
    // The pen width and text size set on page 1 still hold after NextPage. "Suscept." is 8
    // characters, too long for a line of 6, so it is split inside the word; "(cgs)" does not fit
    // after "t." and takes its own line.
    const GraphicsCall& last = g.calls().back();
    EXPECT_EQ(last.page, 2);
    EXPECT_FALSE(last.bold);
    EXPECT_EQ(last.penWidth, 2);
    // 14 characters of 14 pixels on a 90 wide column: 6 per line.
    EXPECT_EQ(last.lines, (QStringList{"Suscep", "t.", "(cgs)"}));
}

TEST(RecordingGraphics, LogsShapesPicturesAndThePen)
{
    RecordingGraphics g(100, 100);
    g.setPenWidth(0);
    EXPECT_EQ(g.PenWidth(), 1) << "a pen is at least one pixel";
    g.setPenHeight(3);
    g.FillOval(1, 2, 3, 4);
    // The flat list is read as x,y pairs, here three corners.
    g.DrawPolygon({0, 0, 10, 0, 5, 8});
    QPainterPath path;
    path.addRect(2, 2, 4, 4);
    // The path is logged by its bounding box, and its colour comes from the argument instead of
    // the fore colour.
    g.FillPath(path, Qt::red);
    g.DrawPicture(QImage(7, 5, QImage::Format_RGB32), 10, 20);
    g.ClearRect(0, 0, 9, 9);
    EXPECT_EQ(g.drawLog(), (QStringList{
        "FillOval 1,2 3x4",
        "DrawPolygon 0,0 10,0 5,8",
        "FillPath 2,2 4x4",
        "DrawPicture 7x5 at 10,20",
        "ClearRect 0,0 9x9",
    }));
    // The two pen settings take indexes 0 and 1, so 2 is the oval and 4 the path.
    EXPECT_EQ(g.calls()[2].penHeight, 3);
    EXPECT_EQ(g.calls()[4].color, QColor(Qt::red));
}

TEST(PageGraphics, PointsBecomePixelsOnce)
{
    // Pixels are points x dpi / 72, so at 72 dpi the number is unchanged.
    EXPECT_DOUBLE_EQ(pointsToPixels(12, 72), 12.0);
    EXPECT_DOUBLE_EQ(pointsToPixels(12, 144), 24.0);
    EXPECT_DOUBLE_EQ(pointsToPixels(14, 600), 14.0 * 600 / 72);
}

} // namespace
} // namespace veltrano
