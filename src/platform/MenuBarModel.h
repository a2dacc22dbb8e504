// A menu bar as named items shared by every window that shows it; one QMenuBar per window.
#pragma once

#include "platform/MenuItem.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QMenuBar;
class QWidget;

namespace veltrano {

class MenuBarModel : public QObject {
    Q_OBJECT
public:
    explicit MenuBarModel(const QString& name);
    ~MenuBarModel() override;

    const QString& name() const { return name_; }

    // Building: a top-level menu, then items appended at the end of a named menu.
    MenuItem& addMenu(const QString& name, bool autoEnable, const QString& text);
    MenuItem& append(const QString& menuName, const QString& name, MenuItemKind kind, bool autoEnable,
        const QString& text, const QString& shortcut);

    // The item (or top-level menu) of that name, ignoring letter case; none when absent.
    MenuItem* item(const QString& name) const;
    // Every item, menus first in bar order, each followed by its items.
    std::vector<MenuItem*> items() const;
    // The items of one top-level menu in order.
    std::vector<MenuItem*> itemsOf(const QString& menuName) const;
    std::vector<MenuItem*> menus() const;

    // A new Qt menu bar for one window, showing the shared actions.
    QMenuBar* buildMenuBar(QWidget* parent);

signals:
    // An item was chosen (by the mouse or its shortcut); its mark is already restored.
    void chosen(MenuItem* item);
    // One of this bar's menus is about to show.
    void aboutToShow();

private:
    struct Menu {
        std::unique_ptr<MenuItem> item;
        std::vector<std::unique_ptr<MenuItem>> children;
    };
    Menu* findMenu(const QString& name);
    QString name_;
    std::vector<Menu> menus_;
};

} // namespace veltrano
