// The section window's own canvas: the plot canvas with the bodies' polygons.
#pragma once

#include "canvas/SectionCanvas.h"

namespace veltrano {

class CrossSectionCanvas : public SectionCanvas {
    Q_OBJECT
public:
    explicit CrossSectionCanvas(QWidget* parent = nullptr) : SectionCanvas(parent) {}

    using SectionCanvas::Refresh;
    // A full repaint: the plot layer is drawn anew, then the polygons over it.
    void Refresh(bool) { repaintAll(); }
};

} // namespace veltrano
