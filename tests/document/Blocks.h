// A body the document's tests compute with: a block 40 m wide from 20 m to 60 m deep.
#pragma once

#include "model/Body.h"
#include "model/PolygonThing.h"

#include <memory>
#include <utility>
#include <vector>

namespace veltrano::testing {

// Its left side at `left`; no property set.
inline BodyRef block(double left)
{
    auto shape = std::make_shared<PolygonThing>();
    shape->rescale_raw(1);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, -20}, {40, -20}, {40, -60}, {0, -60}})
        shape->appendRawPoint(left + x, y);
    auto b = std::make_shared<body>();
    b->myShape = shape;
    return b;
}

} // namespace veltrano::testing
