// A document window of the program: listed, showing its bar, answering commands by name.
#pragma once

#include "platform/MenuRouter.h"
#include "platform/WindowList.h"

#include <QMainWindow>

namespace veltrano {

class BaseWindow : public QMainWindow, public MenuHost {
    Q_OBJECT
public:
    // bar: the shared menu bar this window shows (none for a window without one).
    explicit BaseWindow(MenuBarModel* bar, int frameKind = DocumentFrame, QWidget* parent = nullptr);
    ~BaseWindow() override;

    MenuHandlers& menuHandlers() override { return handlers_; }
    MenuBarModel* menuBarModel() const override { return bar_; }
    // The item of that name in this window's bar, ignoring case; none when absent.
    MenuItem* menuItem(const QString& name) const;

    // The window's frame as the program stores it: content area in screen pixels.
    int top() const { return geometry().top(); }
    int left() const { return geometry().left(); }
    int height() const { return geometry().height(); }
    int width() const { return geometry().width(); }
    void setFrame(int top, int left, int height, int width);

    // Quitting asks every window this before it closes any: a window with unsaved
    // changes asks the user; false when the user cancelled the quit. A window that
    // answered is not asked again while the windows close for that quit.
    virtual bool askBeforeQuit() { return true; }

protected:
    // The first showing keeps the window inside the screen's available area.
    void showEvent(QShowEvent* event) override;

private:
    MenuBarModel* bar_;
    MenuHandlers handlers_;
    bool shownBefore_ = false;
};

} // namespace veltrano
