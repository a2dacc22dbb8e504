/*
 * Keeps the program's windows in one front-to-back vector and reorders it as Qt reports them shown
 * or activated. The first add made while an application object exists hooks the application's
 * events, and eventFilter then passes listed windows to bringToFront. Entries hold guarded
 * pointers, so a destroyed window reads as null until prune drops it.
 */
#include "platform/WindowList.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>

namespace veltrano {

WindowList& WindowList::instance()
{
    // Allocated once and not deleted, so the list stays usable while other static objects are
    // destroyed at exit.
    static WindowList* list = new WindowList;
    return *list;
}

WindowList::WindowList() = default;

void WindowList::prune() const
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                       [](const Entry& e) { return e.window.isNull(); }),
        entries_.end());
}

int WindowList::indexOf(const QWidget* window) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].window == window)
            return static_cast<int>(i);
    return -1;
}

void WindowList::add(QWidget* window, int frameKind)
{
    if (!window)
        return;
    if (!filterInstalled_ && qApp) {
        qApp->installEventFilter(this);
        filterInstalled_ = true;
    }
    prune();
    int i = indexOf(window);
    // Erasing first keeps one entry per window and lets the new frame kind replace the old one.
    if (i >= 0)
        entries_.erase(entries_.begin() + i);
    entries_.insert(entries_.begin(), Entry{window, frameKind});
}

void WindowList::remove(QWidget* window)
{
    int i = indexOf(window);
    if (i >= 0)
        entries_.erase(entries_.begin() + i);
    prune();
}

void WindowList::bringToFront(QWidget* window)
{
    prune();
    int i = indexOf(window);
    // Covers both unlisted (-1) and already in front (0). Otherwise, with A, B, C listed, raising
    // C gives C, A, B.
    if (i <= 0)
        return;
    Entry e = entries_[static_cast<std::size_t>(i)];
    entries_.erase(entries_.begin() + i);
    entries_.insert(entries_.begin(), e);
}

int WindowList::count() const
{
    prune();
    return static_cast<int>(entries_.size());
}

QWidget* WindowList::window(int index) const
{
    prune();
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].window.data();
}

int WindowList::frameKind(const QWidget* window) const
{
    int i = indexOf(window);
    return i >= 0 ? entries_[static_cast<std::size_t>(i)].frameKind : -1;
}

bool WindowList::contains(const QWidget* window) const
{
    prune();
    return indexOf(window) >= 0;
}

bool WindowList::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Show)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || indexOf(widget) < 0)
        return false;
    // Reordered before the signal, so a listener finds this window at index 0.
    bringToFront(widget);
    if (type == QEvent::WindowActivate)
        emit activated(widget);
    // The event is only observed; false lets it go on to the window.
    return false;
}

} // namespace veltrano
