#include "platform/FormLayout.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace veltrano {

FormLayout::FormLayout(QWidget* container, QSize designSize)
    : QObject(container), container_(container), design_(designSize)
{
    container_->resize(designSize);
    lastSize_ = container_->size();
    container_->installEventFilter(this);
}

void FormLayout::add(QWidget* control, QRect designRect, int locks)
{
    if (control->parentWidget() != container_)
        control->setParent(container_);
    placed_.push_back({control, designRect, locks});
    control->setGeometry(rectFor(placed_.back(), container_->size()));
}

QRect FormLayout::rectFor(const Placed& p, QSize size) const
{
    int dx = size.width() - design_.width();
    int dy = size.height() - design_.height();
    QRect r = p.rect;
    bool left = p.locks & LockLeft, right = p.locks & LockRight;
    bool top = p.locks & LockTop, bottom = p.locks & LockBottom;
    if (left && right)
        r.setWidth(std::max(0, r.width() + dx));
    else if (right)
        r.moveLeft(r.left() + dx);
    if (top && bottom)
        r.setHeight(std::max(0, r.height() + dy));
    else if (bottom)
        r.moveTop(r.top() + dy);
    return r;
}

void FormLayout::relayout()
{
    QSize size = container_->size();
    for (const Placed& p : placed_)
        p.control->setGeometry(rectFor(p, size));
}

void FormLayout::move(QWidget* control, QRect rect)
{
    control->setGeometry(rect);
    for (Placed& p : placed_) {
        if (p.control != control)
            continue;
        // The inverse of rectFor at the container's current size.
        const int dx = container_->width() - design_.width();
        const int dy = container_->height() - design_.height();
        const bool left = p.locks & LockLeft, right = p.locks & LockRight;
        const bool top = p.locks & LockTop, bottom = p.locks & LockBottom;
        QRect base = rect;
        if (left && right)
            base.setWidth(rect.width() - dx);
        else if (right)
            base.moveLeft(rect.left() - dx);
        if (top && bottom)
            base.setHeight(rect.height() - dy);
        else if (bottom)
            base.moveTop(rect.top() - dy);
        p.rect = base;
        return;
    }
}

bool FormLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == container_ && event->type() == QEvent::Resize) {
        relayout();
        // The first showing reports the size the form was built at: no change.
        const QSize size = container_->size();
        if (size != lastSize_) {
            lastSize_ = size;
            if (Resized)
                Resized();
        }
    }
    return false;
}

void fitLabelBesideField(FormLayout& form, QLabel* label, QWidget* field, const QStringList& texts)
{
    const int frame = label->width() - label->contentsRect().width();
    int needed = 0;
    for (const QString& text : texts)
        needed = std::max(needed, label->fontMetrics().size(0, text).width() + frame);
    const QRect place = label->geometry();
    if (needed <= place.width())
        return;
    if (label->alignment() & Qt::AlignRight) {
        form.move(label, QRect(place.right() + 1 - needed, place.top(), needed, place.height()));
        return;
    }
    form.move(label, QRect(place.left(), place.top(), needed, place.height()));
    const QRect f = field->geometry();
    if (f.left() < place.left() + needed)
        form.move(field, f.translated(place.left() + needed - f.left(), 0));
}

QFont pixelFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font = QApplication::font();
    if (!family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(family);
    int pixels = pointSize > 0 ? toInt32(std::round(pointSize)) : 12;
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace veltrano
