// Plot symbols (codes 0 to 9) and error bars, drawn into a graphics context.
#pragma once

#include "platform/Graphics.h"
#include "platform/VectorShapes.h"

#include <QColor>

#include <cstdint>
#include <memory>

namespace veltrano::Utilities {

// Symbol codes.
enum Symbol : int32_t {
    SymbolSquare = 0,
    SymbolCircle = 1,
    SymbolOpenSquare = 2,
    SymbolStar = 3,
    SymbolNone = 4,
    SymbolUpTriangle = 5,
    SymbolDownTriangle = 6,
    SymbolBaseTriangle = 7,
    SymbolX = 8,
    SymbolPlus = 9,
};

// The shapes of the star and the triangles, made by the first symbol that
// needs them and kept for the rest of the run.
inline std::unique_ptr<VectorFigure> starSymbol;
inline std::unique_ptr<VectorFigure> upTriangle;
inline std::unique_ptr<VectorFigure> downTriangle;
inline std::unique_ptr<VectorFigure> upBaseTriangle;

// Draws the symbol of code type centred on pixel (x, y), covering the
// (2 size + 1) pixels square around it. The square, the circle and the open
// square use the context's foreground colour and c as the plot canvas passes
// them; the X, the plus and the filled squares leave the foreground colour c.
// Any other code draws nothing. The pen size is neither read nor changed.
void drawSymbol(Graphics& g, int32_t type, int32_t size, bool filled, int32_t x, int32_t y, const QColor& c);

// The pixel rows symbol `type` of half-size `size` may cover above and below its centre row,
// drawn with a pen `pen` pixels wide (the star and the triangles reach past `size` on one side).
struct SymbolReach {
    int32_t above = 0;
    int32_t below = 0;
};
SymbolReach symbolReach(int32_t type, int32_t size, int32_t pen);

// A vertical bar of half length h through (x, y) with 5-pixel caps, one pixel
// wide in the foreground colour; the pen size is left as it was.
void drawErrorBar(Graphics& g, int32_t x, int32_t y, int32_t h);

} // namespace veltrano::Utilities
