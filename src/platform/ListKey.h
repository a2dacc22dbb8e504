// A key press as the list's key events hand it to their owners: one character, as typed.
#pragma once

#include "platform/KeyCodes.h"

#include <QString>
#include <Qt>

class QKeyEvent;

namespace veltrano {

// The key of a KeyDown or CellKeyDown event. Keys that type no character carry the
// control character the windows test for: Left 28, Right 29, Up 30, Down 31, Tab 9
// (Shift-Tab is Tab with shift set), Return 13, Enter 3, Backspace 8, Escape 27,
// forward Delete 127, Home 1, End 4, Page Up 11, Page Down 12.
struct ListKey {
    QString key;                      // the character; empty for a key that types none
    bool shift = false;               // Shift was held
    Qt::KeyboardModifiers modifiers;  // every modifier held
    int qtKey = 0;                    // Qt's key code

    // Code of the first character, 0 when there is none.
    int code() const { return key.isEmpty() ? 0 : key.at(0).unicode(); }
    bool isTab() const { return code() == 9; }
    // A character a number cell takes besides the control keys (isNumberCharacter).
    bool isNumberKey() const { return key.size() == 1 && isNumberCharacter(code()); }
};

// Translates Qt's key event. Returns false for a key that has no character for the
// list's owner (a lone modifier, a function key, a Ctrl or Meta shortcut): such keys
// reach no handler and keep their usual meaning.
bool listKeyFromEvent(const QKeyEvent& event, ListKey* out);

} // namespace veltrano
