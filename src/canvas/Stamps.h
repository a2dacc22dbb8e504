// Plot symbols and polygon figures rendered once and stamped, pixel for pixel as drawn directly.
#pragma once

#include "model/FigureShape.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace veltrano {

class Graphics;

// With antialiasing off a shape drawn at a whole-pixel offset covers exactly
// the same pixels, so a shape drawn once into a transparent image and copied
// at an offset gives the very pixels of drawing it there. Used only on
// untransformed images (screen buffers and pictures); a printer page gets its
// shapes drawn, so that it keeps them as vectors.
class Stamps {
public:
    // What a stamp leaves for the next one at the same place.
    enum class Repeat {
        Changes, // drawn as shapes, or with translucent pixels: drawing it again changes pixels
        Opaque,  // every pixel it paints is opaque: again at once at the same place changes none
        Uniform, // opaque and all of one colour: again at the same place changes none while
                 // only stamps of this very symbol were drawn since
    };
    // As Utilities::drawSymbol(g, type, size, true, x, y, c), filled.
    Repeat drawSymbol(Graphics& g, int32_t type, int32_t size, int32_t x, int32_t y, const QColor& c);
    // The figure with its origin at pixel (x, y). `keep` lets a figure just
    // drawn be kept for the next paints; otherwise only kept ones are used.
    void drawFigure(Graphics& g, const std::shared_ptr<FigureShape>& figure, int32_t x, int32_t y, bool keep);
    // Forgets the figures that no polygon holds any more.
    void dropUnusedFigures();

    static bool canStamp(Graphics& g);

private:
    struct Symbol {
        QImage image;     // cropped to the pixels the symbol paints
        int32_t left = 0; // the image's top-left relative to the symbol's centre
        int32_t top = 0;
        QColor foreAfter;
        Repeat repeat = Repeat::Changes;
    };
    using SymbolKey = std::tuple<int32_t, int32_t, QRgb, QRgb, int, int>;
    std::map<SymbolKey, Symbol> symbols_;

    struct Figure {
        std::weak_ptr<FigureShape> shape;
        QRgb fill = 0;
        QRgb border = 0;
        double borderWidth = 0;
        double borderOpacity = 0;
        double fillOpacity = 0;
        QImage image;
        int32_t left = 0; // the image's top-left relative to the figure's origin
        int32_t top = 0;
    };
    std::unordered_map<const FigureShape*, Figure> figures_;
};

} // namespace veltrano
