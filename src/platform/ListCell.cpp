#include "platform/ListCell.h"

#include "platform/EditableList.h"

#include <utility>

namespace veltrano {

namespace {
bool isText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}
} // namespace

void ListCell::bind(std::shared_ptr<const CellSource> source, int32_t key)
{
    if (!source_ && source) {
        // The text it held goes, so that a later write of that same text is seen
        // as a change.
        QTableWidgetItem::setData(Qt::DisplayRole, QVariant());
    }
    source_ = std::move(source);
    key_ = key;
}

QVariant ListCell::data(int role) const
{
    if (source_ && isText(role))
        return source_->cellText(key_);
    return QTableWidgetItem::data(role);
}

void ListCell::setData(int role, const QVariant& value)
{
    if (isText(role) && source_) {
        source_.reset();
        if (auto* list = qobject_cast<EditableList*>(tableWidget()))
            list->boundCellReleased();
        // The view showed the source's text: it hears of the change even when the
        // item holds this very value underneath.
        const QVariant held = QTableWidgetItem::data(role);
        if (held == value)
            QTableWidgetItem::setData(role, held.isValid() ? QVariant() : QVariant(0));
    }
    QTableWidgetItem::setData(role, value);
}

} // namespace veltrano
