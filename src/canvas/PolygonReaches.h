// Where each listed polygon reaches on the section, as a redraw tests it, kept from redraw to redraw.
#pragma once

#include "canvas/TextWidths.h"
#include "model/PolygonThing.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veltrano {

// The halo around a body's label on screen, in pixels.
constexpr int32_t kLabelHalo = 1;

// A rectangle of pixels from its corner and size, whatever their range: the corners are whole
// pixels held to a range in which the rectangle's own arithmetic (far corner, width, union)
// cannot overflow. A body far off the canvas gives such corners.
QRect pixelRect(double left, double top, double width, double height);

// Where a label of this width is drawn centred on its spot (x, y), in a font of this ascent: the
// left end and the baseline of its text.
QPoint labelPen(int32_t x, int32_t y, int32_t width, int32_t ascent);

// The box of a label centred on its spot (x, y), in a font of this line height and ascent: a line
// above the spot and one below, its width and a pixel more, and every pixel of its ink, all with
// the halo around them. It decides where the label is drawn, so it holds all that drawing it
// touches.
QRect labelReach(int32_t x, int32_t y, const TextExtent& text, int32_t lineHeight, int32_t ascent);

// Each polygon's reach: its figure's box with a margin of 3 pixels, its label's box (labelReach),
// and the label's width. A redraw of a small rectangle tests every polygon against it; the
// reach is kept per polygon with all it was made from (the figure's extent, the first screen
// vertex, the label, its ink and its spot, the font, its line height and ascent), so that a
// polygon that did not change is tested without measuring its label or rounding its box again,
// and one that changed in any of these is measured anew.
class PolygonReaches {
public:
    struct Reach {
        QRect box;
        QRect labelBox;
        int32_t labelWidth = 0;
    };
    // The font the labels are measured in, the height of their line and the font's ascent; another
    // forgets every reach.
    struct Font {
        MeasuredFont font;
        int32_t lineHeight = 0;
        int32_t ascent = 0;
        bool operator==(const Font&) const = default;
    };
    // The widths and inks of these labels, in order.
    using Measure = std::function<std::vector<TextExtent>(const std::vector<const std::string*>& labels)>;
    void useFont(const Font& font, int32_t polygons);
    // The polygons of 1..polygons.ubound() that have a figure and a first vertex and whose reach
    // (label included) meets `area`, in order, their reaches brought up to date: `measure` gives
    // the widths of the labels that differ from the last measured (or in another font). The
    // polygons are tested on the program's pool, each by one thread; the labels to measure are
    // then handed to `measure` at once, on this thread.
    std::vector<int32_t> meeting(
        const QRect& area, const OneBased<std::shared_ptr<PolygonThing>>& polygons, const Measure& measure);
    // Polygon i's reach as last brought up to date.
    const Reach& kept(int32_t i) const { return kept_[static_cast<std::size_t>(i)].reach; }

private:
    // Polygon i's reach from what is kept and p, all but a label to measure: false where its
    // label differs from the one measured (or none was).
    bool refresh(int32_t i, const PolygonThing& p);
    void measureLabel(int32_t i, const PolygonThing& p, const TextExtent& extent);
    void placeLabel(int32_t i, const PolygonThing& p);
    struct Kept {
        bool made = false;
        float left = 0, right = 0, top = 0, bottom = 0;
        int32_t ox = 0;
        int32_t oy = 0;
        int32_t labelX = 0;
        int32_t labelY = 0;
        std::string label;
        QRect labelInk;
        Reach reach;
    };
    Font font_;
    std::vector<Kept> kept_;
};

} // namespace veltrano
