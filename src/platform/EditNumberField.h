// The number field of every window: lets through only keys that can be part of a number or move the caret.
#pragma once

#include <QLineEdit>

#include <functional>

namespace veltrano {

// Whether an event is a focus loss that commits a field's text: every focus loss but the one to a
// popup (the field's context menu, a list that drops down), after which the focus comes back to
// the field with its edit unfinished.
bool commitsFieldText(const QEvent& event);

// The number fields of a dialog, read when the dialog closes. `keepFieldText` records a field's
// text as the one it shows again; `fieldTakesText` tells whether the field's text is a number of
// its kind (the whole text one finite number, a whole number when `integer`; an empty text where
// `emptyTaken`) and keeps it, and otherwise beeps and shows the kept text again.
void keepFieldText(QLineEdit& field);
bool fieldTakesText(QLineEdit& field, bool integer, bool emptyTaken);

// A number field of a window given a text by the window (a stored value, perhaps rounded to the
// lists' digits): `giveFieldText` shows the text from its first character, a number too wide for
// the field cut to fit it (fitNumberText; again whenever the field's width changes), and
// remembers what it shows; `showsGivenText` tells whether the field still holds that with
// nothing typed into it since, so that leaving the field as it was given changes nothing (the
// value behind a rounded or cut text keeps every digit), while a number typed, even the text
// shown, is the user's.
void giveFieldText(QLineEdit& field, const QString& text);
bool showsGivenText(const QLineEdit& field);
// The width a line field's text has without scrolling: inside its frame and margins, the caret
// after the last character.
int fieldTextRoom(const QLineEdit& field);

class EditNumberField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditNumberField(QWidget* parent = nullptr);

    // The owner's key handler, asked first with the key's text (one character,
    // see KeyCodes.h); true means the owner dealt with the key and it is consumed.
    std::function<bool(const QString& key)> KeyDown;

    // True when the key is consumed: the owner's answer, else the filter's.
    bool Event_KeyDown(const QString& key);
    // Whether the filter alone lets a key through: control keys below code 20,
    // the four arrows and the characters of number text (isNumberCharacter).
    static bool passes(const QString& key);
    void Event_GotFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace veltrano
