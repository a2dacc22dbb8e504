// The section window's own canvas: the plot canvas as the model window reaches it.
#pragma once

#include "canvas/SectionCanvas.h"
#include "modelwindow/WindowLinks.h"

namespace veltrano {

class CrossSectionCanvas : public SectionCanvas, public SectionCanvasLink {
    Q_OBJECT
public:
    explicit CrossSectionCanvas(QWidget* parent = nullptr) : SectionCanvas(parent) {}

    void clearSelection() override { SectionCanvas::clearSelection(); }
    // A full repaint: the plot layer is drawn anew, then the polygons over it.
    void Refresh(bool) override { repaintAll(); }
};

} // namespace veltrano
