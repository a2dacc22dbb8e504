/*
 * Finds the editable lists under one widget, or under every top-level window, and has each commit
 * its open cell edit; a list button runs the same search when pressed.
 */
#include "platform/PendingEdits.h"

#include "platform/EditableList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

namespace veltrano {

void commitPendingEdits(QWidget* scope)
{
    QList<QPointer<QWidget>> roots;
    if (scope)
        roots.append(scope);
    else
        for (QWidget* window : QApplication::topLevelWidgets())
            roots.append(window);
    // A commit's handler may close a window or a list: hold them weakly.
    for (const QPointer<QWidget>& root : roots) {
        if (!root)
            continue;
        QList<QPointer<EditableList>> lists;
        // findChildren returns descendants only, so a scope that is itself a list is added here.
        if (auto* self = qobject_cast<EditableList*>(root))
            lists.append(self);
        for (EditableList* list : root->findChildren<EditableList*>())
            lists.append(list);
        for (const QPointer<EditableList>& list : lists)
            if (list)
                list->commitPendingEdit();
    }
}

void prepareListButton(QAbstractButton* button)
{
    if (!button)
        return;
    button->setFocusPolicy(Qt::NoFocus);
    // The window is looked up at each press, so the button can be placed in it later.
    QObject::connect(button, &QAbstractButton::pressed, button, [button] { commitPendingEdits(button->window()); });
}

} // namespace veltrano
