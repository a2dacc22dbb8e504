// Test doubles for polygons: a scoped model context and a linear canvas that logs its calls.
#pragma once

#include "model/ModelContext.h"
#include "model/NumberText.h"
#include "model/PolygonCanvas.h"

#include <string>
#include <vector>

namespace veltrano::test {

// Installs a PlainModelContext for the life of the object.
class ScopedContext {
public:
    ScopedContext() : previous_(setModelContext(&context)) {}
    ~ScopedContext() { setModelContext(previous_); }
    ScopedContext(const ScopedContext&) = delete;
    ScopedContext& operator=(const ScopedContext&) = delete;

    PlainModelContext context;

private:
    ModelContext* previous_;
};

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
