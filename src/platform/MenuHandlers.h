// Menu handlers bound by item name (matched ignoring letter case); true means handled.
#pragma once

#include <QString>

#include <functional>
#include <map>

namespace veltrano {

class MenuHandlers {
public:
    using Handler = std::function<bool()>;

    void bind(const QString& itemName, Handler handler) { handlers_[itemName.toLower()] = std::move(handler); }
    void unbind(const QString& itemName) { handlers_.erase(itemName.toLower()); }
    bool has(const QString& itemName) const { return handlers_.count(itemName.toLower()) != 0; }
    // Runs the handler of that name; false when there is none or it declines.
    bool run(const QString& itemName) const
    {
        auto it = handlers_.find(itemName.toLower());
        return it != handlers_.end() && it->second && it->second();
    }

private:
    std::map<QString, Handler> handlers_;
};

} // namespace veltrano
