// The profile panes: layout by the open data windows, separator drags, their limits and resizes.
#include "SectionFixture.h"

#include "common/Cursors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace veltrano;
using namespace veltrano::testing;

// Also the base of the two parameterized suites below, which use its layOut for their starting
// state.
class SectionPanes : public SectionFixture {
protected:
    // The section window at content height h with the data windows asked for open.
    void layOut(int h, bool gravity, bool magnetic)
    {
        // The height is set before the data windows open, because loadModelData places the panes
        // by the height the window has at that moment. A failed ASSERT in this helper returns only
        // from the helper; the calling test goes on.
        openSection();
        setContentHeight(h);
        ASSERT_EQ(contentHeight(), h);
        if (gravity)
            openGravity();
        if (magnetic)
            openMagnetic();
        ASSERT_TRUE(s->loadModelData());
    }
    void expectTopRowAtButton()
    {
        // The six fields and labels share the button's y, and the section starts one pixel below
        // the button. With the button at 241 and 24 px high that is 241 + 24 + 1 = 266.
        const int top = s->NewPolyButton()->y();
        for (QWidget* w : {static_cast<QWidget*>(s->LeftEF()), static_cast<QWidget*>(s->LeftText()),
                 static_cast<QWidget*>(s->RightEF()), static_cast<QWidget*>(s->RightText()),
                 static_cast<QWidget*>(s->TopEF()), static_cast<QWidget*>(s->TopText())})
            EXPECT_EQ(w->y(), top) << w->objectName().toStdString();
        EXPECT_EQ(s->mySectionCanvas().y(), top + s->NewPolyButton()->height() + 1);
    }
};

TEST_F(SectionPanes, OnePaneTakesTheUpperHalf)
{
    // The section's top is 500 / 2 + 16 = 266. The rest hangs from it upwards: the button 25 px
    // higher at 241, the bar another 8 px higher at 233, and the pane fills the 233 rows above the
    // bar.
    layOut(500, true, false);
    // The section ends where the bottom row begins (27 px above the content's bottom).
    EXPECT_EQ(at(&s->mySectionCanvas()), QRect(0, 266, s->mySectionCanvas().width(), 500 - 27 - 266));
    EXPECT_EQ(s->NewPolyButton()->y(), 241);
    EXPECT_EQ(s->Separator1()->y(), 233);
    EXPECT_TRUE(s->Separator1()->isVisibleTo(s));
    EXPECT_EQ(s->myPlotCanvas()->y(), 0);
    EXPECT_EQ(s->myPlotCanvas()->height(), 233);
    EXPECT_FALSE(s->MagCanvas()->isVisibleTo(s));
    EXPECT_FALSE(s->Separator2()->isVisibleTo(s));
    EXPECT_EQ(s->LeftEF()->y(), 241);
}

TEST_F(SectionPanes, TwoPanesShareTheUpperTwoThirdsMagneticOnTop)
{
    // The section's top is 501 * 2 / 3 + 16 = 350, so the button is at 325 and the lower bar at
    // 317. The gravity pane runs from 165 to 316, with one free row to the bar below it and one to
    // the 7 px bar above it, which covers 157 to 163.
    layOut(501, true, true);
    EXPECT_EQ(s->mySectionCanvas().y(), 350);
    EXPECT_EQ(s->mySectionCanvas().height(), 501 - 27 - 350);
    EXPECT_EQ(s->NewPolyButton()->y(), 325);
    EXPECT_EQ(s->Separator1()->y(), 317);
    EXPECT_EQ(s->myPlotCanvas()->height(), 151);
    EXPECT_EQ(s->myPlotCanvas()->y(), 317 - 151 - 1);
    EXPECT_EQ(s->Separator2()->y(), 157);
    EXPECT_EQ(s->MagCanvas()->y(), 0);
    EXPECT_EQ(s->MagCanvas()->height(), 157);
}

TEST_F(SectionPanes, WithoutPanesTheSectionFillsTheWindowAgain)
{
    layOut(500, true, false);
    // A pane counts as open by the visibility of its data window, and the layout follows only at
    // the next loadModelData.
    fakes.gravity->window()->hide();
    ASSERT_TRUE(s->loadModelData());
    EXPECT_EQ(s->mySectionCanvas().y(), 28);
    EXPECT_EQ(s->mySectionCanvas().height(), 500 - 27 - 28);
    EXPECT_EQ(s->NewPolyButton()->y(), 3);
    EXPECT_EQ(s->TopText()->y(), 3);
}

TEST_F(SectionPanes, TheGravityBarStopsAtItsLimits)
{
    // The targets -500 and 1000 lie far outside, so only the limits decide. Upwards the bar stops
    // at 106, the pane's least room. Downwards its bottom edge stops at 499 - 171 = 328, which
    // puts the top of the 7 px bar at 321.
    layOut(499, true, false);
    const int bottomEdge = s->mySectionCanvas().y() + s->mySectionCanvas().height();
    dragBarTo(*s->Separator1(), -500);
    EXPECT_EQ(s->Separator1()->y(), 106);
    EXPECT_EQ(s->myPlotCanvas()->height(), 106);
    expectTopRowAtButton();
    dragBarTo(*s->Separator1(), 1000);
    EXPECT_EQ(s->Separator1()->y(), 321) << "its bottom edge 171 px above the window's";
    expectTopRowAtButton();
    EXPECT_EQ(s->mySectionCanvas().y() + s->mySectionCanvas().height(), bottomEdge)
        << "the section's bottom edge stays";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "clamped silently";
}

TEST_F(SectionPanes, WithBothPanesEachBarKeepsItsNeighboursRoom)
{
    layOut(501, true, true);
    const int sectionBottom = at(&s->mySectionCanvas()).bottom();
    // The gravity bar stops 106 px below the magnetic bar's bottom edge: 157 + 7 + 106 = 270. The
    // next drag takes it back to 317, where the checks on the magnetic bar expect it.
    dragBarTo(*s->Separator1(), 0);
    EXPECT_EQ(s->Separator1()->y(), s->Separator2()->y() + 7 + 106);
    dragBarTo(*s->Separator1(), 317);
    expectTopRowAtButton();
    EXPECT_EQ(at(&s->mySectionCanvas()).bottom(), sectionBottom);
    const QRect section = at(&s->mySectionCanvas());
    const int button = s->NewPolyButton()->y();

    // The limit seen from the other side: 317 - 106 - 7 = 204. The gravity pane then starts at 212
    // and keeps 105 rows down to 317.
    dragBarTo(*s->Separator2(), 1000);
    EXPECT_EQ(s->Separator2()->y() + 7 + 106, s->Separator1()->y());
    EXPECT_EQ(s->myPlotCanvas()->y(), s->Separator2()->y() + 8);
    EXPECT_EQ(s->myPlotCanvas()->y() + s->myPlotCanvas()->height(), 317) << "the gravity pane's bottom stays";
    dragBarTo(*s->Separator2(), 0);
    EXPECT_EQ(s->Separator2()->y(), 106);
    // After a drag the pane ends one row above its bar, so it is 105 high at 106, whereas the
    // fresh layout gives it the bar's full y.
    EXPECT_EQ(s->MagCanvas()->height(), 105);
    EXPECT_EQ(s->Separator1()->y(), 317);
    EXPECT_EQ(s->NewPolyButton()->y(), button);
    EXPECT_EQ(at(&s->mySectionCanvas()), section) << "the magnetic bar moves only the two panes";
}

TEST_F(SectionPanes, TheMagneticBarAloneMovesTheTopRowAndTheSectionTop)
{
    // Without a gravity pane Separator2 is the lowest bar, so it takes over the role of
    // Separator1: the button follows 8 px below it (150 + 8 = 158) and the section's top moves
    // along.
    layOut(500, false, true);
    const int bottomEdge = s->mySectionCanvas().y() + s->mySectionCanvas().height();
    dragBarTo(*s->Separator2(), 150);
    EXPECT_EQ(s->Separator2()->y(), 150);
    EXPECT_EQ(s->MagCanvas()->height(), 149);
    EXPECT_EQ(s->NewPolyButton()->y(), 158);
    expectTopRowAtButton();
    EXPECT_EQ(s->mySectionCanvas().y() + s->mySectionCanvas().height(), bottomEdge);
}

TEST_F(SectionPanes, TheGrabbedSpotStaysUnderThePointer)
{
    layOut(500, true, false);
    const int top = s->Separator1()->y();
    // The second argument is where the bar is pressed, the list holds the pointer's later
    // positions, both measured from the bar's own top.
    dragBar(*s->Separator1(), 3, {3});
    EXPECT_EQ(s->Separator1()->y(), top) << "no move without a change";
    dragBar(*s->Separator1(), 3, {23});
    EXPECT_EQ(s->Separator1()->y(), top + 20);
    // Pressed at 5 and moved to 0, the bar goes up by 5. Because it moved, the second 0 is again 5
    // above the grabbed spot, so the two moves take it from top + 20 to top + 10.
    dragBar(*s->Separator1(), 5, {0, 0});
    EXPECT_EQ(s->Separator1()->y(), top + 10) << "each move is relative to the bar where it then is";
}

TEST_F(SectionPanes, AWindowTooShortForTheBarSaysSoOncePerPress)
{
    layOut(400, true, true);
    // Only a window forced below the least height that its panes need is too short.
    s->centralWidget()->setMinimumHeight(0);
    // Both minimums have to go, the central widget's and the window's own, or the window would
    // refuse a height of 250.
    s->setMinimumSize(0, 0);
    setContentHeight(250);
    ASSERT_EQ(contentHeight(), 250);
    const int top = s->Separator1()->y();
    // No position is left for the bar at 250: the panes need it at 106 + 7 + 106 = 219 or lower,
    // the section at 250 - 171 - 7 = 72 or higher. Three moves within one press give one message.
    dragBar(*s->Separator1(), 3, {10, 20, 30});
    EXPECT_EQ(s->Separator1()->y(), top);
    EXPECT_EQ(dialogs.messages(),
        QStringList({"The panes cannot be resized: the window is too short for them. Make the window taller first."}));
    dragBar(*s->Separator1(), 3, {10});
    EXPECT_EQ(dialogs.messages().size(), 2) << "a new press may say it again";
}

TEST_F(SectionPanes, DraggedBarsSurviveResizesAndReloadsUntilAPaneComesOrGoes)
{
    layOut(500, true, false);
    dragBarTo(*s->Separator1(), 150);
    // The added height goes to the section alone, while the dragged bar and the pane above it stay
    // put.
    setContentHeight(600);
    EXPECT_EQ(s->Separator1()->y(), 150);
    EXPECT_EQ(s->myPlotCanvas()->height(), 150);
    expectTopRowAtButton();
    EXPECT_EQ(s->mySectionCanvas().y() + s->mySectionCanvas().height(), 600 - 27) << "down to the bottom row";
    ASSERT_TRUE(s->loadModelData());
    EXPECT_EQ(s->Separator1()->y(), 150) << "same panes: nothing moved";
    openMagnetic();
    ASSERT_TRUE(s->loadModelData());
    // The two-pane layout at 600: the section's top at 400 + 16 = 416, the button 25 px above it
    // at 391 and the bar 8 px above that at 383.
    EXPECT_EQ(s->Separator1()->y(), 600 * 2 / 3 + 16 - 25 - 8) << "a new pane lays the column out afresh";
}

TEST_F(SectionPanes, TheBarsShowTheSplitCursor)
{
    layOut(500, true, true);
    EXPECT_EQ(s->Separator1()->cursor().shape(), SeperatorCursor().shape());
    s->Separator2_MouseEnter();
    EXPECT_EQ(s->Separator2()->cursor().shape(), SeperatorCursor().shape());
    s->Separator2_MouseExit();
    // Leaving a bar resets the cursor of the window, not those of the bars.
    EXPECT_EQ(s->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(s->Separator1()->cursor().shape(), SeperatorCursor().shape()) << "the bars keep their own";
}

// The arrow keys stay with the section when the column is laid out anew: a body selected and
// nudged goes on moving at the next Right after a bar is dragged or the window resized (the
// section, hidden for its move, left the focus in the Left field).
struct ColumnChange {
    const char* name;
    // A plain function pointer, so the lambdas given to it cannot capture anything.
    void (*change)(SectionWindow& w);
    // GoogleTest finds this by argument lookup and prints the name instead of the struct's raw
    // bytes.
    friend void PrintTo(const ColumnChange& c, std::ostream* out) { *out << c.name; }
};

class SectionKeys : public SectionPanes, public ::testing::WithParamInterface<ColumnChange> {};

TEST_P(SectionKeys, TheArrowKeysStayWithTheSectionWhenTheColumnMoves)
{
    squareSection();
    BodyRef b = addBody({{20, -20}, {60, -20}, {60, -60}, {20, -60}});
    layOut(600, true, false);
    QApplication::setActiveWindow(s);
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // keys below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    SectionCanvas& canvas = s->mySectionCanvas();
    // The body spans 20 to 60 across and -20 to -60 in depth, so 40, -40 is its middle; XS and YS
    // turn that into canvas pixels.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(canvas.XS(40), canvas.YS(-40)));
    ASSERT_EQ(canvas.EditPolygon, b->myShape);
    double left = b->myShape->x_raw(1);
    // The key goes to whichever widget has the focus rather than straight to the canvas; otherwise
    // the test would pass with the focus lost.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_GT(b->myShape->x_raw(1), left) << "nudged right";

    const QString leftField = s->LeftEF()->text();
    const QRect section = s->mySectionCanvas().geometry();
    GetParam().change(*s);
    // If the change left the section where it was, the focus checks below would prove nothing.
    ASSERT_NE(s->mySectionCanvas().geometry(), section) << "the section moved";
    EXPECT_EQ(QApplication::focusWidget(), &canvas);
    left = b->myShape->x_raw(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_GT(b->myShape->x_raw(1), left) << "nudged right again";
    EXPECT_EQ(s->LeftEF()->text(), leftField);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Panes, SectionKeys,
    ::testing::Values(ColumnChange{"BarDragged",
                          [](SectionWindow& w) {
                              SeparatorBar& bar = *w.Separator1();
                              // Positions are relative to the bar: pressed at 3 and moved to 33,
                              // it goes down by 30.
                              QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(20, 3));
                              QTest::mouseMove(&bar, QPoint(20, 33));
                              QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(20, 33));
                          }},
        ColumnChange{"WindowTaller", [](SectionWindow& w) { w.resize(w.width(), w.height() + 40); }},
        ColumnChange{"WindowLower", [](SectionWindow& w) { w.resize(w.width(), w.height() - 40); }}),
    [](const ::testing::TestParamInfo<ColumnChange>& c) { return std::string(c.param.name); });

// Shrinking the window with both panes made the section disappear and piled the rows up.
// Every combination of panes, from the least height up and back, at two widths: the
// section keeps its least height (171 px below the lowest bar), no control overlaps
// another, the panes give up their height in proportion before the section does, and
// the window goes no lower than its panes need.
struct PaneCase {
    const char* name;
    bool gravity, magnetic;
    // The least content height. One pane needs 106 above its bar, the 7 px bar and 171 below: 284.
    // Two panes need another 106 + 7: 397.
    int least;
};

class SectionSizes : public SectionPanes, public ::testing::WithParamInterface<PaneCase> {};

TEST_P(SectionSizes, EverySizeKeepsTheSectionAndSeparatesTheControls)
{
    const PaneCase& c = GetParam();
    for (int width : {1000, 465}) {
        SCOPED_TRACE("width " + std::to_string(width));
        layOut(950, c.gravity, c.magnetic);
        s->resize(width, s->height());
        setContentHeight(949);
        const auto geometry = [this] {
            std::vector<QRect> all;
            for (const QWidget* w : s->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                all.push_back(w->isVisibleTo(s) ? w->geometry() : QRect());
            return all;
        };
        const auto start = geometry();
        // These heights at 949 are the reference for the checks on who gives up room and in what
        // proportion.
        const int section = s->mySectionCanvas().height();
        const int mag = s->MagCanvas()->height();
        const int grav = s->myPlotCanvas()->height();
        std::vector<int> heights;
        for (int h = 949; h >= 150; h -= 9)
            heights.push_back(h);
        for (int h = 150; h <= 949; h += 9)
            heights.push_back(h);
        // Steps of 9 upwards from 150 end at 942, so the starting height is added by hand for the
        // final comparison.
        heights.push_back(949);
        for (int wanted : heights) {
            setContentHeight(wanted);
            // The height is read back because the window may refuse the wanted one: with both
            // panes, 157 gives 397.
            const int h = contentHeight();
            ASSERT_EQ(h, std::max(wanted, c.least)) << "the window goes no lower than its panes need";
            const auto shown = s->centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (const QWidget* a : shown) {
                if (!a->isVisibleTo(s))
                    continue;
                EXPECT_GE(a->y(), 0) << a->objectName().toStdString() << " at " << h;
                for (const QWidget* b : shown)
                    if (a < b && b->isVisibleTo(s) && a->geometry().intersects(b->geometry())) {
                        ADD_FAILURE() << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString()
                                      << " at " << h;
                    }
            }
            EXPECT_TRUE(s->mySectionCanvas().isVisibleTo(s));
            EXPECT_GE(s->mySectionCanvas().height(), 115) << h;
            // With both panes open Separator1 is the lower bar, so gravity is asked first; with
            // none there is no bar to check.
            const QWidget* lowestBar = c.gravity ? static_cast<QWidget*>(s->Separator1())
                : c.magnetic                     ? static_cast<QWidget*>(s->Separator2())
                                                 : nullptr;
            if (lowestBar) {
                // QRect::bottom() is the last row inside the rectangle, so the edge below the bar
                // is one more.
                EXPECT_LE(lowestBar->geometry().bottom() + 1, h - 171) << h;
            }
            // The panes give first: the section keeps its height while a pane has room.
            const bool magRoom = c.magnetic && s->Separator2()->y() > 106;
            // With both panes the gravity bar's limit is 113 below the magnetic bar's top:
            // bottom() is y + 6, and 107 more makes y + 113, the same 7 + 106 as for a drag.
            const bool gravRoom = c.gravity
                && s->Separator1()->y() > (c.magnetic ? s->Separator2()->geometry().bottom() + 107 : 106);
            if (magRoom || gravRoom) {
                EXPECT_EQ(s->mySectionCanvas().height(), section) << h;
            }
            if (magRoom && gravRoom) {
                // Each pane is compared with its own height at the start; whole pixels make the
                // two ratios differ slightly, hence the tolerance.
                EXPECT_NEAR(double(s->MagCanvas()->height()) / mag, double(s->myPlotCanvas()->height()) / grav, 0.02)
                    << "in proportion at " << h;
            }
        }
        EXPECT_EQ(geometry(), start) << "back at the first height, the first layout";
        s->close();
        QApplication::processEvents();
        s = nullptr;
        // The next width starts as this one did: the panes laid out once the window has its height
        // (the frame this window leaves is taller than the screen, and reopens cut to it). The data
        // windows go as a close takes them: hidden and unlinked.
        for (FakeDataWindow* w : {fakes.gravity.get(), fakes.magnetic.get()})
            if (w)
                w->window()->hide();
        m->linkGravityWindow(nullptr);
        m->linkMagneticWindow(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Panes, SectionSizes,
    ::testing::Values(PaneCase{"none", false, false, 200}, PaneCase{"gravity", true, false, 284},
        PaneCase{"magnetic", false, true, 284}, PaneCase{"both", true, true, 397}),
    [](const ::testing::TestParamInfo<PaneCase>& panes) { return std::string(panes.param.name); });

// A section window opened low on the screen at a stored height too small for both panes grows to
// the height they need, and moves up to stay inside the screen.
TEST_F(SectionPanes, AWindowThatGrowsForItsPanesStaysOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    openGravity();
    openMagnetic();
    // A top 220 px above the screen's lower edge leaves room for the stored height of 200, but not
    // for the 397 that both panes need, so growing downwards alone would leave the screen. The
    // data windows are opened first so that the section opens with both panes.
    m->keepFrame(ModelTable::OtherWindow::Section, area.bottom() - 220, area.left() + 10, 200, 500);
    openSection();
    EXPECT_GE(contentHeight(), minimumColumnHeight(true, true));
    EXPECT_TRUE(area.contains(s->geometry())) << s->geometry().y() << " + " << s->geometry().height();
}
