// Selecting on the cross-section: the press, the hit tests, the redraws, and what is reported at the release.
#include "EditorTestSupport.h"

namespace veltrano {
namespace {

using namespace test;

// Clicks on a section canvas and checks what a press selects, what is repainted and which index
// the release reports. The fixture sets one pixel a unit, so the points clicked and the vertices
// share coordinates until a test zooms. The canvas logs partial repaints in redraws and the
// fixture logs reported indices in moved; both keep growing, so a test clears them just before the
// step it measures. Polygons, vertices and handles are numbered from 1.
class EditorSelection : public EditorFixture {};

TEST_F(EditorSelection, APressInsideSelectsThePolygonWithAHandleOnEveryVertex)
{
    auto box = addBox();
    click(120, 80);
    ASSERT_EQ(canvas->EditPolygon, box);
    EXPECT_EQ(canvas->EditPolygonNumber, 1);
    ASSERT_EQ(canvas->EditHandles.ubound(), 5);
    EXPECT_EQ(canvas->EditHandles(2)->x, 140);
    EXPECT_EQ(canvas->EditHandles(2)->y, 50);
    EXPECT_EQ(canvas->mMovingHandle, nullptr);
    // Drawn with its handles: the polygon's box, 3 pixels wider.
    EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{{97, 47, 86, 76}}));
    const QImage shown = render(*canvas);
    EXPECT_EQ(pixel(shown, 142, 52), QColor(Qt::black)); // the filled handle reaches 2 pixels out
    EXPECT_EQ(moved, (std::vector<int32_t>{1}));         // a plain click reports the polygon
}

TEST_F(EditorSelection, HandlesAreHitWithinTwoPixelsAndMissedAtThree)
{
    addBox();
    click(120, 80);
    struct Case {
        int dx, dy;
        bool hit;
    };
    // Offsets from vertex 2 at (140, 50). With (2, -2) the press lands at y 48, above the box's
    // top edge, so a handle has to be hit even where the point is outside the polygon.
    for (const Case c : {Case{-2, -2, true}, Case{2, 2, true}, Case{2, -2, true}, Case{-3, 0, false},
             Case{0, 3, false}, Case{3, 3, false}}) {
        click(120, 80); // back to the polygon alone
        ASSERT_EQ(canvas->mMovingHandle, nullptr);
        click(140 + c.dx, 50 + c.dy);
        EXPECT_EQ(canvas->mMovingHandle != nullptr, c.hit) << c.dx << "," << c.dy;
        if (c.hit) {
            EXPECT_EQ(canvas->mMovingHandle, canvas->EditHandles(2));
            EXPECT_EQ(canvas->MovingHandleID, 2);
        }
    }
}

TEST_F(EditorSelection, TheSelectedHandleShowsOpenAndASecondPressOnItRedrawsNothing)
{
    addBox();
    click(120, 80);
    // Drops the rectangle logged by the selecting click, leaving just the handle's: 140 - 3 = 137,
    // 50 - 3 = 47, 6 pixels each way.
    canvas->redraws.clear();
    click(140, 50);
    EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{{137, 47, 6, 6}}));
    const QImage shown = render(*canvas);
    EXPECT_EQ(pixel(shown, 140, 50), QColor(Qt::white)); // open square
    EXPECT_EQ(pixel(shown, 138, 50), QColor(Qt::black));
    canvas->redraws.clear();
    click(141, 51);
    EXPECT_TRUE(canvas->redraws.empty());
    EXPECT_EQ(canvas->MovingHandleID, 2);
}

TEST_F(EditorSelection, APressInsideTheSelectedPolygonDropsTheVertexEvenUnderALaterPolygon)
{
    auto box = addBox();
    // Overlaps the box in x 150..180, y 60..100. Appended later, it would win a press there if the
    // box were not already selected.
    addPolygon({{150, 60}, {250, 60}, {250, 100}, {150, 100}});
    click(120, 80);
    click(140, 50);
    ASSERT_NE(canvas->mMovingHandle, nullptr);
    canvas->redraws.clear();
    click(160, 80); // inside both; the selected one keeps it
    EXPECT_EQ(canvas->EditPolygon, box);
    EXPECT_EQ(canvas->EditPolygonNumber, 1);
    EXPECT_EQ(canvas->mMovingHandle, nullptr);
    EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{{137, 47, 6, 6}})); // the old handle, filled again
}

TEST_F(EditorSelection, WhereTwoPolygonsOverlapTheLaterOneIsSelected)
{
    addBox();
    auto later = addPolygon({{150, 60}, {250, 60}, {250, 100}, {150, 100}});
    click(160, 80);
    EXPECT_EQ(canvas->EditPolygon, later);
    EXPECT_EQ(canvas->EditPolygonNumber, 2);
    EXPECT_EQ(moved, (std::vector<int32_t>{2}));
}

TEST_F(EditorSelection, APressOnEmptyGroundDeselectsAndReportsNothing)
{
    auto box = addBox();
    click(120, 80);
    canvas->redraws.clear();
    moved.clear();
    click(300, 150);
    EXPECT_EQ(canvas->EditPolygon, nullptr);
    EXPECT_EQ(canvas->EditHandles(1), nullptr);
    // The same area as at selection: repainting the bare box would leave the outer parts of the
    // handles on screen.
    EXPECT_EQ(canvas->redraws, (std::vector<PixelRect>{{97, 47, 86, 76}}));
    EXPECT_TRUE(moved.empty());
    const QImage shown = render(*canvas);
    EXPECT_NE(pixel(shown, 142, 52), QColor(Qt::black)); // the handle is gone
}

TEST_F(EditorSelection, TheZoomKeyLeavesTheSelectionAndTheOwnerAloneButTheReleaseStillReports)
{
    addBox();
    int ownerPresses = 0;
    canvas->MouseDown = [&](int32_t, int32_t) { return ++ownerPresses, false; };
    click(120, 80);
    ASSERT_EQ(ownerPresses, 1);
    moved.clear();
    // Without Alt this press on empty ground would deselect.
    click(300, 150, Qt::AltModifier); // moves less than 5 pixels: no zoom
    EXPECT_EQ(ownerPresses, 1);
    EXPECT_NE(canvas->EditPolygon, nullptr);
    EXPECT_EQ(moved, (std::vector<int32_t>{1}));
}

TEST_F(EditorSelection, AnOwnerThatTakesThePressChangesNothing)
{
    auto box = addBox();
    click(120, 80);
    moved.clear();
    canvas->redraws.clear();
    canvas->MouseDown = [](int32_t, int32_t) { return true; };
    // Spelled out instead of calling click, because the drag must come between press and release.
    canvas->now += 1000;
    press(*canvas, 300, 150);
    drag(*canvas, 320, 170);
    release(*canvas, 320, 170);
    EXPECT_EQ(canvas->EditPolygon, box);
    EXPECT_EQ(canvas->mLastX, 120);
    EXPECT_EQ(canvas->mLastY, 80);
    EXPECT_EQ(box->x(1), 100); // the drag moved nothing
    EXPECT_TRUE(canvas->redraws.empty());
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(canvas->dragOuts.empty());
}

TEST_F(EditorSelection, WhileDrawingAPressOnlyRecordsItsPlace)
{
    auto box = addBox();
    click(120, 80);
    startDrawing();
    moved.clear();
    canvas->now += 1000;
    // Empty ground, where a press would deselect if no polygon were being drawn.
    press(*canvas, 300, 150);
    EXPECT_EQ(canvas->mLastX, 300);
    EXPECT_EQ(canvas->dragStartY, 150);
    EXPECT_EQ(canvas->EditPolygon, box);
    release(*canvas, 300, 150);
    EXPECT_TRUE(moved.empty()); // the release added a vertex instead
    EXPECT_EQ(canvas->AddingPoly->x.ubound(), 1);
}

TEST_F(EditorSelection, TheReportedIndexIsAlwaysThatOfAListedPolygon)
{
    addBox();
    addPolygon({{220, 50}, {300, 50}, {300, 120}});
    addPolygon({{320, 50}, {380, 50}, {380, 120}});
    // At x 360 the third triangle's slanted edge lies at 50 + 40 * 70 / 60, about y 97, so y 80 is
    // inside.
    click(360, 80);
    ASSERT_EQ(canvas->EditPolygonNumber, 3);
    // Removing the first polygon moves the selected one from index 3 to 2, which the next release
    // has to report.
    ASSERT_TRUE(canvas->deletePolygon(1));
    moved.clear();
    click(360, 80);
    EXPECT_EQ(moved, (std::vector<int32_t>{2}));
    // The owner refills its list without the selected polygon: nothing is reported.
    auto kept = canvas->myPolygons(1);
    canvas->clearPolygons();
    canvas->appendPolygon(kept);
    moved.clear();
    // The kept triangle spans x 220..300, so this point is now empty ground.
    click(360, 80);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(canvas->EditPolygon, nullptr);
    EXPECT_FALSE(key(KeyCode::Left));
}

TEST_F(EditorSelection, AfterAZoomEveryHandleAndTheSelectedOneSitOnTheirVertices)
{
    auto p = addPolygon({{100, 50}, {130, 40}, {160, 50}, {170, 80}, {150, 110}, {120, 115}, {95, 90}});
    click(130, 80);
    click(170, 80);
    ASSERT_EQ(canvas->MovingHandleID, 4);
    // Halving the x range from 390 to 195 doubles the scale, so vertex 4 goes from x 170 to 340
    // once Resize_Canvas has run.
    canvas->plot().x_Max = 195; // two pixels a unit
    canvas->Resize_Canvas();
    ASSERT_EQ(canvas->EditHandles.ubound(), 7);
    for (int32_t i = 1; i <= 7; ++i) {
        ASSERT_NE(canvas->EditHandles(i), nullptr) << i;
        EXPECT_EQ(canvas->EditHandles(i)->x, p->x(i)) << i;
        EXPECT_EQ(canvas->EditHandles(i)->y, p->y(i)) << i;
    }
    // Compares pointers, not places: the picked handle must be the very object in the list, even
    // if a resize builds new handles.
    EXPECT_EQ(canvas->mMovingHandle, canvas->EditHandles(4));
    EXPECT_EQ(canvas->mMovingHandle->x, 340);
}

} // namespace
} // namespace veltrano
