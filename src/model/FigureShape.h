// The figure that draws a polygon: straight segments relative to the figure's origin.
#pragma once

#include "model/Color.h"

#include <vector>

namespace veltrano {

struct FigureSegment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Drawn by the canvas with its origin at the polygon's screen vertex 1.
struct FigureShape {
    Color FillColor;
    Color BorderColor;
    double BorderWidth = 1;
    double Border = 100; // border opacity, percent
    double Fill = 100;   // fill opacity, percent
    std::vector<FigureSegment> segments;
    // The extent of the segments relative to the origin, kept with them.
    float left = 0, right = 0, top = 0, bottom = 0;
};

} // namespace veltrano
