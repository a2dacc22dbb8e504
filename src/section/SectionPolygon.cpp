#include "section/SectionPolygon.h"

namespace veltrano {

PolygonThing1::PolygonThing1(std::shared_ptr<CanvasMapping> mapping)
{
    myColor = Color{0, 0, 0};
    editing = false;
    label.clear();
    labelX = 0;
    labelY = 0;
    // Pure forwards: the mapping as the canvas last laid it out, nothing added.
    ys = [mapping](double v) { return mapping ? mapping->YS(v) : 0; };
    xs = [mapping](double v) { return mapping ? mapping->XS(v) : 0; };
    ydata = [mapping](int32_t p) { return mapping ? mapping->YData(p) : 0.0; };
    xdata = [mapping](int32_t p) { return mapping ? mapping->XData(p) : 0.0; };
    Index = 0;
}

} // namespace veltrano
