// Quitting the program: the application's quit request, then every window's close.
#pragma once

#include <functional>

namespace veltrano {

// Asks the program to quit; false when it did not (a window refused to close).
bool requestQuit();
// Replaces what requestQuit runs (the application writes its settings first);
// an empty handler restores closeAllWindowsAndQuit.
void setQuitHandler(std::function<bool()> handler);
// Closes every listed window front to back; when all agree, ends the event loop.
bool closeAllWindowsAndQuit();
// True while the windows are being closed for quitting, and after the loop was told to end.
bool quitting();
// Clears the quitting state (for tests that go on after a quit).
void resetQuitting();

} // namespace veltrano
