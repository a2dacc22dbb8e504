#include "platform/EditNumberField.h"

#include "platform/Dialogs.h"
#include "platform/KeyCodes.h"

#include "model/NumberText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace veltrano {

bool commitsFieldText(const QEvent& event)
{
    return event.type() == QEvent::FocusOut
        && static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason;
}

namespace {

const char* const keptTextProperty = "keptNumberText";
const char* const givenTextProperty = "givenNumberText";

} // namespace

void keepFieldText(QLineEdit& field)
{
    field.setProperty(keptTextProperty, field.text());
}

bool fieldTakesText(QLineEdit& field, bool integer, bool emptyTaken)
{
    const std::string text = field.text().toStdString();
    const bool takes = (emptyTaken && field.text().isEmpty())
        || (integer ? typedInteger(text).has_value() : typedNumber(text).has_value());
    if (takes) {
        keepFieldText(field);
        return true;
    }
    dialogs().beep();
    field.setText(field.property(keptTextProperty).toString());
    return false;
}

void giveFieldText(QLineEdit& field, const QString& text)
{
    field.setProperty(givenTextProperty, text);
    field.setText(text);
}

bool showsGivenText(const QLineEdit& field)
{
    const QVariant given = field.property(givenTextProperty);
    return given.isValid() && field.text() == given.toString();
}

EditNumberField::EditNumberField(QWidget* parent) : QLineEdit(parent) {}

bool EditNumberField::passes(const QString& key)
{
    int n = keyCode(key);
    if (n < 20)
        return true;
    if (n >= KeyCode::Left && n <= KeyCode::Down)
        return true;
    return key.size() == 1 && isNumberCharacter(n);
}

bool EditNumberField::Event_KeyDown(const QString& key)
{
    if (KeyDown && KeyDown(key))
        return true;
    return !passes(key);
}

void EditNumberField::keyPressEvent(QKeyEvent* event)
{
    QString key = keyText(*event);
    if (KeyDown && KeyDown(key)) {
        event->accept();
        return;
    }
    // Shortcuts (copy, cut, paste, undo, select all) are never filtered; as
    // they type nothing, the field gets them without their text, so that a
    // key the field knows no shortcut for cannot slip a letter in.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        QKeyEvent shortcut(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
            event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
            static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&shortcut);
        event->setAccepted(shortcut.isAccepted());
        return;
    }
    if (!passes(key)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditNumberField::Event_GotFocus()
{
    selectAll();
}

void EditNumberField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from a popup (the field's context menu) the edit goes on where it was: a paste lands at
    // the caret.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    Event_GotFocus();
    // A click places the caret after the focus arrives: select again once it has.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &EditNumberField::Event_GotFocus);
}

} // namespace veltrano
