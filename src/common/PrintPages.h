// A window's Print command: the page setup kept for the run, the print dialog, then the pages.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace veltrano {

class Graphics;

// The resolution to print at: the page's own, else the printer's largest, else 72.
inline int32_t printResolution(int32_t resolution, int32_t largest)
{
    if (resolution >= 1)
        return resolution;
    if (largest >= 1)
        return largest;
    return 72;
}

// Asks for a page setup when none is kept yet, then for the printer (the dialog over
// `dialogParent`, none for no window), and draws the pages with `draw` at the printer's
// resolution (printResolution: the printer's own, else its largest, else 72). False when
// a dialog was cancelled or the printer failed; a failure is reported over `window`.
bool printPages(QWidget* window, QWidget* dialogParent, const std::function<void(Graphics& g, int32_t res)>& draw);
// The same with a `draw` that says whether it drew the pages whole: false too when it did not.
bool printCheckedPages(
    QWidget* window, QWidget* dialogParent, const std::function<bool(Graphics& g, int32_t res)>& draw);

} // namespace veltrano
