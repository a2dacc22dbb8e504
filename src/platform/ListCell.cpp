#include "platform/ListCell.h"

namespace veltrano {

namespace {
bool isText(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}
} // namespace

void ListCell::showNumber(double value, Format format)
{
    if (!format_ && format) {
        // The text it held goes, so that a later write of that same text is seen
        // as a change.
        QTableWidgetItem::setData(Qt::DisplayRole, QVariant());
    }
    value_ = value;
    format_ = format;
}

QVariant ListCell::data(int role) const
{
    if (format_ && isText(role))
        return format_(value_);
    return QTableWidgetItem::data(role);
}

void ListCell::setData(int role, const QVariant& value)
{
    if (isText(role) && format_) {
        format_ = nullptr;
        // The view showed the number's text: it hears of the change even when the
        // item holds this very value underneath.
        const QVariant held = QTableWidgetItem::data(role);
        if (held == value)
            QTableWidgetItem::setData(role, held.isValid() ? QVariant() : QVariant(0));
    }
    QTableWidgetItem::setData(role, value);
}

} // namespace veltrano
