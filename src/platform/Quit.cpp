/*
 * Quits in two passes over a copy of the window list: every window is asked, then every window is
 * closed, and the event loop ends only after both succeed. Two flags show how far this has come,
 * and a refusal in either pass clears them.
 */
#include "platform/Quit.h"

#include "platform/BaseWindow.h"
#include "platform/WindowList.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace veltrano {

namespace {
std::function<bool()>& handler()
{
    static std::function<bool()> h;
    return h;
}
bool quittingNow = false;
bool answeredNow = false;
} // namespace

bool requestQuit()
{
    if (handler())
        return handler()();
    return closeAllWindowsAndQuit();
}

void setQuitHandler(std::function<bool()> h)
{
    handler() = std::move(h);
}

bool closeAllWindowsAndQuit()
{
    WindowList& list = WindowList::instance();
    std::vector<QPointer<QWidget>> windows;
    // A window destroyed along the way turns its pointer null and is skipped.
    for (int i = 0; i < list.count(); ++i)
        windows.emplace_back(list.window(i));
    quittingNow = true;
    // Every window answers before any closes: a Cancel anywhere leaves them all open.
    for (auto& w : windows) {
        auto* asked = qobject_cast<BaseWindow*>(w.data());
        if (asked && !asked->askBeforeQuit()) {
            quittingNow = false;
            return false;
        }
    }
    answeredNow = true;
    for (auto& w : windows) {
        // A refusal here stops the quit, but windows closed earlier in this loop stay closed.
        if (w && !w->close()) {
            quittingNow = false;
            answeredNow = false;
            return false;
        }
    }
    // quittingNow stays true after success, until resetQuitting.
    answeredNow = false;
    QCoreApplication::quit();
    return true;
}

bool quitQuestionsAnswered()
{
    return answeredNow;
}

bool quitting()
{
    return quittingNow;
}

void resetQuitting()
{
    quittingNow = false;
    answeredNow = false;
}

} // namespace veltrano
