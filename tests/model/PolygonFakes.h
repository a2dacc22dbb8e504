// Test double for polygons: a linear canvas that logs its calls.
#pragma once

#include "model/NumberText.h"
#include "model/PolygonCanvas.h"

#include <string>
#include <vector>

namespace veltrano::test {

// Pixels = origin + model * pixelsPerUnit (y upward in the model, downward on
// screen), truncated like every real-to-pixel store; records each call.
class LinearCanvas : public PolygonCanvas {
public:
    LinearCanvas(double originX, double originY, double pixelsPerUnit)
        : ox(originX), oy(originY), k(pixelsPerUnit) {}

    int32_t XS(double x) const override { log.push_back("XS"); return toInt32(ox + x * k); }
    int32_t YS(double y) const override { log.push_back("YS"); return toInt32(oy - y * k); }
    double XData(int32_t px) const override { log.push_back("XData"); return (px - ox) / k; }
    double YData(int32_t py) const override { log.push_back("YData"); return (oy - py) / k; }

    double ox, oy, k;
    mutable std::vector<std::string> log;
};

} // namespace veltrano::test
