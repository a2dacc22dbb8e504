// Helpers every window uses: the front window, stored frames, the unsaved-changes mark, the double-click time.
#pragma once

#include "model/OneBased.h"

#include <QRect>
#include <QString>

#include <cstdint>

class QWidget;

namespace veltrano::Utilities {

// The front-most visible document window, or none.
QWidget* FrontWindow();
// A stored frame fitted to the main screen's available area; elements 1..4 =
// top, left, height, width.
OneBased<int32_t> checkWindowLimits(int32_t top, int32_t left, int32_t height, int32_t width, int32_t minHeight,
    int32_t minWidth);
OneBased<int32_t> checkWindowLimits(int32_t top, int32_t left, int32_t height, int32_t width, int32_t minHeight,
    int32_t minWidth, const QRect& available);
// The window's unsaved-changes mark (throws NilObject without a window).
void SetWindowModified(QWidget* window, bool modified);
// A window's title as shown, without the unsaved-changes mark ("[*]" in the title).
QString titleWithoutMark(const QWidget* window);
// Shows `text` as the window's title (any "[*]" in it shown as written); the mark stays as it is.
void setTitleKeepingMark(QWidget* window, const QString& text);
// Double-click interval in ticks of 1/60 second.
int32_t GetDoubleClickTime();

} // namespace veltrano::Utilities
