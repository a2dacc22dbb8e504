// Quitting the program: the application's quit request, then every window's close.
#pragma once

#include <functional>

namespace veltrano {

// Asks the program to quit; false when it did not (a window refused to close).
bool requestQuit();
// Replaces what requestQuit runs (the application writes its settings first);
// an empty handler restores closeAllWindowsAndQuit.
void setQuitHandler(std::function<bool()> handler);
// Asks every listed window front to back whether it may close (askBeforeQuit); when
// all agree, closes them front to back and, when all closed, ends the event loop. A
// window that cancels leaves every window as it was.
bool closeAllWindowsAndQuit();
// True while the windows close after every one of them agreed to quit: a window
// does not ask its question again then.
bool quitQuestionsAnswered();
// True while the windows are being closed for quitting, and after the loop was told to end.
bool quitting();
// Clears the quitting state (for tests that go on after a quit).
void resetQuitting();

} // namespace veltrano
