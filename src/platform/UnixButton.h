// The push button of most windows: the platform's push button, unchanged.
#pragma once

#include <QPushButton>

namespace veltrano {

class UnixButton : public QPushButton {
    Q_OBJECT
public:
    explicit UnixButton(const QString& caption = QString(), QWidget* parent = nullptr) : QPushButton(caption, parent)
    {
        Event_Open();
    }
    // The button's open event: nothing to do.
    void Event_Open() {}
};

} // namespace veltrano
