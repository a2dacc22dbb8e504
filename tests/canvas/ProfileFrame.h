// The plot of the mapping examples: x 0..100 on columns 50..450, y -1000..0 on rows 300..20.
#pragma once

#include "canvas/PlotFrame.h"

namespace veltrano::test {

// Laid out but not yet scaled.
inline PlotFrame profileFrame(int32_t dpi = 72)
{
    PlotFrame f;
    f.dpi = dpi;
    f.x_bottom = 50;
    f.x_top = 450;
    f.y_bottom = 300;
    f.y_top = 20;
    f.x_Min = 0;
    f.x_Max = 100;
    f.y_Min = -1000;
    f.y_Max = 0;
    return f;
}

} // namespace veltrano::test
