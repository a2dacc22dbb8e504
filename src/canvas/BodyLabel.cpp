/*
 * Chooses black or white text by its contrast with the body's fill, then draws it over a halo of
 * the other colour.
 */
#include "canvas/BodyLabel.h"

#include "platform/Graphics.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace veltrano {

namespace {

// One sRGB channel (0 to 1) as light.
double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    // The weights add up to 1, so luminance runs from 0 for black to 1 for white.
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

LabelColors labelColors(const Color& fill)
{
    // QColor is invalid with channels outside 0 to 255, so they are clamped.
    const auto channel = [](int32_t c) { return std::clamp(c, 0, 255); };
    const QColor f(channel(fill.red), channel(fill.green), channel(fill.blue));
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // Ties go to black. Grey 128 has luminance near 0.216: about 5.3 against black, 3.9 against
    // white, so its text is black.
    if (contrastRatio(f, black) >= contrastRatio(f, white))
        return {black, white};
    return {white, black};
}

void drawBodyLabel(Graphics& g, const QString& text, int32_t x, int32_t y, const LabelColors& colors, int32_t halo)
{
    g.setForeColor(colors.halo);
    // The halo is also the loop step, so it must be above 0: 2 visits -2, 0 and 2.
    for (int32_t dy = -halo; dy <= halo; dy += halo)
        for (int32_t dx = -halo; dx <= halo; dx += halo)
            if (dx != 0 || dy != 0)
                g.DrawString(text, toInt32(static_cast<double>(x) + dx), toInt32(static_cast<double>(y) + dy));
    g.setForeColor(colors.text);
    g.DrawString(text, x, y);
}

} // namespace veltrano
