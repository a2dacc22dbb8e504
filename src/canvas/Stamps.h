// Plot symbols and polygon figures rendered once and stamped, pixel for pixel as drawn directly.
#pragma once

#include "canvas/StampPixels.h"
#include "model/FigureShape.h"

#include <QColor>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace veltrano {

class Graphics;
class VectorFigure;

// With antialiasing off a shape drawn at a whole-pixel offset covers exactly
// the same pixels, so a shape drawn once into a transparent image and copied
// at an offset gives the very pixels of drawing it there. Used only on
// untransformed images (screen buffers and pictures); a printer page gets its
// shapes drawn, so that it keeps them as vectors.
class Stamps {
public:
    // The figures' stamps are kept up to this many bytes of pixels; past them a figure is drawn
    // as shapes (a model of many bodies would otherwise keep an image of every one).
    static constexpr uint64_t kMostFigureBytes = uint64_t{64} << 20;
    explicit Stamps(uint64_t mostFigureBytes = kMostFigureBytes) : mostFigureBytes_(mostFigureBytes) {}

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
    // drawn be kept for the next paints; otherwise only kept ones are used. The stamp of
    // a figure serves every figure drawn alike: the very segments, colours and border
    // (the copies of one body's shape, a polygon moved by whole pixels whose figure is
    // made anew), each found in constant time however many figures are alike.
    void drawFigure(Graphics& g, const std::shared_ptr<FigureShape>& figure, int32_t x, int32_t y, bool keep);
    // What drawFigure(g, figure, x, y, keep) draws from, on a g that takes stamps, found or made
    // and kept as drawFigure keeps it: the stamp's image and its top-left relative to the
    // figure's origin, or no image where the figure is drawn as shapes. For a paint that draws
    // the figures itself, on several threads at once (drawStamped).
    struct Stamp {
        const QImage* image = nullptr;
        int32_t left = 0;
        int32_t top = 0;
    };
    Stamp stampFor(const std::shared_ptr<FigureShape>& figure, bool keep);
    // Draws the figure from what stampFor gave for it, as drawFigure draws it; touches nothing
    // but g and the stamp's image (which stays while its figure is held and no stamp is made
    // or let go).
    static void drawStamped(Graphics& g, const FigureShape& figure, const Stamp& stamp, int32_t x, int32_t y);
    // Makes, on the pool, the stamps that drawFigure(g, figure, x, y, true) would make for these
    // figures drawn in this order, so that drawing them then stamps each: a paint of many
    // figures new to the canvas (a model just read) makes their stamps on every core.
    void makeFigures(Graphics& g, const std::vector<const FigureShape*>& figures);
    // Forgets the figures that no polygon holds any more, and the stamps none of the rest uses.
    void dropUnusedFigures();
    // Whether a stamp of this figure is kept: drawFigure stamps it rather than drawing it.
    bool keeps(const FigureShape& figure) const;
    // How many figure stamps are kept (each may serve many figures drawn alike).
    std::size_t figureStamps() const { return figures_.size(); }

    static bool canStamp(Graphics& g);

    // What a symbol leaves: the colour g holds after it, and what stamping it again changes.
    struct Left {
        QColor foreAfter;
        QRgb foreAfterRgba = 0;
        Repeat repeat = Repeat::Changes;
    };
    class Series;

private:
    struct Symbol : Left {
        QImage image;     // cropped to the pixels the symbol paints
        int32_t left = 0; // the image's top-left relative to the symbol's centre
        int32_t top = 0;
        std::vector<StampSpan> spans; // of a Uniform one: its painted pixels
        QRgb uniform = 0;               // the pixel of a Uniform one
    };
    using SymbolKey = std::tuple<int32_t, int32_t, QRgb, QRgb, int, int>;
    // Found, or made with g's pen; nullptr when no image can be made for it.
    const Symbol* symbol(Graphics& g, int32_t type, int32_t size, const QColor& fore, const QColor& c);
    std::map<SymbolKey, Symbol> symbols_;

    // The stamp of the figures drawn alike: from these segments, in these colours and border.
    struct Figure {
        QRgb fill = 0;
        QRgb border = 0;
        double borderWidth = 0;
        double borderOpacity = 0;
        double fillOpacity = 0;
        std::vector<FigureSegment> segments;
        uint64_t key = 0; // of all those (keyOf)
        QImage image;
        int32_t left = 0; // the image's top-left relative to the figure's origin
        int32_t top = 0;
        int width = 0; // of the image to draw it in; 0 for a figure that is not stamped
        int height = 0;
        std::size_t users = 0; // the figures stamped from it
        // Drawn in the shape's colours and border; from the shape's very segments.
        bool drawnAlike(const FigureShape& shape) const;
        bool sameSegments(const FigureShape& shape) const;
        // Draws the figure into an image of its own (left null where none can be had).
        void render(const VectorFigure& figure);
    };
    // A figure stamped, by its address: the figure itself while it is held, so that a figure
    // made at the address of one gone is told from it.
    struct Use {
        std::weak_ptr<FigureShape> shape;
        Figure* figure = nullptr;
    };
    using Uses = std::unordered_map<const FigureShape*, Use>;
    // Whether the shape is drawn from the stamp of its use.
    bool stampedByUse(const FigureShape& shape, Uses::iterator use) const;
    // The kept stamp that draws this shape; nullptr if none.
    Figure* stampOf(const FigureShape& shape, uint64_t key);
    // The stamp a figure of this key would be kept as, its image not drawn: of no width where
    // the figure is not to be stamped (nothing to draw, too large). The stamps' memory is the
    // caller's to count.
    static Figure plannedFigure(const FigureShape& shape, uint64_t key, const VectorFigure& figure);
    // Keeps a stamp drawn.
    Figure& keepFigure(Figure&& entry);
    // Forgets the use, and its stamp when no other figure uses it; the next use.
    Uses::iterator release(Uses::iterator use);
    Uses uses_;
    // The stamps by the key of their segments, colours and border; nodes stay put, so a use
    // points at its stamp.
    std::unordered_multimap<uint64_t, Figure> figures_;
    uint64_t figureBytes_ = 0; // of the kept stamps' images
    uint64_t mostFigureBytes_;
};

// The symbols of one series, drawn one after another on g with its pen unchanged and
// nothing but error bars drawn between them: whether g takes stamps, and where its pixels
// are, asked once; the symbol last found kept while its key stays. Each symbol comes out
// as Stamps::drawSymbol draws it.
class Stamps::Series {
public:
    Series(Stamps& stamps, Graphics& g, int32_t size);
    // As stamps.drawSymbol(g, type, size, x, y, fore) with g holding `fore` (of pixel value
    // foreRgba). A stamp leaves g's colour alone: the caller gives g the colour returned
    // before it draws through g again. The result stays valid until the next call.
    const Left& draw(int32_t type, int32_t x, int32_t y, const QColor& fore, QRgb foreRgba);
    // Whether symbols are stamped (and so leave g's colour alone); otherwise each is drawn
    // as shapes through g, which must hold `fore` then.
    bool stamps() const { return stamping_; }
    // Whether stamps of one opaque colour are written straight into the image's pixels.
    bool writesPixels() const { return pixels_.has_value(); }

private:
    Stamps& stamps_;
    Graphics& g_;
    int32_t size_;
    bool stamping_;
    // The image's pixels when opaque stamps may be written into them directly.
    std::optional<ImagePixels> pixels_;
    // The last symbol found, and its key.
    const Symbol* last_ = nullptr;
    int32_t lastType_ = 0;
    QRgb lastFore_ = 0;
    Left drawn_; // what a symbol drawn as shapes left
};

} // namespace veltrano
