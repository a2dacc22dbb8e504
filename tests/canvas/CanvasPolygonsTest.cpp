/*
 * Checks how the canvas keeps, lays out and draws its polygons: screen vertices and figures after
 * a change of bounds, partial redraws of the buffer, selection handles, deletion, and clipping to
 * the plot's frame. The fixture sets a scale of one unit per pixel, so expected pixels can be
 * worked out by hand. Tests hold the same polygon objects as the canvas and change them directly;
 * what they wrote shows only after a call such as Resize_Canvas, rebuildFromRaw or RefreshPolygon.
 * Partial redraws are judged in mBuffer, which a first render has to fill, and often against a
 * full drawing of the same state.
 */
#include "CanvasTestSupport.h"
#include "platform/PainterGraphics.h"

#include <QPainter>

namespace veltrano {
namespace {

using namespace test;

class CanvasPolygons : public CanvasFixture {
protected:
    void SetUp() override
    {
        // The base comes first, as the canvas used below is its work.
        CanvasFixture::SetUp();
        // One unit per pixel, y up from the bottom edge.
        setLimits(0, 390, 0, 165 - (Margins(*canvas).ascent + 5));
        // The pixel numbers in the tests rest on this scale. A fatal failure in SetUp keeps the
        // test's body from running, so a wrong scale is reported here and not as many odd pixels.
        ASSERT_DOUBLE_EQ(canvas->plot().scale_y, 1);
    }

    // The canvas keeps the very object returned here, so a test can change it afterwards through
    // the pointer. The mapping must be set first, as it turns the raw points into screen vertices.
    std::shared_ptr<PolygonThing> addPolygon(std::initializer_list<std::pair<double, double>> vertices, Color color)
    {
        auto p = std::make_shared<PolygonThing>();
        p->mySectionCanvas = canvas->mapping();
        p->myColor = color;
        for (auto [x, y] : vertices)
            p->appendRawPoint(x, y);
        EXPECT_TRUE(canvas->appendPolygon(p));
        return p;
    }

    // Reads the canvas's kept buffer without painting, so it shows just what the last paint or
    // partial redraw left there.
    QColor buffer(int x, int y) const { return canvas->mBuffer.pixelColor(x, y); }
};

TEST_F(CanvasPolygons, MappingScreenVerticesFollowTheLayout)
{
    auto p = addPolygon({{10, 10}, {50, 10}, {30, 40}}, Color{});
    EXPECT_EQ(p->x(1), canvas->XS(10));
    EXPECT_EQ(p->y(3), canvas->YS(40));
    canvas->plot().x_Max = 195; // two pixels a unit
    canvas->Resize_Canvas();
    // 390 pixels over 195 units make 2 pixels a unit, so the second vertex at 50 lands on 100.
    EXPECT_EQ(p->x(2), 100);
}

TEST_F(CanvasPolygons, FlatVerticalRangeLeavesPolygonsAlone)
{
    auto p = addPolygon({{10, 10}, {50, 10}, {30, 40}}, Color{});
    const auto before = p->y;
    // A range of zero has no scale to compute, as it would divide by zero. set_Scales still
    // reports success, keeps the scale of 1 and does not touch the screen vertices.
    canvas->plot().y_Max = canvas->plot().y_Min;
    EXPECT_TRUE(canvas->set_Scales());
    EXPECT_DOUBLE_EQ(canvas->plot().scale_y, 1);
    EXPECT_EQ(p->y, before);
}

TEST_F(CanvasPolygons, TheMappingOutlivesTheCanvas)
{
    auto p = addPolygon({{10, 10}, {50, 10}, {30, 40}}, Color{});
    const auto x = p->x;
    // Destroys the canvas while the polygon still holds the mapping. Both directions must go on
    // working: raw to screen in rebuildFromRaw, and screen to raw in changePoint, where pixel 20
    // is unit 20 at this scale.
    canvas.reset();
    p->rebuildFromRaw();
    EXPECT_EQ(p->x, x);
    p->changePoint(1, 20, 100);
    EXPECT_DOUBLE_EQ(p->x_raw(1), 20);
}

TEST_F(CanvasPolygons, RefitWithUnchangedBoundsRemakesOnlyWhatChangedAndDrawsAsAFullRebuild)
{
    auto still = addPolygon({{10, 10}, {50, 10}, {30, 40}}, Color{200, 0, 0});
    auto moved = addPolygon({{100, 20}, {160, 20}, {160, 80}, {100, 80}}, Color{0, 200, 0});
    auto recoloured = addPolygon({{200, 30}, {260, 30}, {230, 90}}, Color{0, 0, 200});
    render(*canvas);
    // Figures are compared by identity: the same pointer after the refit means that the polygon
    // was not remade.
    const auto stillFigure = still->myFigure;
    const auto movedFigure = moved->myFigure;
    const auto recolouredFigure = recoloured->myFigure;
    // Only the raw coordinates are written, so the screen vertices and the figure are out of date
    // until Resize_Canvas notices the difference. The bounds stay the same, which leaves the
    // polygon's own data as the only reason to remake it.
    moved->x_raw(2) = 170; // a vertex nudged, as the editor leaves it
    moved->y_raw(3) = 85;
    recoloured->myColor = Color{250, 250, 0};
    canvas->Resize_Canvas();
    EXPECT_EQ(still->myFigure, stillFigure);
    EXPECT_NE(moved->myFigure, movedFigure);
    EXPECT_NE(recoloured->myFigure, recolouredFigure);
    EXPECT_EQ(moved->x(2), canvas->XS(170));
    EXPECT_EQ(moved->y(3), canvas->YS(85));
    const QImage refitted = render(*canvas);

    // Forces all three to be remade, the unchanged one too. An equal image proves that skipping it
    // lost nothing.
    for (const auto& p : {still, moved, recoloured})
        p->rebuildFromRaw();
    EXPECT_EQ(render(*canvas), refitted);

    // New bounds move every polygon on the screen: all are remade.
    const auto figureBefore = still->myFigure;
    const auto xBefore = still->x;
    canvas->plot().x_Max = 195;
    canvas->Resize_Canvas();
    EXPECT_NE(still->myFigure, figureBefore);
    EXPECT_NE(still->x, xBefore);
    const QImage zoomed = render(*canvas);
    for (const auto& p : {still, moved, recoloured})
        p->rebuildFromRaw();
    EXPECT_EQ(render(*canvas), zoomed);
}

// Enough polygons to be remade on every core, with the zoom that remakes them all: each comes
// out as remade by itself (screen vertices, figure, label spot); and with one of them listed
// twice, so that the list is remade one polygon after another, the same.
TEST_F(CanvasPolygons, ManyPolygonsRemadeTogetherAreEachAsRemadeAlone)
{
    for (const bool listedTwice : {false, true}) {
        SCOPED_TRACE(listedTwice ? "one listed twice" : "each listed once");
        canvas->clearPolygons();
        setLimits(0, 390, 0, 165 - (Margins(*canvas).ascent + 5));
        const int count = SectionCanvas::kPolygonsOnPool + 500;
        for (int b = 0; b < count; ++b) {
            // Spreads the triangles so that neighbours in the list differ in place and shape. For
            // b = 4 the first vertex is at x 0.52 and y 10 + 148 % 120 = 38, and the third is 6.3
            // + 4 = 10.3 above it.
            const double x = 0.13 * b;
            const double y = 10 + (b * 37) % 120;
            auto p = addPolygon({{x, y}, {x + 9.7, y + 0.4}, {x + 4.1, y + 6.3 + b % 5}}, Color{b % 256, 90, 40});
            p->label = std::to_string(b);
        }
        if (listedTwice) {
            // Puts the same object at a second index. Two threads remaking it at once would write
            // the same vertices and figure, which is why such a list has to be worked through in
            // order.
            ASSERT_TRUE(canvas->appendPolygon(canvas->myPolygons[7]));
        }
        canvas->plot().x_Max = 195; // two pixels a unit: every polygon moves on the screen
        canvas->Resize_Canvas();
        for (int32_t i = 1; i <= canvas->myPolygons.ubound(); ++i) {
            const PolygonThing& remade = *canvas->myPolygons[i];
            // Built from the raw vertices, the colour and the mapping alone, so nothing computed
            // by the shared run can leak into the expected values. It gets no label text, so the
            // label's spot must not depend on the text.
            PolygonThing alone;
            alone.mySectionCanvas = canvas->mapping();
            alone.myColor = remade.myColor;
            alone.x_raw = remade.x_raw;
            alone.y_raw = remade.y_raw;
            alone.rebuildFromRaw();
            ASSERT_EQ(remade.x, alone.x) << i;
            ASSERT_EQ(remade.y, alone.y) << i;
            ASSERT_EQ(remade.labelX, alone.labelX) << i;
            ASSERT_EQ(remade.labelY, alone.labelY) << i;
            ASSERT_TRUE(remade.myFigure && alone.myFigure) << i;
            const auto& got = remade.myFigure->segments;
            const auto& want = alone.myFigure->segments;
            // The sizes must agree before the loop, which reads both lists with the one index.
            ASSERT_EQ(got.size(), want.size()) << i;
            for (std::size_t k = 0; k < got.size(); ++k)
                ASSERT_TRUE(got[k].x1 == want[k].x1 && got[k].y1 == want[k].y1 && got[k].x2 == want[k].x2
                    && got[k].y2 == want[k].y2)
                    << i;
        }
    }
}

// The bodies' labels, black on a light body and white on a dark one, one reaching past the
// plot's frame: on screen they show as a plain drawing of the same shows them, after a full
// paint and after a body moved.
TEST_F(CanvasPolygons, BodyLabelsOnScreenShowAsPlainText)
{
    auto light = addPolygon({{10, 10}, {90, 10}, {50, 70}}, Color{250, 250, 160});
    auto dark = addPolygon({{120, 20}, {200, 20}, {200, 90}, {120, 90}}, Color{20, 20, 120});
    // Reaches from 330 to 420 while the plot ends at 390, so its label is drawn near the frame's
    // edge.
    auto edge = addPolygon({{330, 40}, {420, 40}, {420, 100}, {330, 100}}, Color{200, 60, 60});
    light->label = "Body 1";
    dark->label = "Dyke 2 (\u00B5)";
    edge->label = "Sill at the edge";
    for (const auto& p : {light, dark, edge})
        p->rebuildFromRaw();
    // Draws the whole canvas afresh into an image of the buffer's size and format, which QImage
    // needs to compare the two as equal. The new image is not filled first, so Redraw has to cover
    // it completely.
    const auto plain = [this] {
        QImage image(canvas->mBuffer.size(), canvas->mBuffer.format());
        QPainter p(&image);
        PainterGraphics g(p, image.width(), image.height());
        canvas->Redraw(g, 0, 0, image.width(), image.height());
        return image;
    };
    render(*canvas);
    ASSERT_FALSE(canvas->mBuffer.isNull());
    EXPECT_EQ(canvas->mBuffer, plain());
    // Takes screen pixels, not units. RefreshPolygon then repairs only part of the buffer, and the
    // result must match a full drawing, with nothing left of the old edge or label.
    dark->changePoint(3, 215, 95);
    canvas->RefreshPolygon(dark);
    EXPECT_EQ(canvas->mBuffer, plain());
    render(*canvas);
    EXPECT_EQ(canvas->mBuffer, plain());
}

TEST_F(CanvasPolygons, RefreshPolygonRedrawsItsBoxOnly)
{
    // Screen vertices x 10..30, y 20..40; a second polygon reaching past that box.
    const int bottom = canvas->plot().y_bottom;
    auto small = addPolygon({{10, double(bottom - 20)}, {30, double(bottom - 20)}, {30, double(bottom - 40)}, {10, double(bottom - 40)}},
        Color{200, 0, 0});
    auto big = addPolygon({{60, 10}, {200, 10}, {200, 100}, {60, 100}}, Color{0, 200, 0});
    // The vertices' box grown by 3 pixels on each side: 10 - 3 = 7, 20 - 3 = 17, and 20 + 2 * 3 =
    // 26 for both width and height.
    ASSERT_EQ(*polygonRefreshRect(*small), (PixelRect{7, 17, 26, 26}));
    render(*canvas);
    // Both change colour but only the small one is refreshed. Column 100 lies beyond the refreshed
    // box, which ends at 33, so the big one must still show its old green there.
    small->myColor = Color{0, 0, 200};
    big->myColor = Color{0, 0, 200};
    canvas->RefreshPolygon(small);
    EXPECT_EQ(buffer(20, 30), QColor(0, 0, 200));
    EXPECT_EQ(buffer(100, canvas->YS(50)), QColor(0, 200, 0));
}

TEST_F(CanvasPolygons, RefreshOfAPolygonWithoutVerticesDrawsNothing)
{
    render(*canvas);
    const QImage before = canvas->mBuffer;
    // A polygon without vertices has no box to redraw, and a null pointer is accepted as well. The
    // comparison of the whole buffer would show a single changed pixel.
    canvas->RefreshPolygon(std::make_shared<PolygonThing>());
    canvas->RefreshPolygon(nullptr);
    canvas->clearSelection(); // nothing selected
    EXPECT_EQ(canvas->mBuffer, before);
}

TEST_F(CanvasPolygons, DeleteRedrawsTheFormerAreaAndRefusesABadIndex)
{
    auto p = addPolygon({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, Color{200, 0, 0});
    render(*canvas);
    EXPECT_EQ(buffer(canvas->XS(30), canvas->YS(30)), QColor(200, 0, 0));
    // Indices start at 1, so with one polygon both 0 and 2 are out of range. Each refusal gives
    // its own message and leaves the list as it was.
    EXPECT_FALSE(canvas->deletePolygon(0));
    EXPECT_FALSE(canvas->deletePolygon(2));
    EXPECT_EQ(dialogs.messages(),
        (QStringList{"Problem deleting polygon from canvas", "Problem deleting polygon from canvas"}));
    EXPECT_EQ(canvas->myPolygons.ubound(), 1);
    EXPECT_TRUE(canvas->deletePolygon(1));
    EXPECT_EQ(canvas->myPolygons.ubound(), 0);
    // Read without another render: the deletion itself must have repainted the area with the
    // plot's fill.
    EXPECT_EQ(buffer(canvas->XS(30), canvas->YS(30)), QColor(0xFF, 0xFF, 0xC0));
}

TEST_F(CanvasPolygons, AppendRefusesNoPolygon)
{
    EXPECT_FALSE(canvas->appendPolygon(nullptr));
    EXPECT_EQ(dialogs.messages(), QStringList{"Problem adding a polygon to canvas"});
}

TEST_F(CanvasPolygons, SelectionDrawsHandlesAndClearSelectionTakesThemAway)
{
    auto p = addPolygon({{10, 10}, {50, 10}, {50, 50}, {10, 50}}, Color{200, 0, 0});
    render(*canvas);
    // The polygon, its number and its handles describe one selection and are set together here, as
    // no mouse event does it. The ID and mMovingHandle then mark vertex 3 as the selected one.
    canvas->EditPolygon = p;
    canvas->EditPolygonNumber = 1;
    canvas->rebuildHandles();
    canvas->MovingHandleID = 3;
    canvas->mMovingHandle = canvas->EditHandles(3);
    canvas->RefreshPolygon(p);
    const int x1 = p->x(1), y1 = p->y(1);
    // A handle is 5 pixels wide and centred on its vertex, so it reaches 2 pixels to each side.
    // This corner of it lies outside the body, where black can only come from the handle.
    EXPECT_EQ(buffer(x1 + 2, y1 + 2), QColor(Qt::black));
    EXPECT_EQ(buffer(p->x(3), p->y(3)), QColor(Qt::white)); // the selected vertex: open
    EXPECT_EQ(buffer(p->x(3) + 2, p->y(3)), QColor(Qt::black));
    canvas->clearSelection();
    EXPECT_FALSE(canvas->EditPolygon);
    EXPECT_NE(buffer(x1 + 2, y1 + 2), QColor(Qt::black));
    // Vertex 3 is the body's upper right corner, so this pixel is off the body and must be back to
    // the plot's fill.
    EXPECT_EQ(buffer(p->x(3) + 2, p->y(3) - 2), QColor(0xFF, 0xFF, 0xC0));
}

TEST_F(CanvasPolygons, HandlesFollowAZoom)
{
    auto p = addPolygon({{10, 10}, {50, 10}, {70, 30}, {50, 50}, {30, 60}, {10, 50}, {5, 30}}, Color{200, 0, 0});
    canvas->EditPolygon = p;
    canvas->EditPolygonNumber = 1;
    canvas->rebuildHandles();
    // Dragging with Alt from 0 to 100 zooms in on that stretch. The polygon's screen vertices
    // move, and handles still at the old places would no longer sit on them.
    press(*canvas, 0, 50, Qt::AltModifier);
    drag(*canvas, 100, 50, Qt::AltModifier);
    release(*canvas, 100, 50, Qt::AltModifier);
    ASSERT_FALSE(canvas->unzoomed);
    ASSERT_EQ(canvas->EditHandles.ubound(), 7);
    for (int32_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(canvas->EditHandles(i)->x, p->x(i));
        EXPECT_EQ(canvas->EditHandles(i)->y, p->y(i));
        EXPECT_EQ(canvas->EditHandles(i)->width, 5);
    }
    EXPECT_EQ(p->x(2), canvas->XS(50));
    // The zoom changes the limits, not where the plot starts on the canvas.
    EXPECT_EQ(canvas->plot().x_bottom, canvas->scLeft);
}

TEST_F(CanvasPolygons, DeletingBelowTheSelectionKeepsReportingTheSamePolygon)
{
    auto a = addPolygon({{10, 10}, {20, 10}, {20, 20}}, Color{});
    auto b = addPolygon({{30, 10}, {40, 10}, {40, 20}}, Color{});
    canvas->EditPolygon = b;
    canvas->EditPolygonNumber = 2;
    ASSERT_TRUE(canvas->deletePolygon(1));
    // The polygons above a deleted one move down by one, so the selection's number has to go from
    // 2 to 1 to keep naming b.
    EXPECT_EQ(canvas->EditPolygonNumber, 1);
    EXPECT_EQ(canvas->myPolygons(canvas->EditPolygonNumber), b);
}

} // namespace
} // namespace veltrano

namespace veltrano {
namespace {

// Pixels of colour c outside the rectangle r.
int outside(const QImage& image, const QRect& r, const QColor& c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!r.contains(x, y) && image.pixelColor(x, y) == c)
                ++n;
    return n;
}

// The smallest rectangle holding every pixel of colour c.
QRect extent(const QImage& image, const QColor& c)
{
    // Starts as a null rectangle, which united ignores, so the first match sets it. It stays null
    // when no pixel has the colour.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == c)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

// With the section's bottom above a body, the body reached over the x labels and the margin.
TEST_F(CanvasPolygons, BodiesStayInsideThePlotFrameOnScreenInPicturesAndInPrint)
{
    const QColor green(0, 200, 0);
    // Spans -60 to 40 while the plot's lower limit is 0, so 60 units of it hang below the frame
    // where the x labels stand.
    addPolygon({{100, -60}, {200, -60}, {200, 40}, {100, 40}}, Color{0, 200, 0});
    addPolygon({{350, 20}, {450, 20}, {450, 60}, {350, 60}}, Color{0, 200, 0}); // beyond the right edge
    canvas->Resize_Canvas();
    const PlotFrame& f = canvas->plot();
    const QRect frame(f.x_bottom, f.y_top, f.x_top - f.x_bottom, f.y_bottom - f.y_top);
    const QImage screen = render(*canvas);
    // Without this, a body that was not drawn at all would pass the checks for no green outside
    // the frame.
    ASSERT_GT(extent(screen, green).height(), 20) << "the body shows";
    EXPECT_EQ(outside(screen, frame, green), 0) << "screen";
    // The picture has its extra room below the canvas, so the frame's screen coordinates hold in
    // it too.
    EXPECT_EQ(outside(canvas->MakePicture(), frame, green), 0) << "picture";

    QImage page(1200, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        PainterGraphics g(page);
        ASSERT_TRUE(canvas->PrintPicture(g, 0, 1200, 0, 900, 150, false));
    }
    // The print leaves plot() describing the screen, so the page's frame is found from the extent
    // of its fill.
    const QRect pageFrame = extent(page, canvas->ColorFill).adjusted(-2, -2, 2, 2); // the frame's 2 px pen
    ASSERT_FALSE(pageFrame.isEmpty());
    EXPECT_GT(extent(page, green).width(), 50) << "the body is printed";
    EXPECT_EQ(outside(page, pageFrame, green), 0) << "print";
}

} // namespace
} // namespace veltrano
