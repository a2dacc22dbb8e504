// The section window's profile panes: showing and laying them out, and the separator bars' drags.
#include "section/SectionWindow.h"

#include "common/Cursors.h"
#include "platform/EditNumberField.h"
#include "modelwindow/ModelTable.h"
#include "platform/Dialogs.h"
#include "platform/ScreenFit.h"
#include "section/SeparatorBar.h"

#include "model/NumberText.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace veltrano {

namespace {

// Said when a separator is dragged while the window leaves the panes no room to move.
const QString panesTooSmall
    = QStringLiteral("The panes cannot be resized: the window is too short for them. Make the window taller first.");

} // namespace

void SectionWindow::adjustPlotPanel()
{
    ModelTable* m = myModelWindow;
    if (!m)
        return;
    // A pane for each set a window shows.
    const bool gravity = m->document().gravityStations()->shown().window;
    const bool magnetic = m->document().magneticStations()->shown().window;
    if (myPlotCanvas_->isVisibleTo(this) == gravity && magCanvas_->isVisibleTo(this) == magnetic)
        return;
    // The window grows first to the least height that the panes now shown need.
    const int32_t least = minimumColumnHeight(magnetic, gravity);
    const int32_t heightBefore = height();
    centralWidget()->setMinimumHeight(least);
    if (QLayout* frame = layout())
        frame->activate(); // the window's own least size follows now
    if (contentHeight() < least)
        resize(width(), height() + least - contentHeight());
    // A window that grew stays inside the screen.
    if (height() > heightBefore)
        keepOnScreen(this);
    myPlotCanvas_->setVisible(gravity);
    separator1_->setVisible(gravity);
    magCanvas_->setVisible(magnetic);
    separator2_->setVisible(magnetic);

    const double h = contentHeight();
    const int32_t b = bottomEF_->height();
    const int32_t n = newPolyButton_->height();
    const int32_t s2 = separator2_->height();
    if (!gravity && !magnetic) {
        moveControl(mySectionCanvas_, n + 6, toInt32(h - b - 6 - n));
        moveTop(newPolyButton_, 3);
    } else if (gravity != magnetic) {
        moveControl(mySectionCanvas_, toInt32(h / 2 + 16), toInt32(h / 2 - b - 18));
        moveTop(newPolyButton_, mySectionCanvas_->y() - n - 3);
        SeparatorBar* bar = gravity ? separator1_ : separator2_;
        SectionCanvas* pane = gravity ? myPlotCanvas_ : magCanvas_;
        moveTop(bar, newPolyButton_->y() - 8);
        moveControl(pane, 0, bar->y());
    } else {
        moveControl(mySectionCanvas_, toInt32(2 * h / 3 + 16), toInt32(h / 3 - b - 18));
        moveTop(newPolyButton_, mySectionCanvas_->y() - n - 3);
        moveTop(separator1_, newPolyButton_->y() - 8);
        const int32_t paneHeight = toInt32(separator1_->y() / 2.0 - s2);
        moveControl(myPlotCanvas_, separator1_->y() - paneHeight - 1, paneHeight);
        moveTop(separator2_, myPlotCanvas_->y() - s2 - 1);
        moveControl(magCanvas_, 0, separator2_->y());
    }
    alignTopRow({leftEF_, leftText_, rightEF_, rightText_, topEF_, topText_});
    // Where the window is too low for these places, the panes give up the room first.
    keepColumn();
    fitColumn(mySectionCanvas_->y() - newPolyButton_->y() - n);
}

Column SectionWindow::currentColumn() const
{
    Column c;
    auto span = [](const QWidget* w) { return Span{w->y(), w->height()}; };
    c.magnetic = magCanvas_->isVisibleTo(this);
    c.gravity = myPlotCanvas_->isVisibleTo(this);
    c.magPane = span(magCanvas_);
    c.magBar = span(separator2_);
    c.gravPane = span(myPlotCanvas_);
    c.gravBar = span(separator1_);
    c.rowTop = newPolyButton_->y();
    c.section = span(mySectionCanvas_);
    return c;
}

void SectionWindow::keepColumn()
{
    keptColumn_ = currentColumn();
    keptHeight_ = contentHeight();
}

void SectionWindow::fitColumn(int32_t gap)
{
    placeColumn(layOutColumn(keptColumn_, keptHeight_, contentHeight(), newPolyButton_->height(), gap));
}

void SectionWindow::placeColumn(const Column& c)
{
    const Column now = currentColumn();
    auto place = [this](QWidget* w, const Span& was, const Span& to) {
        if (was.top != to.top || was.height != to.height)
            moveControl(w, to.top, to.height);
    };
    place(magCanvas_, now.magPane, c.magPane);
    place(separator2_, now.magBar, c.magBar);
    place(myPlotCanvas_, now.gravPane, c.gravPane);
    place(separator1_, now.gravBar, c.gravBar);
    if (now.rowTop != c.rowTop) {
        moveTop(newPolyButton_, c.rowTop);
        alignTopRow({leftEF_, leftText_, rightEF_, rightText_, topEF_, topText_});
    }
    if (now.section.top != c.section.top || now.section.height != c.section.height)
        moveSection(c.section.top, c.section.height);
    // A pane whose size changed lays its plot out again now.
    if (c.magnetic && now.magPane.height != c.magPane.height)
        magCanvas_->Resize_Canvas();
    if (c.gravity && now.gravPane.height != c.gravPane.height)
        myPlotCanvas_->Resize_Canvas();
}

void SectionWindow::Separator1_MouseEnter()
{
    separator1_->setCursor(SeperatorCursor());
}

void SectionWindow::Separator2_MouseEnter()
{
    separator2_->setCursor(SeperatorCursor());
}

void SectionWindow::Separator1_MouseExit()
{
    setCursor(Qt::ArrowCursor);
}

void SectionWindow::Separator2_MouseExit()
{
    setCursor(Qt::ArrowCursor);
}

bool SectionWindow::Separator1_MouseDown(int32_t, int32_t y)
{
    yDragOffset = y;
    oopsShown_ = false;
    return true;
}

bool SectionWindow::Separator2_MouseDown(int32_t, int32_t y)
{
    yDragOffset = y;
    oopsShown_ = false;
    return true;
}

std::optional<int32_t> SectionWindow::dragTarget(SeparatorBar* bar, int32_t y, int32_t smallest, int32_t largest,
    const QString& tooSmall)
{
    int32_t t = bar->y() + y - yDragOffset;
    if (t == bar->y())
        return std::nullopt;
    if (smallest > largest) {
        // Once per press: the drag goes on sending moves while the button is down.
        if (!oopsShown_) {
            oopsShown_ = true;
            dialogs().message(this, tooSmall);
        }
        return std::nullopt;
    }
    t = std::clamp(t, smallest, largest);
    if (t == bar->y())
        return std::nullopt;
    return t;
}

void SectionWindow::sectionBelowButton()
{
    const int32_t top = newPolyButton_->y() + newPolyButton_->height() + 1;
    const int32_t bottomEdge = mySectionCanvas_->y() + mySectionCanvas_->height();
    moveSection(top, bottomEdge - top);
}

void SectionWindow::moveSection(int32_t top, int32_t height)
{
    // Moved where it stays shown: a section hidden for its move handed the keyboard focus on
    // to the Left field, and the arrow keys no longer reached the bodies.
    moveControl(mySectionCanvas_, top, height);
}

void SectionWindow::Separator1_MouseDrag(int32_t, int32_t y)
{
    SeparatorBar* bar = separator1_;
    const int32_t h = contentHeight();
    const int32_t smallest
        = magCanvas_->isVisibleTo(this) ? separator2_->y() + separator2_->height() + kPaneRoom : kPaneRoom;
    const int32_t largest = h - bar->height() - kBelowLowestBar;
    const auto t = dragTarget(bar, y, smallest, largest, panesTooSmall);
    if (!t)
        return;
    moveTop(bar, *t);
    moveControl(myPlotCanvas_, myPlotCanvas_->y(), bar->y() - myPlotCanvas_->y());
    myPlotCanvas_->Resize_Canvas();
    moveTop(newPolyButton_, bar->y() + bar->height() + 1);
    alignTopRow({rightText_, leftText_, leftEF_, rightEF_, topText_, topEF_});
    sectionBelowButton();
    keepColumn();
}

void SectionWindow::Separator2_MouseDrag(int32_t, int32_t y)
{
    SeparatorBar* bar = separator2_;
    const bool gravity = myPlotCanvas_->isVisibleTo(this);
    const int32_t largest
        = gravity ? separator1_->y() - bar->height() - kPaneRoom : contentHeight() - bar->height() - kBelowLowestBar;
    const auto t = dragTarget(bar, y, kPaneRoom, largest, panesTooSmall);
    if (!t)
        return;
    moveTop(bar, *t);
    moveControl(magCanvas_, magCanvas_->y(), bar->y() - 1);
    magCanvas_->Resize_Canvas();
    const int32_t below = bar->y() + bar->height() + 1;
    if (gravity) {
        // The gravity pane's top follows the bar; its bottom edge, and all below it, stay.
        const int32_t bottomEdge = myPlotCanvas_->y() + myPlotCanvas_->height();
        myPlotCanvas_->hide();
        moveControl(myPlotCanvas_, below, bottomEdge - below);
        myPlotCanvas_->show();
        keepColumn();
        return;
    }
    moveTop(newPolyButton_, below);
    alignTopRow({leftEF_, leftText_, rightEF_, rightText_, topText_, topEF_});
    sectionBelowButton();
    keepColumn();
}

} // namespace veltrano
