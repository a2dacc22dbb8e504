// The profile panes: layout by the open data windows, separator drags, their limits and resizes.
#include "SectionFixture.h"

#include "common/Cursors.h"

using namespace veltrano;
using namespace veltrano::testing;

class SectionPanes : public SectionFixture {
protected:
    // The section window at content height h with the data windows asked for open.
    void layOut(int h, bool gravity, bool magnetic)
    {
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
    layOut(500, true, false);
    EXPECT_EQ(at(&s->mySectionCanvas()), QRect(0, 266, s->mySectionCanvas().width(), 210));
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
    layOut(501, true, true);
    EXPECT_EQ(s->mySectionCanvas().y(), 350);
    EXPECT_EQ(s->mySectionCanvas().height(), 127);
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
    fakes.gravity->window()->hide();
    ASSERT_TRUE(s->loadModelData());
    EXPECT_EQ(s->mySectionCanvas().y(), 28);
    EXPECT_EQ(s->mySectionCanvas().height(), 450);
    EXPECT_EQ(s->NewPolyButton()->y(), 3);
    EXPECT_EQ(s->TopText()->y(), 3);
}

TEST_F(SectionPanes, TheGravityBarStopsAtItsLimits)
{
    layOut(499, true, false);
    const int bottomEdge = s->mySectionCanvas().y() + s->mySectionCanvas().height();
    dragBarTo(*s->Separator1(), -500);
    EXPECT_EQ(s->Separator1()->y(), 81);
    EXPECT_EQ(s->myPlotCanvas()->height(), 81);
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
    dragBarTo(*s->Separator1(), 0);
    EXPECT_EQ(s->Separator1()->y(), s->Separator2()->y() + 7 + 81);
    dragBarTo(*s->Separator1(), 317);
    expectTopRowAtButton();
    EXPECT_EQ(at(&s->mySectionCanvas()).bottom(), sectionBottom);
    const QRect section = at(&s->mySectionCanvas());
    const int button = s->NewPolyButton()->y();

    dragBarTo(*s->Separator2(), 1000);
    EXPECT_EQ(s->Separator2()->y() + 7 + 81, s->Separator1()->y());
    EXPECT_EQ(s->myPlotCanvas()->y(), s->Separator2()->y() + 8);
    EXPECT_EQ(s->myPlotCanvas()->y() + s->myPlotCanvas()->height(), 317) << "the gravity pane's bottom stays";
    dragBarTo(*s->Separator2(), 0);
    EXPECT_EQ(s->Separator2()->y(), 81);
    EXPECT_EQ(s->MagCanvas()->height(), 80);
    EXPECT_EQ(s->Separator1()->y(), 317);
    EXPECT_EQ(s->NewPolyButton()->y(), button);
    EXPECT_EQ(at(&s->mySectionCanvas()), section) << "the magnetic bar moves only the two panes";
}

TEST_F(SectionPanes, TheMagneticBarAloneMovesTheTopRowAndTheSectionTop)
{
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
    dragBar(*s->Separator1(), 3, {3});
    EXPECT_EQ(s->Separator1()->y(), top) << "no move without a change";
    dragBar(*s->Separator1(), 3, {23});
    EXPECT_EQ(s->Separator1()->y(), top + 20);
    dragBar(*s->Separator1(), 5, {0, 0});
    EXPECT_EQ(s->Separator1()->y(), top + 10) << "each move is relative to the bar where it then is";
}

TEST_F(SectionPanes, AWindowTooShortForTheBarSaysSoOncePerPress)
{
    layOut(400, true, true);
    setContentHeight(250);
    const int top = s->Separator1()->y();
    dragBar(*s->Separator1(), 3, {10, 20, 30});
    EXPECT_EQ(s->Separator1()->y(), top);
    EXPECT_EQ(dialogs.messages(), QStringList({"Oops--somehow the panels go too small! Watch out"}));
    dragBar(*s->Separator1(), 3, {10});
    EXPECT_EQ(dialogs.messages().size(), 2) << "a new press may say it again";
}

TEST_F(SectionPanes, DraggedBarsSurviveResizesAndReloadsUntilAPaneComesOrGoes)
{
    layOut(500, true, false);
    dragBarTo(*s->Separator1(), 150);
    setContentHeight(600);
    EXPECT_EQ(s->Separator1()->y(), 150);
    EXPECT_EQ(s->myPlotCanvas()->height(), 150);
    expectTopRowAtButton();
    EXPECT_EQ(s->mySectionCanvas().y() + s->mySectionCanvas().height(), 600 - 20);
    ASSERT_TRUE(s->loadModelData());
    EXPECT_EQ(s->Separator1()->y(), 150) << "same panes: nothing moved";
    openMagnetic();
    ASSERT_TRUE(s->loadModelData());
    EXPECT_EQ(s->Separator1()->y(), 600 * 2 / 3 + 16 - 25 - 8) << "a new pane lays the column out afresh";
}

TEST_F(SectionPanes, TheBarsShowTheSplitCursor)
{
    layOut(500, true, true);
    EXPECT_EQ(s->Separator1()->cursor().shape(), SeperatorCursor().shape());
    s->Separator2_MouseEnter();
    EXPECT_EQ(s->Separator2()->cursor().shape(), SeperatorCursor().shape());
    s->Separator2_MouseExit();
    EXPECT_EQ(s->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(s->Separator1()->cursor().shape(), SeperatorCursor().shape()) << "the bars keep their own";
}
