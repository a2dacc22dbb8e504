// The numbers that place a plot on a surface: limits, plot rectangle, scales and tick decades.
#pragma once

#include <cstdint>

namespace veltrano {

// Model units on one side, pixels (or printer dots) on the other. The canvas
// writes these; its mapping object reads them on every conversion, so a value
// changed while a page is printed reaches the polygons too.
struct PlotFrame {
    // Plot rectangle: the columns of x_Min and x_Max, the rows of y_Min and y_Max.
    int32_t x_bottom = 0;
    int32_t x_top = 0;
    int32_t y_bottom = 0;
    int32_t y_top = 0;

    // Limits in model units.
    double x_Max = 0;
    double x_Min = 0;
    double y_Max = 0;
    double y_Min = 0;
    bool fixXlimits = false;
    bool fixYlimits = false;
    bool boundsSet = false; // the limits have been fitted once since the canvas opened
    // A free vertical range as plot_bounds last fitted it to the visible points, and the
    // symbols among them (bit c for code c, 0 to 31); the range shown leaves room around it
    // (leaveHeadroom).
    bool yFitted = false;
    double yFitMin = 0;
    double yFitMax = 0;
    uint32_t yFitShapes = 0;

    // Pixels per unit, the tick decades (ticks every 10^Power units) and the
    // pixel distance between neighbouring ticks.
    double scale_x = 0;
    double scale_y = 0;
    int32_t Power = 0;
    int32_t PowerX = 0;
    double sk = 0;
    double sk_x = 0;

    // Device pixels per inch of the surface being drawn: 72 on screen and in
    // pictures, the printer's resolution while a page is drawn.
    int32_t dpi = 0;

    bool xRangeValid() const { return x_Min < x_Max; }
    bool yRangeValid() const { return y_Min < y_Max; }
    // Both ranges non-empty and in order (false for limits that are not numbers).
    bool limitsValid() const { return xRangeValid() && yRangeValid(); }

    friend bool operator==(const PlotFrame&, const PlotFrame&) = default;
};

} // namespace veltrano
