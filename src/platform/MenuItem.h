// One named menu item over a shared QAction: caption, shortcut, check mark, enabled state.
#pragma once

#include <QAction>
#include <QString>

namespace veltrano {

enum class MenuItemKind { Menu, Plain, Separator, Quit, Preferences, AppleMenu };

// The item's state lives here once; every window's menu bar shows the same
// QAction, so a caption, a mark or an enabled state is shared by all of them.
class MenuItem {
public:
    MenuItem(const QString& name, MenuItemKind kind, QObject* owner);

    const QString& name() const { return name_; }
    MenuItemKind kind() const { return kind_; }
    QAction* action() const { return action_; }

    // Caption, "&" before the mnemonic; "-" is a separator.
    QString text() const { return text_; }
    void setText(const QString& text);

    // Shortcut text as "Cmd+O" ("Cmd" is the platform's command key, Ctrl here).
    QString keyboardShortcut() const { return shortcut_; }
    void setKeyboardShortcut(const QString& shortcut);

    bool autoEnable() const { return autoEnable_; }
    void setAutoEnable(bool on) { autoEnable_ = on; }

    bool checked() const { return checked_; }
    void setChecked(bool on);
    // Puts back the stored mark after Qt toggled the action on its own.
    void restoreMark();

    bool enabled() const { return action_->isEnabled(); }
    void setEnabled(bool on) { action_->setEnabled(on); }

private:
    QString name_;
    MenuItemKind kind_;
    QAction* action_;
    QString text_;
    QString shortcut_;
    bool autoEnable_ = false;
    bool checked_ = false;
};

// The same for an item that may be missing (nullptr): then nothing happens, or
// it counts as not checked.
void enableItem(MenuItem* item, bool on);
void checkItem(MenuItem* item, bool on);
bool isItemChecked(const MenuItem* item);

} // namespace veltrano
