// A window's Print command: the page setup kept for the run, the print dialog, then the pages.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace veltrano {

class Graphics;

// Asks for a page setup when none is kept yet, then for the printer (the dialog over
// `dialogParent`, none for no window), and draws the pages with `draw` at the printer's
// resolution (72 when it gives none). False when a dialog was cancelled or the printer
// failed; a failure is reported over `window`.
bool printPages(QWidget* window, QWidget* dialogParent, const std::function<void(Graphics& g, int32_t res)>& draw);

} // namespace veltrano
