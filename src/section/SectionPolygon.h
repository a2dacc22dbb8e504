// The section window's polygon kind: drawn with the New button, it converts its
// coordinates through the section canvas's mapping until the canvas takes it in.
#pragma once

#include "canvas/CanvasMapping.h"
#include "model/PolygonThing.h"

#include <cstdint>
#include <memory>

namespace veltrano {

class PolygonThing1 : public PolygonThing {
public:
    // A member of the window's control set that only carries its index.
    explicit PolygonThing1(int32_t index) : Index(index) {}
    // A polygon to be drawn: black, no label, its four conversion events answered
    // through `mapping`, the section canvas's shared mapping object. The polygon
    // keeps that object, never the window, so it may outlive both.
    explicit PolygonThing1(std::shared_ptr<CanvasMapping> mapping);

    int32_t Index = 0;
};

} // namespace veltrano
