// A body's fill colour as the model keeps it and as the screen and the colour picker take it.
#pragma once

#include "platform/QtColor.h"

#include "model/Color.h"

#include <QColor>

#include <cmath>
#include <cstdint>

namespace veltrano {

// The fill of the n-th body made with Add Body: hues step by 1/3.23 of the
// circle and wrap, at saturation and value 0.9.
inline Color newBodyColor(int32_t n)
{
    const double step = n / 3.23;
    const double hue = step - std::floor(step);
    return toColor(QColor::fromHsvF(static_cast<float>(hue), 0.9f, 0.9f));
}

// The hue of the n-th body drawn on the section: the same steps of 1/3.23, but
// a tenth of the circle only, so drawn bodies come in reds and oranges.
inline double drawnBodyHue(int32_t n)
{
    const double step = n / 3.23;
    return (step - std::floor(step)) / 10;
}

// The fill of the n-th body drawn on the section (n = 1 gives about 230, 61, 23).
inline Color drawnBodyColor(int32_t n)
{
    return toColor(QColor::fromHsvF(static_cast<float>(drawnBodyHue(n)), 0.9f, 0.9f));
}

} // namespace veltrano
