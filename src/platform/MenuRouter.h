// Runs menu commands (front window first, then the application) and keeps menus up to date.
#pragma once

#include "platform/MenuBarModel.h"
#include "platform/MenuHandlers.h"

#include <QObject>

class QKeySequence;

#include <functional>

namespace veltrano {

// A window that shows a menu bar and answers commands of its items.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    virtual MenuHandlers& menuHandlers() = 0;
    virtual MenuBarModel* menuBarModel() const = 0;
    // The window's own menu update: enabled states, marks, captions.
    virtual void Event_EnableMenuItems() {}
};

class MenuRouter : public QObject {
    Q_OBJECT
public:
    static MenuRouter& instance();

    // The application's bar, its handlers and its menu update.
    void setApplication(MenuBarModel* bar, MenuHandlers* handlers, std::function<void()> enableMenuItems);
    // Routes the commands and the menu updates of a bar; each bar once.
    void attach(MenuBarModel* bar);

    // The front-most visible window, when it is a menu host.
    MenuHost* frontHost() const;
    // The bar of the front window, or the application's.
    MenuBarModel* currentBar() const;

    // Commits the open cell edits of every list, then runs the command: the front window's handler, else the application's,
    // else the quit item's own action; then brings the menus up to date.
    bool dispatch(MenuItem& item);
    // Enables items with AutoEnable or with a handler (the front window's or
    // the application's), disables the rest, then runs the application's and
    // the front window's menu updates.
    void updateMenus();

protected:
    // Brings the menus up to date before a key that is an item's shortcut is matched against the
    // shortcuts, so that the shortcut meets the item's state of now.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuRouter();
    // Whether a key is the shortcut of an item of the current bar or the application's.
    bool isItemShortcut(const QKeySequence& key) const;
    MenuBarModel* appBar_ = nullptr;
    MenuHandlers* appHandlers_ = nullptr;
    std::function<void()> appEnable_;
    bool updating_ = false;
};

} // namespace veltrano
