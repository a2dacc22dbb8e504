/*
 * Ties a window's lifetime to the window list and its menu bar to the menu router. The constructor
 * attaches the bar, if there is one, before building it, then lists the window; the destructor
 * takes it off the list.
 */
#include "platform/BaseWindow.h"

#include "platform/ScreenFit.h"

#include <QMenuBar>
#include <QShowEvent>

namespace veltrano {

BaseWindow::BaseWindow(MenuBarModel* bar, int frameKind, QWidget* parent) : QMainWindow(parent), bar_(bar), handlers_(bar)
{
    if (bar_) {
        MenuRouter::instance().attach(bar_);
        setMenuBar(bar_->buildMenuBar(this));
    }
    WindowList::instance().add(this, frameKind);
}

BaseWindow::~BaseWindow()
{
    WindowList::instance().remove(this);
}

MenuItem* BaseWindow::menuItem(const QString& name) const
{
    return bar_ ? bar_->item(name) : nullptr;
}

void BaseWindow::setFrame(int top, int left, int height, int width)
{
    setGeometry(left, top, width, height);
}

void BaseWindow::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as after minimizing, and must not
    // use up the one-time fit.
    if (!shownBefore_ && !event->spontaneous()) {
        shownBefore_ = true;
        keepOnScreen(this, true);
    }
    QMainWindow::showEvent(event);
}

} // namespace veltrano
