/*
 * Fills a ListKey from a key press: a key in the table gives its control character, another key
 * its typed text, and a press with neither is refused. `out` is written only on success and may be
 * null.
 */
#include "platform/ListKey.h"

#include <QKeyEvent>

namespace veltrano {

namespace {

// Character codes of the keys that type nothing themselves.
int controlCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return 28;
    case Qt::Key_Right: return 29;
    case Qt::Key_Up: return 30;
    case Qt::Key_Down: return 31;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: return 13;
    // The keypad's Enter stays apart from Return here, while keyText gives 13 for both.
    case Qt::Key_Enter: return 3;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 127;
    case Qt::Key_Home: return 1;
    case Qt::Key_End: return 4;
    case Qt::Key_PageUp: return 11;
    case Qt::Key_PageDown: return 12;
    default: return 0;
    }
}

} // namespace

bool listKeyFromEvent(const QKeyEvent& event, ListKey* out)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const int code = controlCode(event.key());
    ListKey key;
    key.qtKey = event.key();
    key.modifiers = mods;
    // Shift+Tab arrives as Backtab, which counts as shifted by itself.
    key.shift = mods.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    // Table keys skip the shortcut test, so Ctrl+Left passes as 28.
    if (code != 0) {
        key.key = QString(QChar(code));
    } else {
        const QString text = event.text();
        // Shortcuts with Ctrl or Meta (copy, paste, select all) stay with the editor.
        const bool shortcut = mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier);
        if (text.isEmpty() || shortcut || text.at(0).unicode() < 32)
            return false;
        key.key = text;
    }
    if (out)
        *out = key;
    return true;
}

} // namespace veltrano
