/*
 * Runs a print command in a fixed order: page setup, print dialog, resolution, drawing, closing
 * the pages. Either dialog ends it quietly when it answers false; a printer that fails to start or
 * to finish is reported in a message.
 */
#include "common/PrintPages.h"

#include "platform/Dialogs.h"
#include "platform/PageSetup.h"
#include "platform/PainterGraphics.h"

#include <QPrinter>

#include <algorithm>

namespace veltrano {

bool printPages(QWidget* window, QWidget* dialogParent, const std::function<void(Graphics& g, int32_t res)>& draw)
{
    return printCheckedPages(window, dialogParent, [&draw](Graphics& g, int32_t res) {
        draw(g, res);
        return true;
    });
}

bool printCheckedPages(
    QWidget* window, QWidget* dialogParent, const std::function<bool(Graphics& g, int32_t res)>& draw)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, nullptr))
        return false;
    if (!dialogs().printDialog(dialogParent, printer))
        return false;
    int32_t largest = 0;
    // The supported resolutions matter only when the printer gives none of its own: with 0 and a
    // list of 300 and 600 it prints at 600, with an empty list at 72.
    if (printer.resolution() < 1)
        for (int r : printer.supportedResolutions())
            largest = std::max(largest, static_cast<int32_t>(r));
    const int32_t res = printResolution(printer.resolution(), largest);
    PainterGraphics g(&printer);
    if (!g.isActive()) {
        dialogs().message(window, QStringLiteral("Trouble printing: the printer could not be started"));
        return false;
    }
    // The result waits until finish() has run, so the pages are closed even when the drawing was
    // not whole.
    const bool drawn = draw(g, res);
    if (!g.finish()) {
        dialogs().message(window, QStringLiteral("Trouble printing: the pages could not be finished"));
        return false;
    }
    return drawn;
}

} // namespace veltrano
