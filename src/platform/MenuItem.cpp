/*
 * Keeps a menu item's caption, shortcut and mark in its own fields and carries them over to a
 * QAction made as a child of the owner passed in.
 */
#include "platform/MenuItem.h"

#include <QKeySequence>

namespace veltrano {

MenuItem::MenuItem(const QString& name, MenuItemKind kind, QObject* owner)
    : name_(name), kind_(kind), action_(new QAction(owner))
{
    action_->setObjectName(name);
    // Without this, macOS may move the action into the application menu, judging by its caption.
    action_->setMenuRole(QAction::NoRole);
    if (kind == MenuItemKind::Separator)
        action_->setSeparator(true);
}

void MenuItem::setText(const QString& text)
{
    text_ = text;
    if (kind_ != MenuItemKind::Separator)
        action_->setText(text);
}

void MenuItem::setKeyboardShortcut(const QString& shortcut)
{
    shortcut_ = shortcut;
    QString qt = shortcut;
    // Only the text handed to Qt is changed: "Cmd+Shift+S" becomes "Ctrl+Shift+S", while shortcut_
    // keeps what was given.
    qt.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"), Qt::CaseInsensitive);
    action_->setShortcut(QKeySequence(qt, QKeySequence::PortableText));
}

void MenuItem::setChecked(bool on)
{
    checked_ = on;
    restoreMark();
}

void MenuItem::restoreMark()
{
    // An unchecked item shows no check box at all, as a plain menu item.
    if (checked_) {
        // Checkable comes first, as Qt shows no mark on an action that is not checkable.
        action_->setCheckable(true);
        action_->setChecked(true);
    } else {
        action_->setChecked(false);
        action_->setCheckable(false);
    }
}

void enableItem(MenuItem* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

void checkItem(MenuItem* item, bool on)
{
    if (item)
        item->setChecked(on);
}

bool isItemChecked(const MenuItem* item)
{
    return item && item->checked();
}

} // namespace veltrano
