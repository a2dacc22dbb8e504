// The number field of every window: lets through only keys that can make a number or move the caret.
#pragma once

#include <QLineEdit>

#include <functional>

namespace veltrano {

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
    // digits, the four arrows, "-" and ".".
    static bool passes(const QString& key);
    void Event_GotFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace veltrano
