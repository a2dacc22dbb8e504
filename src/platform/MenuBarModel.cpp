/*
 * Keeps a two-level menu tree and builds Qt menu bars from it. A menu is added first, then items
 * are appended to it by name; a bar takes the items in the tree when it is built, so one appended
 * later does not appear in it. Because the bars share the items' actions, a choice in any window
 * comes back through the one chosen signal.
 */
#include "platform/MenuBarModel.h"

#include <QMenu>
#include <QMenuBar>

#include <stdexcept>

namespace veltrano {

MenuBarModel::MenuBarModel(const QString& name) : name_(name)
{
    setObjectName(name);
}

MenuBarModel::~MenuBarModel() = default;

// The pointer leads into menus_, so the next addMenu may leave it dangling; a MenuItem stays where
// it is, being held by unique_ptr.
MenuBarModel::Menu* MenuBarModel::findMenu(const QString& name)
{
    for (auto& menu : menus_)
        if (menu.item->name().compare(name, Qt::CaseInsensitive) == 0)
            return &menu;
    return nullptr;
}

MenuItem& MenuBarModel::addMenu(const QString& name, bool autoEnable, const QString& text)
{
    Menu menu;
    menu.item = std::make_unique<MenuItem>(name, MenuItemKind::Menu, this);
    menu.item->setAutoEnable(autoEnable);
    menu.item->setText(text);
    menus_.push_back(std::move(menu));
    return *menus_.back().item;
}

MenuItem& MenuBarModel::append(const QString& menuName, const QString& name, MenuItemKind kind,
    bool autoEnable, const QString& text, const QString& shortcut)
{
    Menu* menu = findMenu(menuName);
    if (!menu)
        throw std::logic_error("no menu named " + menuName.toStdString());
    auto item = std::make_unique<MenuItem>(name, kind, this);
    item->setAutoEnable(autoEnable);
    item->setText(text);
    if (kind != MenuItemKind::Separator)
        item->setKeyboardShortcut(shortcut);
    MenuItem* raw = item.get();
    connect(raw->action(), &QAction::triggered, this, [this, raw] {
        // Qt has already toggled a checkable action when triggered arrives, so the stored mark is
        // put back before listeners see the item: a checked item stays checked until setChecked
        // changes it.
        raw->restoreMark();
        emit chosen(raw);
    });
    menu->children.push_back(std::move(item));
    return *raw;
}

// Looks at each menu's own name before its items, so of two equal names the first in bar order is
// found.
MenuItem* MenuBarModel::item(const QString& name) const
{
    for (const auto& menu : menus_) {
        if (menu.item->name().compare(name, Qt::CaseInsensitive) == 0)
            return menu.item.get();
        for (const auto& child : menu.children)
            if (child->name().compare(name, Qt::CaseInsensitive) == 0)
                return child.get();
    }
    return nullptr;
}

std::vector<MenuItem*> MenuBarModel::items() const
{
    std::vector<MenuItem*> all;
    for (const auto& menu : menus_) {
        all.push_back(menu.item.get());
        for (const auto& child : menu.children)
            all.push_back(child.get());
    }
    return all;
}

std::vector<MenuItem*> MenuBarModel::itemsOf(const QString& menuName) const
{
    std::vector<MenuItem*> list;
    for (const auto& menu : menus_)
        if (menu.item->name().compare(menuName, Qt::CaseInsensitive) == 0)
            for (const auto& child : menu.children)
                list.push_back(child.get());
    return list;
}

std::vector<MenuItem*> MenuBarModel::menus() const
{
    std::vector<MenuItem*> list;
    for (const auto& menu : menus_)
        list.push_back(menu.item.get());
    return list;
}

QMenuBar* MenuBarModel::buildMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    // Keeps the bar inside its window where the platform would otherwise show it in a global menu
    // bar.
    bar->setNativeMenuBar(false);
    for (const auto& menu : menus_) {
        QMenu* qmenu = bar->addMenu(menu.item->text());
        qmenu->setObjectName(menu.item->name());
        for (const auto& child : menu.children)
            qmenu->addAction(child->action());
        connect(qmenu, &QMenu::aboutToShow, this, &MenuBarModel::aboutToShow);
    }
    return bar;
}

} // namespace veltrano
