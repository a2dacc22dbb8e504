/*
 * Works out where a window fits on its screen and moves or resizes it only if needed. The
 * arithmetic stands apart from the widget: keepOnScreen gathers the area, frame and smallest size,
 * and fittedContent turns them into a content rectangle. Frame margins count towards the space
 * used, but the result excludes them, as setGeometry expects.
 */
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace veltrano {

QRect fittedContent(const QRect& content, const QMargins& frame, const QSize& least, const QRect& area)
{
    const int width = std::max(std::min(content.width(), area.width() - frame.left() - frame.right()), least.width());
    const int height
        = std::max(std::min(content.height(), area.height() - frame.top() - frame.bottom()), least.height());
    int x = std::min(content.x(), area.x() + area.width() - frame.right() - width);
    int y = std::min(content.y(), area.y() + area.height() - frame.bottom() - height);
    // The left and top limits come last so that they win. In an area 800 wide starting at 0, with
    // no side frame, a least width of 900 first gives x = -100, then 0 here.
    x = std::max(x, area.x() + frame.left());
    y = std::max(y, area.y() + frame.top());
    return QRect(x, y, width, height);
}

namespace {

// The frame the window system draws around the window; while it draws none that is known,
// room for a title bar.
QMargins frameOf(const QWidget& window)
{
    const QRect content = window.geometry();
    const QRect frame = window.frameGeometry();
    if (!window.testAttribute(Qt::WA_Mapped) || frame == content)
        return QMargins(0, kTitleBarAllowance, 0, 0);
    return QMargins(content.left() - frame.left(), content.top() - frame.top(), frame.right() - content.right(),
        frame.bottom() - content.bottom());
}

} // namespace

void keepOnScreen(QWidget* window, bool firstShowing)
{
    if (!window || !window->isWindow())
        return;
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameOf(*window);
    // A widget without a size hint reports -1 by -1; expandedTo then keeps the set minimum.
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    const QRect content = window->geometry();
    const bool placed = window->testAttribute(Qt::WA_Moved) || (!firstShowing && window->isVisible());
    if (placed) {
        const QRect fitted = fittedContent(content, frame, least, area);
        if (fitted != content)
            window->setGeometry(fitted);
        return;
    }
    // Not yet placed: the size alone decides.
    const QRect fitted = fittedContent(QRect(area.topLeft() + QPoint(frame.left(), frame.top()), content.size()),
        frame, least, area);
    // Only sizes are compared: the position passed in was made up from the area's corner, so a
    // difference there says nothing about the window.
    if (fitted.size() != content.size())
        window->setGeometry(fitted);
}

} // namespace veltrano
