// The labels that stand beside a window's fields, as the user sees them: each label's text
// whole inside the label, and no field over it.
#pragma once

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace veltrano::testing {

// Where a label draws its text (its lines as they are broken): its alignment within its contents.
inline QRect labelTextRect(const QLabel& label)
{
    const QRect inside = label.contentsRect().translated(label.pos());
    const QSize text = QFontMetrics(label.font()).size(0, label.text());
    return QStyle::alignedRect(label.layoutDirection(), label.alignment(), text, inside);
}

// Every field's label (a line edit's or a popup's: the shown label nearest its left on its row)
// shows its text whole inside the label, and the text reaches no field. Returns how many fields
// have such a label, so that a caller can tell that it looked at the labels it meant.
inline int expectFieldLabelsWhole(const QWidget& window, const std::string& context)
{
    int checked = 0;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    QList<const QWidget*> fields;
    for (const QWidget* w : all)
        if ((qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) && w->isVisibleTo(&window)
            && !qobject_cast<const QComboBox*>(w->parentWidget()))
            fields << w;
    for (const QWidget* field : fields) {
        const QRect f = field->geometry();
        const QLabel* nearest = nullptr;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            const QRect place = label->geometry();
            if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->parentWidget() != field->parentWidget()
                || !(f.top() <= place.bottom() && place.top() <= f.bottom()) || place.left() >= f.left())
                continue;
            if (!nearest || place.left() > nearest->x())
                nearest = label;
        }
        if (!nearest)
            continue;
        ++checked;
        const QRect text = labelTextRect(*nearest);
        const std::string name = nearest->text().toStdString();
        EXPECT_TRUE(nearest->geometry().contains(text))
            << context << ": \"" << name << "\" is cut: " << text.width() << " px of text in a label "
            << nearest->width() << " wide";
        for (const QWidget* other : fields)
            EXPECT_FALSE(text.intersects(other->geometry()))
                << context << ": \"" << name << "\" runs under the field " << other->objectName().toStdString();
    }
    return checked;
}

} // namespace veltrano::testing
