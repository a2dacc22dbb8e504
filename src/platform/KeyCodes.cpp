/*
 * Reduces a key event to a short string, and that string back to a number, so that handlers
 * compare plain codes. keyText tries the fixed table first, then the key's own character under
 * Ctrl or Meta, then the typed text; keyCode reads the result back.
 */
#include "platform/KeyCodes.h"

#include <QKeyEvent>

namespace veltrano {

namespace {
int codeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Home: return KeyCode::Home;
    case Qt::Key_End: return KeyCode::End;
    case Qt::Key_Help: return KeyCode::Help;
    case Qt::Key_Backspace: return KeyCode::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return KeyCode::Tab;
    case Qt::Key_PageUp: return KeyCode::PageUp;
    case Qt::Key_PageDown: return KeyCode::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyCode::Return;
    case Qt::Key_Escape: return KeyCode::Escape;
    case Qt::Key_Left: return KeyCode::Left;
    case Qt::Key_Right: return KeyCode::Right;
    case Qt::Key_Up: return KeyCode::Up;
    case Qt::Key_Down: return KeyCode::Down;
    case Qt::Key_Delete: return KeyCode::Delete;
    default: break;
    }
    // F1 to F35 share one code, so the key text cannot tell them apart.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return KeyCode::FunctionKey;
    // Negative, so that keyText goes on to the typed character.
    return -1;
}
} // namespace

QString keyText(const QKeyEvent& event)
{
    // Looked up before the modifiers, so Ctrl+Left still gives 28.
    int code = codeOf(event.key());
    if (code >= 0)
        return QString(QChar(code));
    // With Ctrl the system reports a control character (Ctrl+M as a carriage
    // return); a shortcut is its key's own character instead.
    if ((event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && event.key() >= Qt::Key_Space
        && event.key() <= Qt::Key_AsciiTilde)
        return QString(QChar(event.key())).toLower();
    // A leading high surrogate keeps its second unit; otherwise one unit is kept.
    QString text = event.text();
    return text.isEmpty() ? QString() : text.left(text.at(0).isHighSurrogate() ? 2 : 1);
}

int keyCode(const QString& key)
{
    if (key.isEmpty())
        return 0;
    // The pair D83D DE00 gives 0x1F600.
    if (key.size() > 1 && key.at(0).isHighSurrogate() && key.at(1).isLowSurrogate())
        return static_cast<int>(QChar::surrogateToUcs4(key.at(0), key.at(1)));
    return key.at(0).unicode();
}

bool isNumberCharacter(int code)
{
    return (code >= '0' && code <= '9') || code == '-' || code == '+' || code == '.' || code == ',' || code == 'e'
        || code == 'E';
}

} // namespace veltrano
