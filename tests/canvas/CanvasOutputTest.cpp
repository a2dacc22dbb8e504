#include "CanvasTestSupport.h"

#include "platform/PainterGraphics.h"

#include <QPainter>

namespace veltrano {
namespace {

using namespace test;

const QColor kPlotFill(0xFF, 0xFF, 0xC0);

class CanvasOutput : public CanvasFixture {
protected:
    std::shared_ptr<PolygonThing> addSquare(double left, double bottom, double side, const char* label)
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        p->myColor = Color{200, 60, 60};
        p->label = label;
        for (auto [x, y] : {std::pair{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}})
            p->appendRawPoint(x, y);
        canvas->appendPolygon(p);
        return p;
    }

    static QImage page300()
    {
        QImage page(2550, 3300, QImage::Format_RGB32);
        page.setDotsPerMeterX(11811);
        page.setDotsPerMeterY(11811);
        page.fill(Qt::white);
        return page;
    }

    static bool allWhite(const QImage& image)
    {
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return false;
        return true;
    }
};

TEST_F(CanvasOutput, PictureIsTheCanvasWithRoomForTitleAndCaption)
{
    setLimits(0, 100, 0, 100);
    addSquare(20, 20, 40, "Body");
    const QImage before = render(*canvas);
    const PlotFrame frame = canvas->plot();
    const QImage picture = canvas->MakePicture();
    const int ascent = Margins(*canvas).ascent;
    EXPECT_EQ(picture.width(), 400);
    EXPECT_EQ(picture.height(), 200 + 3 * ascent);
    EXPECT_EQ(canvas->plot(), frame);
    // The plot, the polygon, and the title centred under the plot.
    EXPECT_EQ(picture.pixelColor(canvas->XS(90), canvas->YS(90)), kPlotFill);
    EXPECT_EQ(picture.pixelColor(canvas->XS(25), canvas->YS(25)), QColor(200, 60, 60));
    const int baseline = 2 * ascent + frame.y_bottom + 35;
    int dark = 0;
    for (int x = 150; x < 250; ++x)
        for (int y = baseline - ascent; y <= baseline && y < picture.height(); ++y)
            dark += picture.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 10);
    EXPECT_EQ(render(*canvas), before);
}

TEST_F(CanvasOutput, PrintedAt300DotsPerInch)
{
    setLimits(0, 100, 0, 100);
    addSquare(20, 20, 40, "Body");
    const PlotFrame screen = canvas->plot();
    const auto screenX = canvas->myPolygons(1)->x;
    QImage page = page300();
    QPainter painter(&page);
    PainterGraphics g(painter, page.width(), page.height());
    ASSERT_TRUE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, false));
    painter.end();
    // No axis labels: 15 dots free on either side of the plot.
    EXPECT_EQ(page.pixelColor(14, 700), QColor(Qt::white));
    EXPECT_NE(page.pixelColor(15, 700), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(40, 700), kPlotFill);
    EXPECT_NE(page.pixelColor(2534, 700), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(2536, 700), QColor(Qt::white));
    // The polygon's label at 9 points of the printer: 37.5 dots.
    EXPECT_DOUBLE_EQ(g.TextSize(), 37.5);
    EXPECT_EQ(canvas->plot(), screen);
    EXPECT_EQ(canvas->myPolygons(1)->x, screenX);
}

TEST_F(CanvasOutput, PrintRefusedLeavesTheCanvasAsItWas)
{
    struct Case {
        const char* name;
        int left, right, top, bottom;
    };
    const Case cases[] = {
        {"too short", 0, 2550, 0, 150},
        {"no width", 100, 100, 0, 1500},
        {"no height", 0, 2550, 700, 700},
        {"upside down", 0, 2550, 1500, 0},
    };
    setLimits(0, 100, 0, 100);
    addSquare(20, 20, 40, "Body");
    const PlotFrame screen = canvas->plot();
    const auto screenX = canvas->myPolygons(1)->x;
    for (const Case& c : cases) {
        QImage page = page300();
        QPainter painter(&page);
        PainterGraphics g(painter, page.width(), page.height());
        EXPECT_FALSE(canvas->PrintPicture(g, c.left, c.right, c.top, c.bottom, 300, false)) << c.name;
        painter.end();
        EXPECT_TRUE(allWhite(page)) << c.name;
        EXPECT_EQ(canvas->plot(), screen) << c.name;
        EXPECT_EQ(canvas->myPolygons(1)->x, screenX) << c.name;
    }
}

TEST_F(CanvasOutput, PrintOfACanvasNeverLaidOutIsRefused)
{
    const PlotFrame before = canvas->plot();
    QImage page = page300();
    QPainter painter(&page);
    PainterGraphics g(painter, page.width(), page.height());
    EXPECT_FALSE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, false));
    EXPECT_FALSE(canvas->PrintPicture(g, 0, 2550, 0, 1500, 300, true));
    painter.end();
    EXPECT_EQ(canvas->plot(), before);
    EXPECT_TRUE(allWhite(page));
}

TEST_F(CanvasOutput, KeepingTheAspectCentresThePlot)
{
    setLimits(0, 100, 0, 100);
    QImage page = page300();
    QPainter painter(&page);
    PainterGraphics g(painter, page.width(), page.height());
    ASSERT_TRUE(canvas->PrintPicture(g, 0, 2550, 0, 600, 300, true));
    painter.end();
    // A wide, low area: the height limits the scale, and the plot stands in
    // the middle of the width.
    int firstFill = -1, lastFill = -1;
    for (int x = 0; x < page.width(); ++x)
        if (page.pixelColor(x, 100) == kPlotFill) {
            if (firstFill < 0)
                firstFill = x;
            lastFill = x;
        }
    ASSERT_GT(firstFill, 15);
    EXPECT_NEAR(firstFill - 15, 2535 - lastFill, 3);
}

TEST_F(CanvasOutput, DataTextOfTheVisiblePoints)
{
    canvas->addPoint(0, 1.5, 0, 1, 0);
    canvas->addPoint(7, 7, 0, 0, 0);
    canvas->addPoint(100, 2, 0, 2, 0);
    EXPECT_EQ(canvas->MakeDataText(), "Model Crosssection\nLevel\t\n\t0\t1.5\n\t100\t2\n");
}

} // namespace
} // namespace veltrano
