#include "common/WindowHelpers.h"

#include "platform/WindowList.h"

#include "model/NilObject.h"
#include "model/NumberText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>

namespace veltrano::Utilities {

QWidget* FrontWindow()
{
    WindowList& list = WindowList::instance();
    int n = list.count();
    for (int i = 0; i < n; ++i) {
        QWidget* w = list.window(i);
        if (w && list.frameKind(w) == DocumentFrame && w->isVisible())
            return w;
    }
    return nullptr;
}

OneBased<int32_t> checkWindowLimits(int32_t top, int32_t left, int32_t height, int32_t width, int32_t minHeight,
    int32_t minWidth)
{
    QRect available(0, 0, 1024, 768);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry();
    return checkWindowLimits(top, left, height, width, minHeight, minWidth, available);
}

OneBased<int32_t> checkWindowLimits(int32_t top, int32_t left, int32_t height, int32_t width, int32_t minHeight,
    int32_t minWidth, const QRect& available)
{
    // Sums in 64 bits so that extreme stored values cannot overflow; every
    // result is stored back through the one saturating conversion.
    using W = int64_t;
    W aTop = available.top(), aLeft = available.left(), aHeight = available.height(), aWidth = available.width();
    W t = std::max<W>(top, aTop + 22);
    W l = std::max<W>(left, aLeft);
    // A negative size fits any screen but makes no window: it takes the window's minimum, before
    // the fit is checked, so that a frame checked once comes back the same when checked again.
    W h = height < 0 ? minHeight : height;
    W w = width < 0 ? minWidth : width;
    if (aHeight < h + t) {
        h = aHeight - t;
        if (h < minHeight) {
            t = aHeight - minHeight;
            h = minHeight;
        }
    }
    if (aWidth < w + l) {
        w = aWidth - l;
        if (w < minWidth) {
            l = aWidth - minWidth;
            w = minWidth;
        }
    }
    if (h < 0)
        h = minHeight;
    if (w < 0)
        w = minWidth;
    OneBased<int32_t> frame(4);
    frame(1) = toInt32(double(t));
    frame(2) = toInt32(double(l));
    frame(3) = toInt32(double(h));
    frame(4) = toInt32(double(w));
    return frame;
}

void SetWindowModified(QWidget* window, bool modified)
{
    if (!window)
        throw NilObject("SetWindowModified without a window");
    window->setWindowModified(modified);
}

int32_t GetDoubleClickTime()
{
    return toInt32(QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60.0 / 1000.0);
}

QString titleWithoutMark(const QWidget* window)
{
    QString title = window->windowTitle();
    // "[*]" marks where the unsaved-changes mark goes; "[*][*]" is a literal "[*]".
    title.replace(QStringLiteral("[*][*]"), QStringLiteral("\x01"));
    title.remove(QStringLiteral("[*]"));
    title.replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
    return title;
}

void setTitleKeepingMark(QWidget* window, const QString& text)
{
    QString escaped = text;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    const bool modified = window->isWindowModified();
    window->setWindowTitle(escaped + QStringLiteral("[*]"));
    window->setWindowModified(modified);
}

} // namespace veltrano::Utilities
