// The program's own mouse cursors: an arrow with a plus sign, and the pane separator's.
#pragma once

#include <QCursor>

namespace veltrano {

// Made once on first call; every call returns the same object.
const QCursor& plusArrow();
const QCursor& SeperatorCursor();

} // namespace veltrano
