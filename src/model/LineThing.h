// A straight line of the section canvas with a handle at each end (the canvas never creates one).
#pragma once

#include "model/Color.h"
#include "model/EditHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veltrano {

class LineThing {
public:
    int32_t x = 0; // screen midpoint
    int32_t y = 0;
    bool ascending = false;
    bool editing = false;
    double x_raw_left = 0;
    double x_raw_right = 0;
    double y_raw_left = 0;
    double y_raw_right = 0;
    Color myColor;
    std::string label;
    int32_t x_left = 0;
    int32_t x_right = 0;
    int32_t y_left = 0;
    int32_t y_right = 0;

    std::shared_ptr<EditHandle> leftHandle() const;
    std::shared_ptr<EditHandle> rightHandle() const;
    double trueSlope() const;
    double TrueIntercept(double atX) const;
    void moveTo(int32_t newX, int32_t newY);
    // Keyed values in insertion order: "App Vel", then "Intercept".
    std::vector<std::pair<std::string, double>> makeMessage(double atX) const;
};

} // namespace veltrano
