// Keeping a window inside the available area of its screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace veltrano {

// The room a window system's frame takes around a window's content while it is not yet
// known: a title bar above it.
inline constexpr int kTitleBarAllowance = 22;

// Where a window's content goes so that the window, frame included, lies inside `area`:
// its size cut to the area but never below `least`, then its place moved in from the right
// and bottom and, where it is still larger than the area, from the left and top (its title
// bar stays reachable).
QRect fittedContent(const QRect& content, const QMargins& frame, const QSize& least, const QRect& area);

// Fits a top-level window into the available area of its screen. A window that has a place
// (moved there by the program, or shown) is moved and cut to fit; one being shown for the
// first time (`firstShowing`) that the window system is still to place keeps that to the
// window system unless it is too large for the area, when it is cut and placed at the
// area's top left. A window that fits is left as it is.
void keepOnScreen(QWidget* window, bool firstShowing = false);

} // namespace veltrano
