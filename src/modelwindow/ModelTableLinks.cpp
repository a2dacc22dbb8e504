// The model window's links: opening the section and data windows, the Window menu, closing companions, section bounds.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"

#include "platform/Dialogs.h"
#include "platform/Quit.h"
#include "platform/ScreenFit.h"
#include "platform/WindowList.h"

#include "model/MissingValue.h"
#include "model/NumberText.h"
#include "model/TidyRange.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace veltrano {

namespace {

// A window the model window opened is placed at its stored frame when one is
// stored (a height above 100 pixels), kept inside the screen; otherwise it keeps its own.
void restoreFrame(QWidget* window, const OneBased<int32_t>& frame)
{
    if (!window || frame.ubound() < 4 || frame(3) <= 100)
        return;
    window->setGeometry(frame(2), frame(1), frame(4), frame(3));
    keepOnScreen(window);
}

void bringForward(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

// A window that could not start is closed rather than left open without a model.
void closeUnstarted(WindowLink* link)
{
    if (link && link->window())
        link->window()->close();
}

bool noStations(const DataLimits& limits)
{
    return isMissingValue(toInt32(limits.left));
}

// The frame of all data is rounded to one significant digit of its width more than the lists
// show, and to no fewer than four: rounding outward widens it by a thousandth at most.
int32_t frameDigits(int32_t listDigits)
{
    constexpr int32_t fewest = 3;
    return std::max(listDigits, fewest) + 1;
}

} // namespace

void ModelTable::OpenDataWindow()
{
    if (gravityWindow()) {
        bringForward(gravityWindow()->window());
        return;
    }
    DataWindowLink* made = neighbours().newDataWindow ? neighbours().newDataWindow() : nullptr;
    linkGravityWindow(made);
    if (made)
        restoreFrame(made->window(), storedFrame(OtherWindow::Gravity));
    if (!made || !made->start(*this)) {
        dialogs().message(this, QStringLiteral("Error in opening Gravity Data Window"));
        linkGravityWindow(nullptr);
        closeUnstarted(made);
    }
}

void ModelTable::OpenMagWindow()
{
    if (magneticWindow()) {
        bringForward(magneticWindow()->window());
        return;
    }
    MagWindowLink* made = neighbours().newMagWindow ? neighbours().newMagWindow() : nullptr;
    linkMagneticWindow(made);
    if (made)
        restoreFrame(made->window(), storedFrame(OtherWindow::Magnetic));
    if (!made || !made->start(*this)) {
        linkMagneticWindow(nullptr);
        closeUnstarted(made);
    }
}

SectionWindowLink* ModelTable::OpenSectionWindow()
{
    if (sectionWindow()) {
        bringForward(sectionWindow()->window());
        return sectionWindow();
    }
    SectionWindowLink* made = neighbours().newSectionWindow ? neighbours().newSectionWindow(*this) : nullptr;
    if (!made)
        return nullptr;
    restoreFrame(made->window(), storedFrame(OtherWindow::Section));
    // The section opens on the bounds Show All sets.
    includeAllData();
    if (!made->showModel()) {
        closeUnstarted(made);
        return nullptr;
    }
    linkSectionWindow(made);
    return sectionWindow();
}

bool ModelTable::_WindowData_Action()
{
    OpenDataWindow();
    return true;
}

bool ModelTable::_WindowMagneticData_Action()
{
    OpenMagWindow();
    return true;
}

bool ModelTable::_WindowSection_Action()
{
    return OpenSectionWindow() != nullptr;
}

int ModelTable::companionWindows(const QWidget* closing) const
{
    WindowList& list = WindowList::instance();
    int count = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QWidget* w = list.window(i);
        if (w && w != this && w != closing && w->isVisible() && !isHelpViewer(w))
            ++count;
    }
    return count;
}

void ModelTable::checkClosedWindows(const QWidget* closing)
{
    // While quitting every window closes anyway; a visible model window stays.
    if (quitting() || isVisible())
        return;
    if (companionWindows(closing) > 0)
        return;
    // Nothing the user can see is left: close as the last window does.
    QPointer<ModelTable> self(this);
    closingWindow_ = closing;
    const bool closed = close();
    if (!self)
        return;
    closingWindow_ = nullptr;
    // A cancelled close keeps the model, and the model window comes back into view.
    if (!closed && !quitting())
        show();
}

void ModelTable::includeAllData()
{
    // Nothing yet: any body or station, however far out, narrows these.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double left = inf;
    double right = -inf;
    double top = inf;
    double depth = -inf;
    const ModelDocument& doc = doc_;
    if (gravityWindow() && doc.view().useGravity) {
        const DataLimits g = gravityWindow()->myDataLimits();
        if (!noStations(g)) {
            left = g.left;
            right = g.right;
            top = g.top;
            depth = g.bottom;
        }
    }
    if (magneticWindow() && (doc.view().useInduced || doc.view().useRemanent)) {
        const DataLimits m = magneticWindow()->myDataLimits();
        if (!noStations(m)) {
            right = std::max(right, m.right);
            left = std::min(left, m.left);
            top = std::min(top, m.top);
            depth = std::max(depth, m.bottom);
        }
    }
    for (const BodyRef& b : doc.bodies()) {
        if (!b || !b->myShape)
            continue;
        const PolygonThing& shape = *b->myShape;
        left = std::min(left, shape.left_raw_m());
        right = std::max(right, shape.right_raw_m());
        // Elevations turned into depths: the deepest vertex is the polygon's top_raw_m.
        depth = std::max(depth, -shape.top_raw_m());
        top = std::min(top, -shape.bottom_raw_m());
    }
    if (left < right) {
        const double width = right - left;
        if (!(top < depth)) {
            // No depth range (every point at one depth): give it one.
            depth += 0.2 * width;
            top -= 0.2 * width;
        }
        const double height = depth - top;
        const double newRight = right + 0.05 * width;
        const double newLeft = left - 0.05 * width;
        const double newTop = top - 0.05 * height;
        const double newBottom = depth + 0.05 * height;
        // Bodies or stations near the largest numbers a double holds: no frame of them
        // has a width and a height, and the bounds stay.
        if (!std::isfinite(newRight - newLeft)) {
            dialogs().message(this, QString::fromUtf8(kTooWide));
        } else if (!std::isfinite(newBottom - newTop)) {
            dialogs().message(this, QString::fromUtf8(kTooDeep));
        } else {
            // The frame's ends rounded outward to short numbers in the unit shown, so that each
            // bound field reads short and gives back the bound the section uses.
            const double du = doc.units().distanceUnit;
            const int32_t digits = frameDigits(settings().significantDigits);
            const auto across = tidyRange(newLeft, newRight, du, digits);
            const auto down = tidyRange(newTop, newBottom, du, digits);
            doc_.setEdges(SectionEdges{across ? across->first : newLeft, across ? across->second : newRight,
                down ? down->first : newTop, down ? down->second : newBottom});
        }
    }
}

void ModelTable::linkGravityWindow(DataWindowLink* w)
{
    if (myDataWindow && static_cast<DataWindowLink*>(myMagWindow) != myDataWindow)
        doc_.removeListener(myDataWindow);
    myDataWindow = w;
    doc_.addListener(w);
}

void ModelTable::linkMagneticWindow(MagWindowLink* w)
{
    if (myMagWindow && static_cast<DataWindowLink*>(myMagWindow) != myDataWindow)
        doc_.removeListener(myMagWindow);
    myMagWindow = w;
    doc_.addListener(w);
}

void ModelTable::unlinkWindow(const DataWindowLink* window)
{
    if (myDataWindow == window)
        myDataWindow = nullptr;
    if (myMagWindow && static_cast<const DataWindowLink*>(myMagWindow) == window)
        myMagWindow = nullptr;
    // Only a window no longer linked stops listening.
    for (DataWindowLink* linked : {myDataWindow, static_cast<DataWindowLink*>(myMagWindow)})
        if (linked == window)
            return;
    doc_.removeListener(const_cast<DataWindowLink*>(window));
}

void ModelTable::linkSectionWindow(SectionWindowLink* w)
{
    if (mySectionWindow)
        doc_.removeListener(mySectionWindow);
    mySectionWindow = w;
    doc_.addListener(w);
}

void ModelTable::unlinkWindow(const SectionWindowLink* window)
{
    if (mySectionWindow == window)
        linkSectionWindow(nullptr);
}

const OneBased<int32_t>& ModelTable::storedFrame(OtherWindow which) const
{
    return which == OtherWindow::Gravity ? gravWinLimits : which == OtherWindow::Magnetic ? magWinLimits : sectionWinLimits;
}

void ModelTable::keepFrame(OtherWindow which, int32_t top, int32_t left, int32_t height, int32_t width)
{
    OneBased<int32_t>& frame = which == OtherWindow::Gravity ? gravWinLimits
        : which == OtherWindow::Magnetic                      ? magWinLimits
                                                              : sectionWinLimits;
    if (frame.ubound() < 4)
        frame.resize(4);
    frame(1) = top;
    frame(2) = left;
    frame(3) = height;
    frame(4) = width;
}

} // namespace veltrano
