// A colour as the model keeps it and as Qt takes it: each channel clamped to 0-255 on the
// way to Qt, so a colour read from a file never makes an invalid QColor.
#pragma once

#include "model/Color.h"

#include <QColor>

#include <algorithm>

namespace veltrano {

inline QColor toQColor(const Color& c)
{
    return QColor(std::clamp(c.red, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.blue, 0, 255));
}

inline Color toColor(const QColor& c)
{
    return Color{c.red(), c.green(), c.blue()};
}

} // namespace veltrano
