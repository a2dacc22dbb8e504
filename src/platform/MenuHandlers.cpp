/*
 * Stores a handler under the item's lower-cased name, replacing one bound before, once the bar, if
 * given, is found to have that item.
 */
#include "platform/MenuHandlers.h"

#include "platform/MenuBarModel.h"

#include <stdexcept>

namespace veltrano {

void MenuHandlers::bind(const QString& itemName, Handler handler)
{
    if (bar_ && !bar_->item(itemName))
        throw std::invalid_argument(
            QStringLiteral("The menu bar %1 has no item %2 to bind").arg(bar_->name(), itemName).toStdString());
    handlers_[itemName.toLower()] = std::move(handler);
}

} // namespace veltrano
