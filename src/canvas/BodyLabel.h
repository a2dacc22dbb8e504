// A body's label as the section draws it: legible on the body's fill and on the white beside it.
#pragma once

#include "model/Color.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace veltrano {

class Graphics;

// The label's colour, black or white, whichever stands out more against the fill (the
// ratio of their lightnesses as the eye weighs red, green and blue), and its halo, the
// other one.
struct LabelColors {
    QColor text;
    QColor halo;
};
LabelColors labelColors(const Color& fill);

// The contrast between two colours: the ratio of their relative luminances (each plus
// 0.05), 1 for equal colours, 21 for black against white.
double contrastRatio(const QColor& a, const QColor& b);

// The label with its left end at x and its baseline at y, in g's font: first its halo (the
// text drawn `halo` pixels away in each of the eight directions, in the halo colour), then
// the text itself. A label running past its body thus reads on the white beside it too.
void drawBodyLabel(Graphics& g, const QString& text, int32_t x, int32_t y, const LabelColors& colors, int32_t halo);

} // namespace veltrano
