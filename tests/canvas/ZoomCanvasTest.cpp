/*
 * Drives a scrollable canvas with simulated presses, drags and releases, and checks both its
 * zoomed area and the events it hands to a subclass. The subclass writes each event into a list of
 * strings, so one comparison covers which events came, with what coordinates and in what order.
 * Time comes from a counter that the tests advance by hand. That matters because a release soon
 * after the previous one is treated as a possible double click, not as the end of a zoom drag.
 */
#include "CanvasTestSupport.h"

#include "canvas/ScrollableCanvas.h"

#include <QStringList>

namespace veltrano {
namespace {

using namespace test;

// Records what the base passes on.
class Probe : public ScrollableCanvas {
public:
    QStringList events;
    bool doubleClickAnswer = false;
    int64_t now = 1000;
    Probe()
    {
        // The clock reads the member at each call, so changing now moves time without any waiting.
        setTickClock([this] { return now; });
    }

protected:
    void Event_Open() override { events << "Open"; }
    // The geometry is read at the moment of the call, so the recorded text also proves that the
    // new area is set before the subclass is told.
    void Event_Resized() override { events << QString("Resized %1,%2 %3x%4").arg(scLeft).arg(scTop).arg(scWidth).arg(scHeight); }
    bool Event_MouseDown(int32_t x, int32_t y) override
    {
        events << QString("MouseDown %1,%2").arg(x).arg(y);
        return true;
    }
    void Event_MouseDrag(int32_t x, int32_t y) override { events << QString("MouseDrag %1,%2").arg(x).arg(y); }
    bool Event_DoubleClickMe(int32_t x, int32_t y) override
    {
        events << QString("DoubleClickMe %1,%2").arg(x).arg(y);
        return doubleClickAnswer;
    }
    void Event_MouseUp(int32_t x, int32_t y) override { events << QString("MouseUp %1,%2").arg(x).arg(y); }
};

// Each test starts unzoomed at 400 x 300 with the clock at 1000 and a double-click interval of 30
// ticks.
class ZoomCanvas : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas.resize(400, 300);
        canvas.open();
        canvas.show();
        canvas.doubleClickTime = 30;
        // Opening has already recorded events; dropping them lets the tests compare the whole
        // list.
        canvas.events.clear();
    }
    void zoomDrag(int x1, int y1, int x2, int y2, Qt::KeyboardModifiers m = Qt::AltModifier)
    {
        press(canvas, x1, y1, m);
        drag(canvas, x2, y2, m);
        release(canvas, x2, y2, m);
    }
    Probe canvas;
};

TEST_F(ZoomCanvas, OpensWithItsOwnSizeAndTheOptionKey)
{
    Probe fresh;
    fresh.resize(120, 80);
    fresh.open();
    EXPECT_EQ(fresh.events, (QStringList{"Open", "Resized 0,0 120x80"}));
    EXPECT_EQ(fresh.ZoomKey, "Option");
    EXPECT_TRUE(fresh.unzoomed);
    EXPECT_TRUE(fresh.AspectFixed);
}

TEST_F(ZoomCanvas, DragWithTheZoomKeyZooms)
{
    zoomDrag(100, 150, 200, 150);
    EXPECT_EQ(canvas.scWidth, 1600);
    EXPECT_EQ(canvas.scHeight, 1200);
    EXPECT_EQ(canvas.scLeft, -400);
    EXPECT_EQ(canvas.scTop, -450);
    EXPECT_FALSE(canvas.unzoomed);
    // The list holds the resize alone: press, drag and release of a zoom drag are not passed on.
    EXPECT_EQ(canvas.events, (QStringList{"Resized -400,-450 1600x1200"}));
}

TEST_F(ZoomCanvas, CtrlZoomsTooForWindowManagersThatKeepAlt)
{
    zoomDrag(100, 150, 200, 150, Qt::ControlModifier);
    EXPECT_EQ(canvas.scWidth, 1600);
}

TEST_F(ZoomCanvas, FivePixelsDoNotZoomSixDo)
{
    zoomDrag(100, 100, 105, 105);
    EXPECT_TRUE(canvas.unzoomed);
    EXPECT_TRUE(canvas.zoomBand().isNull());
    // The press went unreported, the release reaches the subclass.
    EXPECT_EQ(canvas.events, (QStringList{"MouseUp 105,105"}));
    // Moves past the interval of 30 since the last release; otherwise this drag would end as a
    // second click and not zoom.
    canvas.now += 100;
    press(canvas, 100, 100, Qt::AltModifier);
    drag(canvas, 106, 100, Qt::AltModifier);
    // The band exists only while a long enough drag is under way, and the release clears it.
    EXPECT_FALSE(canvas.zoomBand().isNull());
    release(canvas, 106, 100, Qt::AltModifier);
    EXPECT_FALSE(canvas.unzoomed);
    EXPECT_TRUE(canvas.zoomBand().isNull());
}

TEST_F(ZoomCanvas, DoubleClickUnzoomsUnlessTheSubclassUsesIt)
{
    zoomDrag(100, 150, 200, 150);
    // The zoom drag ended with a release too, so without this step the next click would lose its
    // MouseUp.
    canvas.now += 100;
    canvas.events.clear();
    press(canvas, 50, 50);
    release(canvas, 50, 50);
    canvas.now += 10;
    // A true answer means the subclass has used the double click, so the zoom stays. The second
    // release arrives as DoubleClickMe in place of MouseUp.
    canvas.doubleClickAnswer = true;
    press(canvas, 52, 48);
    release(canvas, 52, 48);
    EXPECT_FALSE(canvas.unzoomed);
    EXPECT_EQ(canvas.events, (QStringList{"MouseDown 50,50", "MouseUp 50,50", "MouseDown 52,48", "DoubleClickMe 52,48"}));

    // Still within 30 ticks of both earlier releases, so this click asks the subclass again.
    canvas.now += 10;
    canvas.doubleClickAnswer = false;
    press(canvas, 52, 48);
    release(canvas, 52, 48);
    EXPECT_TRUE(canvas.unzoomed);
    EXPECT_EQ(canvas.scWidth, 400);
    EXPECT_EQ(canvas.scLeft, 0);
}

TEST_F(ZoomCanvas, DoubleClickWithTheZoomKeyUnzoomsWithoutAsking)
{
    zoomDrag(100, 150, 200, 150);
    canvas.now += 100;
    canvas.events.clear();
    press(canvas, 50, 50);
    release(canvas, 50, 50);
    canvas.now += 5;
    press(canvas, 50, 50, Qt::AltModifier);
    release(canvas, 50, 50, Qt::AltModifier);
    EXPECT_TRUE(canvas.unzoomed);
    EXPECT_FALSE(canvas.events.join(" ").contains("DoubleClickMe"));
}

TEST_F(ZoomCanvas, TwoReleasesSixPixelsApartWithinTheIntervalDoNothing)
{
    press(canvas, 50, 50);
    release(canvas, 50, 50);
    canvas.now += 10;
    press(canvas, 56, 50);
    release(canvas, 56, 50);
    // The second release is too soon for a plain click and too far away for a double click, so it
    // reports neither MouseUp nor DoubleClickMe.
    EXPECT_EQ(canvas.events, (QStringList{"MouseDown 50,50", "MouseUp 50,50", "MouseDown 56,50"}));
    EXPECT_TRUE(canvas.unzoomed);
}

TEST_F(ZoomCanvas, FirstReleaseIsNoDoubleClickEvenWhenTheClockStartsAtZero)
{
    Probe fresh;
    // With the clock at 0, a remembered release time that merely started at zero would make this
    // first release look like a second one.
    fresh.now = 0;
    fresh.resize(100, 100);
    fresh.open();
    fresh.doubleClickTime = 30;
    fresh.events.clear();
    press(fresh, 10, 10);
    release(fresh, 10, 10);
    EXPECT_EQ(fresh.events, (QStringList{"MouseDown 10,10", "MouseUp 10,10"}));
}

TEST_F(ZoomCanvas, ZoomDragReleasedWithinTheIntervalDoesNotZoom)
{
    press(canvas, 50, 50);
    release(canvas, 50, 50);
    canvas.now += 5;
    // This drag is long enough, but its release comes 5 ticks after the previous one, and the
    // interval takes precedence.
    zoomDrag(100, 100, 200, 150);
    EXPECT_TRUE(canvas.unzoomed);
}

TEST_F(ZoomCanvas, DragStepsReachTheSubclassWithoutTheZoomKey)
{
    press(canvas, 10, 10);
    drag(canvas, 30, 12);
    release(canvas, 30, 12);
    EXPECT_EQ(canvas.events, (QStringList{"MouseDown 10,10", "MouseDrag 30,12", "MouseUp 30,12"}));
}

TEST_F(ZoomCanvas, UnzoomedAreaFollowsTheSizeAtTheNextPaint)
{
    canvas.resize(300, 200);
    // The new size is taken over while painting, so the canvas has to be rendered before the area
    // is checked.
    render(canvas);
    EXPECT_EQ(canvas.scWidth, 300);
    EXPECT_EQ(canvas.scHeight, 200);
    EXPECT_EQ(canvas.events.last(), "Resized 0,0 300x200");

    zoomDrag(100, 100, 200, 100);
    const int32_t zoomedWidth = canvas.scWidth;
    canvas.resize(350, 250);
    render(canvas);
    // A zoomed area keeps its size when the widget changes; only the unzoomed one follows.
    EXPECT_EQ(canvas.scWidth, zoomedWidth);
}

TEST_F(ZoomCanvas, RepeatedZoomsStayWithinTheCap)
{
    for (int i = 0; i < 30; ++i) {
        // Keeps each release out of the previous one's interval, so that every drag counts as a
        // zoom.
        canvas.now += 100;
        zoomDrag(200, 150, 207, 150);
    }
    EXPECT_LE(canvas.scWidth, 1 << 20);
    EXPECT_LE(canvas.scHeight, 1 << 20);
    EXPECT_GT(canvas.scWidth, 400);
}

} // namespace
} // namespace veltrano
