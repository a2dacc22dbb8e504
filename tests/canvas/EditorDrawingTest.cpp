// Drawing a new polygon point by point: vertices, the rubber line, closing, dropping, double-clicks.
#include "EditorTestSupport.h"

namespace veltrano {
namespace {

using namespace test;

// Clicks, moves and double-clicks a polygon into being on an EditorFixture canvas, then checks its
// vertices, the pixels in the canvas's buffer, the rectangles redrawn and the events the owner
// gets.
class EditorDrawing : public EditorFixture {
protected:
    // Starts drawing and clicks the given vertices.
    std::shared_ptr<PolygonThing> drawn(const std::vector<std::pair<int, int>>& clicks)
    {
        // The polygon returned is still being drawn: it is the canvas's AddingPoly and is not in
        // myPolygons until a later click closes it.
        auto p = startDrawing();
        for (auto [x, y] : clicks)
            click(x, y);
        return p;
    }
    void zoomIn()
    {
        // Puts the canvas's clock on, so that this release does not count as coming soon after an
        // earlier one.
        canvas->now += 1000;
        press(*canvas, 50, 40, Qt::AltModifier);
        drag(*canvas, 250, 160, Qt::AltModifier);
        release(*canvas, 250, 160, Qt::AltModifier);
        ASSERT_FALSE(canvas->unzoomed);
    }
    // Reads the buffer directly, without a paint that could redraw it and hide what a partial
    // update left behind.
    QColor buffer(int x, int y) const { return canvas->mBuffer.pixelColor(x, y); }
};

TEST_F(EditorDrawing, EachReleaseAddsAVertexWhereverTheFirstOneIs)
{
    auto p = drawn({{5, 190}, {150, 100}});
    ASSERT_EQ(p->x.ubound(), 2);
    EXPECT_EQ(p->x(1), 5);
    EXPECT_EQ(p->y(1), 190);
    EXPECT_DOUBLE_EQ(p->x_raw(2), canvas->XData(150));
    EXPECT_DOUBLE_EQ(p->y_raw(2), canvas->YData(100));
    EXPECT_EQ(canvas->mLastX, 150);
    EXPECT_TRUE(canvas->myPolygons.empty());
}

TEST_F(EditorDrawing, AReleaseWithinOnePixelOfVertexOneCloses)
{
    struct Case {
        int x, y;
        bool closes;
    };
    // One pixel off on both axes still closes, while two off on a single axis does not. Closing
    // adds no vertex, so three remain; a miss adds a fourth.
    for (const Case c : {Case{101, 99, true}, Case{99, 101, true}, Case{102, 100, false}, Case{100, 98, false}}) {
        // A polygon closed in an earlier round would otherwise still be listed and spoil the
        // count.
        canvas->clearPolygons();
        auto p = drawn({{100, 100}, {150, 100}, {120, 140}});
        added = 0;
        click(c.x, c.y);
        EXPECT_EQ(added, c.closes ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(canvas->AddingPoly == nullptr, c.closes);
        EXPECT_EQ(p->x.ubound(), c.closes ? 3 : 4);
        EXPECT_EQ(canvas->myPolygons.ubound(), c.closes ? 1 : 0);
    }
}

TEST_F(EditorDrawing, TheRubberLineRedrawsTheBoxAroundTheOldAndTheNewSegment)
{
    drawn({{100, 100}});
    move(120, 90);
    // Halfway between vertex one at (100, 100) and the pointer at (120, 90), so it lies on the
    // first rubber line.
    ASSERT_EQ(buffer(110, 95), QColor(Qt::black));
    canvas->redraws.clear();
    canvas->changedMousePosition = false;
    move(130, 110);
    EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{{99, 89, 32, 22}}));
    EXPECT_EQ(buffer(115, 105), QColor(Qt::black)); // the new segment
    EXPECT_NE(buffer(110, 95), QColor(Qt::black));  // the old one is gone
    EXPECT_EQ(canvas->mLastX, 130);
    EXPECT_EQ(canvas->mLastY, 110);
    EXPECT_TRUE(canvas->changedMousePosition);
}

// The screen gets the rectangle from the buffer: a paint of just that
// rectangle shows the rubber line and draws nothing afresh.
TEST_F(EditorDrawing, APaintOfTheDirtyRectangleShowsTheBufferAsItIs)
{
    drawn({{100, 100}});
    move(130, 110);
    canvas->redraws.clear();
    QImage screen(canvas->size(), QImage::Format_RGB32);
    screen.fill(Qt::red);
    // The target offset equals the region's corner, so pixels keep their canvas positions in the
    // image. The red fill then shows which of them the paint left alone.
    canvas->render(&screen, QPoint(99, 89), QRegion(99, 89, 32, 22));
    EXPECT_EQ(screen.pixelColor(115, 105), QColor(Qt::black));
    EXPECT_EQ(canvas->mBuffer.pixelColor(115, 105), QColor(Qt::black)); // no full paint wiped it
    EXPECT_EQ(screen.pixelColor(10, 10), QColor(Qt::red));               // nothing outside it painted
}

TEST_F(EditorDrawing, AMoveBeforeTheFirstVertexOrWhileNotDrawingOnlyFlagsThePointer)
{
    // The first round has no polygon being drawn; the second has one without a vertex, so there is
    // no point to run a rubber line from.
    for (bool drawing : {false, true}) {
        if (drawing)
            startDrawing();
        canvas->changedMousePosition = false;
        move(50, 60);
        EXPECT_TRUE(canvas->changedMousePosition);
        EXPECT_TRUE(canvas->redraws.empty());
    }
}

TEST_F(EditorDrawing, AClosedPolygonIsListedDuringTheEventAndDrawnFilledOnceTheOwnerFillsIt)
{
    auto p = drawn({{100, 100}, {200, 100}, {150, 160}});
    move(170, 150);
    ASSERT_NE(p->myFigure, nullptr);
    EXPECT_EQ(p->myFigure->Fill, 0); // an outline while it is drawn
    bool checked = false;
    // The handler runs inside the click below. At that moment the polygon is both AddingPoly and
    // the last one listed; once the click returns, AddingPoly is null.
    QObject::connect(canvas.get(), &SectionCanvas::doneAddingPolygon, [&] {
        checked = true;
        EXPECT_EQ(canvas->AddingPoly, p);
        EXPECT_EQ(canvas->myPolygons(canvas->myPolygons.ubound()), p);
        p->myColor = Color{0, 0, 220};
        p->myFigure->Fill = 100;
    });
    click(100, 101);
    ASSERT_TRUE(checked);
    EXPECT_EQ(canvas->AddingPoly, nullptr);
    ASSERT_NE(p->myFigure, nullptr);
    EXPECT_EQ(p->myFigure->Fill, 100); // kept through the rebuild after the event
    // The vertices span 100 to 200 and 100 to 160. Three pixels more on each side give 97, 97 and
    // a size of 106 by 66.
    EXPECT_EQ(canvas->redraws.back(), (PixelRect{97, 97, 106, 66}));
    EXPECT_EQ(render(*canvas).pixelColor(150, 120), QColor(0, 0, 220));
}

TEST_F(EditorDrawing, WithoutTheOwnersFillTheClosedPolygonStaysAnOutline)
{
    auto p = drawn({{100, 100}, {200, 100}, {150, 160}});
    p->myColor = Color{0, 0, 220};
    move(170, 150);
    click(101, 100);
    ASSERT_EQ(added, 1);
    // The colour alone paints nothing inside: with Fill at 0 the interior pixel checked below does
    // not take it.
    EXPECT_EQ(p->myFigure->Fill, 0);
    const QImage shown = render(*canvas);
    EXPECT_NE(shown.pixelColor(150, 120), QColor(0, 0, 220));
    EXPECT_EQ(shown.pixelColor(150, 100), QColor(Qt::black)); // its border
}

TEST_F(EditorDrawing, AnOwnerThatClearsTheDrawingDuringTheEventGetsNoPolygon)
{
    drawn({{100, 100}, {200, 100}, {150, 160}});
    // The polygon is already listed when the event goes out, so it has to be taken off the list
    // again when the owner has cleared AddingPoly.
    QObject::connect(canvas.get(), &SectionCanvas::doneAddingPolygon, [&] { canvas->AddingPoly.reset(); });
    click(100, 100);
    EXPECT_TRUE(canvas->myPolygons.empty());
    EXPECT_EQ(canvas->AddingPoly, nullptr);
}

// An owner that is gone is told nothing: its connections ended with it.
TEST_F(EditorDrawing, AnOwnerThatIsGoneIsNotTold)
{
    int heard = 0;
    {
        // Passing the owner as context object ties both connections to its life, and Qt removes
        // them when the block ends. The fixture's own count still rises, so the event itself was
        // sent.
        QObject owner;
        QObject::connect(canvas.get(), &SectionCanvas::doneAddingPolygon, &owner, [&heard] { ++heard; });
        QObject::connect(canvas.get(), &SectionCanvas::doneMovingPoint, &owner, [&heard](int32_t) { ++heard; });
    }
    drawn({{100, 100}, {200, 100}, {150, 160}});
    click(100, 100);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(heard, 0);
}

TEST_F(EditorDrawing, ALineOfTwoVerticesIsDroppedErasedAndTheOwnerTold)
{
    drawn({{100, 100}});
    move(150, 100); // the rubber line becomes the outline's first edge
    click(150, 100);
    move(160, 130);
    ASSERT_EQ(buffer(125, 100), QColor(Qt::black));
    // Halfway along the rubber line from the second vertex at (150, 100) to the pointer at (160,
    // 130).
    ASSERT_EQ(buffer(155, 115), QColor(Qt::black));
    move(101, 101);
    // Within a pixel of vertex one this ends the drawing, but two vertices enclose no area, so the
    // polygon is dropped instead of listed.
    click(101, 101);
    EXPECT_EQ(dialogs.messages(), QStringList{"Ended Polygon as a line; not saved"});
    EXPECT_EQ(canvas->AddingPoly, nullptr);
    EXPECT_TRUE(canvas->myPolygons.empty());
    EXPECT_EQ(added, 0);
    EXPECT_EQ(dropped, 1);
    EXPECT_NE(buffer(125, 100), QColor(Qt::black)); // the outline
    EXPECT_NE(buffer(125, 101), QColor(Qt::black)); // the rubber line back to it
    EXPECT_NE(render(*canvas).pixelColor(125, 100), QColor(Qt::black));
}

TEST_F(EditorDrawing, ADoubleClickAtANewPlaceAddsItsVertexThenCloses)
{
    // Starting zoomed in makes the last check tell: a double-click that ends in a closed polygon
    // must not also unzoom.
    zoomIn();
    auto p = drawn({{100, 100}, {200, 100}});
    click(150, 160);
    // The first click has added the third vertex, so the repeat finds enough to close and adds no
    // fourth.
    clickAgain(150, 160);
    EXPECT_EQ(p->x.ubound(), 3);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(canvas->unzoomed); // closing keeps the zoom
}

TEST_F(EditorDrawing, ADoubleClickWithTwoVerticesShowsTheLineMessageAndUnzooms)
{
    zoomIn();
    drawn({{100, 100}});
    click(150, 160);
    // Two pixels off on each axis still counts as the same place. The first click made only the
    // second vertex, so the drawing ends as a line.
    clickAgain(152, 158);
    EXPECT_EQ(dialogs.messages(), QStringList{"Ended Polygon as a line; not saved"});
    EXPECT_EQ(canvas->AddingPoly, nullptr);
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(canvas->unzoomed);
}

TEST_F(EditorDrawing, ADoubleClickOnVertexOneClosesWithItsFirstClickAndUnzoomsWithItsSecond)
{
    zoomIn();
    drawn({{100, 100}, {200, 100}, {150, 160}});
    click(100, 100);
    EXPECT_EQ(added, 1);
    // Nothing is being drawn any more, so the second click acts as a plain double-click and
    // unzooms without another event.
    clickAgain(100, 100);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(canvas->unzoomed);
}

TEST_F(EditorDrawing, ADoubleClickBeforeTheFirstVertexKeepsDrawingAndRaisesNothing)
{
    click(300, 150);
    // The first click belongs to no drawing, so the repeat asks to close a polygon that has no
    // vertices.
    auto p = startDrawing(); // between the two clicks
    clickAgain(300, 150);
    EXPECT_EQ(dialogs.messages(), QStringList{"Closed polygon which isn't yet started!"});
    EXPECT_EQ(canvas->AddingPoly, p);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(canvas->EndAddingPolygon());
    EXPECT_EQ(dialogs.messages(), QStringList({"Closed polygon which isn't yet started!",
                                      "Closed polygon which isn't yet started!"}))
        << "ended by hand, the polygon is still not started";
    click(100, 100); // drawing goes on
    EXPECT_EQ(p->x.ubound(), 1);
}

TEST_F(EditorDrawing, AShortClickWithTheZoomKeyStillAddsAVertex)
{
    int ownerPresses = 0;
    // The comma expression counts the press and then returns false, with which the click still
    // adds its vertex.
    canvas->MouseDown = [&](int32_t, int32_t) { return ++ownerPresses, false; };
    auto p = drawn({{100, 100}});
    click(150, 120, Qt::AltModifier);
    EXPECT_EQ(p->x.ubound(), 2);
    EXPECT_EQ(ownerPresses, 1); // the zoom-key press itself never reaches the owner
    EXPECT_TRUE(canvas->unzoomed);
}

TEST_F(EditorDrawing, AStrayReleaseSoonAfterAndFarFromThePreviousAddsNothing)
{
    auto p = drawn({{100, 100}});
    // Too far off for a double-click and too soon for a new click, so the release is ignored.
    // Compare the repeat two pixels away that ends a drawing.
    clickAgain(150, 150);
    EXPECT_EQ(p->x.ubound(), 1);
}

TEST_F(EditorDrawing, ADoubleClickWhileNothingIsDrawnUnzooms)
{
    zoomIn();
    click(300, 150);
    clickAgain(300, 150);
    EXPECT_TRUE(canvas->unzoomed);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(EditorDrawing, AResizeWhileDrawingMovesTheOutlineAndTheClosingPointWithIt)
{
    auto p = drawn({{100, 100}, {150, 100}, {120, 140}});
    // Vertex one goes from pixel 100 to 200 and vertex two from 150 to 300, as the pixels are
    // worked out again from the model coordinates.
    canvas->plot().x_Max = 195; // two pixels a unit
    canvas->Resize_Canvas();
    EXPECT_EQ(p->x(1), 200);
    EXPECT_EQ(p->x(2), 300);
    // One pixel from the new place of vertex one. The count staying at three shows that the
    // closing test uses the recomputed pixels.
    click(201, 100);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(p->x.ubound(), 3);
}

} // namespace
} // namespace veltrano
