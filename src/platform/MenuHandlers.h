// Menu handlers bound by item name (matched ignoring letter case); true means handled.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <map>

namespace veltrano {

class MenuBarModel;

class MenuHandlers {
public:
    using Handler = std::function<bool()>;

    // bar: the bar whose items may be bound; none lets any name be bound.
    explicit MenuHandlers(const MenuBarModel* bar = nullptr) : bar_(bar) {}
    void checkAgainst(const MenuBarModel* bar) { bar_ = bar; }

    // Throws std::invalid_argument for a name the bar has no item of: a misspelt
    // name must not leave a command silently unbound.
    void bind(const QString& itemName, Handler handler);
    void unbind(const QString& itemName) { handlers_.erase(itemName.toLower()); }
    bool has(const QString& itemName) const { return handlers_.count(itemName.toLower()) != 0; }
    // Runs the handler of that name; false when there is none or it declines.
    bool run(const QString& itemName) const
    {
        auto it = handlers_.find(itemName.toLower());
        return it != handlers_.end() && it->second && it->second();
    }

private:
    const MenuBarModel* bar_;
    std::map<QString, Handler> handlers_;
};

// One row of a table of menu commands: an item and the member that answers it.
template <class Owner>
struct MenuAction {
    const char* item;
    bool (Owner::*action)();
};

// A row that names the item once: VELTRANO_MENU_ACTION(ModelTable, FilePrint) binds
// the item "FilePrint" to ModelTable::_FilePrint_Action.
#define VELTRANO_MENU_ACTION(Owner, Item) ::veltrano::MenuAction<Owner>{#Item, &Owner::_##Item##_Action}

// Binds every row of the table to that member of `owner`.
template <class Owner, std::size_t N>
void bindActions(MenuHandlers& handlers, Owner& owner, const MenuAction<Owner> (&actions)[N])
{
    for (const MenuAction<Owner>& row : actions)
        handlers.bind(QString::fromLatin1(row.item), [&owner, action = row.action] { return (owner.*action)(); });
}

} // namespace veltrano
