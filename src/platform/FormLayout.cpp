/*
 * Keeps a container's controls in place as it changes size and works out how small it may become.
 * Each control is stored with its rectangle at the design size, and rectFor turns that into a
 * position for another size; add, relayout and wholeAt share it, so a trial size is judged by the
 * same arithmetic that places the controls. A resize of the container reaches eventFilter, which
 * re-places the controls and then calls Resized. leastSize probes sizes through wholeAt without
 * touching the widgets.
 */
#include "platform/FormLayout.h"

#include "model/NumberText.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltrano {

FormLayout::FormLayout(QWidget* container, QSize designSize)
    : QObject(container), container_(container), design_(designSize)
{
    container_->resize(designSize);
    // Read back because a minimum or maximum size on the container can hold it to something other
    // than designSize.
    lastSize_ = container_->size();
    container_->installEventFilter(this);
}

void FormLayout::add(QWidget* control, QRect designRect, int locks)
{
    // Geometry is relative to the parent, so the rectangle counts in container pixels only under
    // this parent. Qt hides a widget whose parent is set, hence the test first.
    if (control->parentWidget() != container_)
        control->setParent(container_);
    placed_.push_back({control, designRect, locks});
    control->setGeometry(rectFor(placed_.back(), container_->size()));
}

// With a design 400 wide and a size of 460, dx is 60: a control at left 300, width 80 moves to
// left 360 if locked right, becomes 140 wide if locked left and right, and otherwise stays.
// Shrinking stops at width or height 0.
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

// Starts from the stored rectangles, not the present geometry, so a control squeezed to width 0
// gets its full width back when the container grows.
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
        // Design 400 wide, container 500: a right-locked control moved to left 420 is stored at
        // 320, and rectFor adds the 100 again.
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
            // Stored before the call, so a resize made inside Resized is compared with this size.
            lastSize_ = size;
            if (Resized)
                Resized();
        }
    }
    // The event goes on to the container's own handling.
    return false;
}

void fitLabelBesideField(FormLayout& form, QLabel* label, QWidget* field, const QStringList& texts)
{
    // What the label's margins and frame take from its width; the text needs this on top.
    const int frame = label->width() - label->contentsRect().width();
    int needed = 0;
    for (const QString& text : texts)
        needed = std::max(needed, label->fontMetrics().size(0, text).width() + frame);
    fitLabelBesideField(form, label, field, needed);
}

void fitLabelBesideField(FormLayout& form, QLabel* label, QWidget* field, int needed)
{
    const QRect place = label->geometry();
    // The right edge stays: left 40, width 60 and a need of 80 give left 100 - 80 = 20.
    // QRect::right() is left + width - 1, hence the + 1.
    if (label->alignment() & Qt::AlignRight) {
        if (needed > place.width())
            form.move(label, QRect(place.right() + 1 - needed, place.top(), needed, place.height()));
        return;
    }
    if (needed > place.width())
        form.move(label, QRect(place.left(), place.top(), needed, place.height()));
    // A label moved right before (its row made room) may reach its field with its text alone.
    const QRect f = field->geometry();
    // Measured from the needed width, not the label's own, so a wide label with short text does
    // not push its field. Text from 10 needing 90 ends at 100; a field at 95 moves by 5.
    if (f.left() < place.left() + needed)
        form.move(field, f.translated(place.left() + needed - f.left(), 0));
}

QSize wholeSize(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QSize frame = label->size() - label->contentsRect().size();
        QString text = label->text();
        // A label treats the mark as an access key only when it has a buddy; otherwise it is drawn
        // and must be measured.
        if (label->buddy())
            text.remove(QLatin1Char('&'));
        return label->fontMetrics().size(0, text) + frame;
    }
    return control.minimumSizeHint().expandedTo(control.minimumSize());
}

namespace {

// The part of a control at `rect` that must be seen: a label's text as wide and high as it
// needs, placed as its alignment says; any other control whole.
QRect contentOf(const QWidget& control, const QRect& rect, QSize needed)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (!label)
        return rect;
    // Only the height is cut to the rectangle; the width stays as needed, so wholeAt compares
    // widths before it relies on this.
    const QSize size(needed.width(), std::min(needed.height(), rect.height()));
    const Qt::Alignment align = label->alignment();
    int x = rect.left();
    if (align & Qt::AlignRight)
        x = rect.right() + 1 - size.width();
    else if (align & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - size.width()) / 2;
    int y = rect.top() + (rect.height() - size.height()) / 2;
    if (align & Qt::AlignTop)
        y = rect.top();
    else if (align & Qt::AlignBottom)
        y = rect.bottom() + 1 - size.height();
    return QRect(QPoint(x, y), size);
}

// What a control paints over those stacked below it: a label without a background of its
// own only its text.
QRect paintedOf(const QWidget& control, const QRect& rect, QSize needed)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label && !label->autoFillBackground() ? contentOf(control, rect, needed) : rect;
}

} // namespace

bool FormLayout::wholeAt(QSize size, const Needs& needs) const
{
    struct Shown {
        const Placed* placed;
        QRect rect;
        QRect content;
        QRect painted;
        int stacked;
    };
    std::vector<Shown> shown;
    // Qt keeps child widgets in stacking order, so a higher index lies on top.
    const QObjectList& stack = container_->children();
    for (const Placed& p : placed_) {
        if (p.control->isHidden())
            continue;
        const QRect rect = rectFor(p, size);
        const QSize needed = needs(*p.control);
        // Inside the container as far as at the design size (a list may stand out by its frame).
        const int outLeft = std::max(0, -p.rect.left());
        const int outTop = std::max(0, -p.rect.top());
        const int outRight = std::max(0, p.rect.right() + 1 - design_.width());
        const int outBottom = std::max(0, p.rect.bottom() + 1 - design_.height());
        if (rect.left() < -outLeft || rect.top() < -outTop || rect.right() + 1 > size.width() + outRight
            || rect.bottom() + 1 > size.height() + outBottom)
            return false;
        const bool wide = (p.locks & LockLeft) && (p.locks & LockRight);
        const bool high = (p.locks & LockTop) && (p.locks & LockBottom);
        // Only a stretching dimension is tested here, as a fixed one is the same at every
        // container size. Labels are tested in both dimensions below, whatever their locks.
        if ((wide && rect.width() < needed.width()) || (high && rect.height() < needed.height()))
            return false;
        if (qobject_cast<const QLabel*>(p.control) && (rect.width() < needed.width() || rect.height() < needed.height()))
            return false;
        shown.push_back({&p, rect, contentOf(*p.control, rect, needed), paintedOf(*p.control, rect, needed),
            static_cast<int>(stack.indexOf(p.control))});
    }
    // Both orders of each pair come up, and the stacking test keeps the one where the second lies
    // on top.
    for (const Shown& below : shown)
        for (const Shown& above : shown)
            if (&below != &above && above.stacked > below.stacked && below.content.intersects(above.painted))
                return false;
    return true;
}

QSize FormLayout::leastSize(const Needs& needs) const
{
    // Each dimension alone, the other as the design has it; again, till neither moves (a
    // control may meet another only once both are narrower).
    const int most = 4 * std::max(design_.width(), design_.height());
    QSize least = design_;
    for (int round = 0; round < 3; ++round) {
        const QSize before = least;
        // n points into least, so each step changes the size that the next wholeAt call tests.
        // Height is tried at the width just found.
        for (int* n : {&least.rwidth(), &least.rheight()}) {
            const int start = *n;
            while (!wholeAt(least, needs) && *n < most)
                ++*n;
            // A dimension that had to grow is already at its least for this round. Otherwise it
            // shrinks a pixel at a time and steps back from the first size that fails.
            if (*n == start) {
                while (*n > 1) {
                    --*n;
                    if (!wholeAt(least, needs)) {
                        ++*n;
                        break;
                    }
                }
            }
        }
        if (least == before)
            break;
    }
    return least;
}

QFont pixelFont(const QString& family, double pointSize, bool bold, bool italic)
{
    QFont font = QApplication::font();
    if (!family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(family);
    int pixels = pointSize > 0 ? toInt32(std::round(pointSize)) : 12;
    // A size of 0.4 rounds to 0, and Qt takes only pixel sizes above zero.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace veltrano
