// Helpers that let a window commit the open cell edits of its lists before it acts.
#pragma once

class QAbstractButton;
class QWidget;

namespace veltrano {

// Commits the open edit of every editable list in `scope` (the widget and its
// children); with no scope, in every top-level window. Menu commands call it first.
void commitPendingEdits(QWidget* scope = nullptr);

// For a button beside a list: it takes no keyboard focus when clicked (the list keeps
// it), and a press commits the open edits of its window before the click's action runs.
void prepareListButton(QAbstractButton* button);

} // namespace veltrano
