/*
 * Draws plot symbols and polygon figures by rendering each once into a transparent image and
 * copying that image to whole-pixel positions, or as shapes where the target or the size rules
 * that out. Symbols are kept in symbols_ by type, size, colours and pen. Figures go through two
 * tables: uses_ leads from a shape's address to its stamp, and figures_ holds the stamps by a key
 * of their content, so shapes drawn alike share one. A stamp's user count ties the two together,
 * and figureBytes_ must follow what figures_ holds. makeFigures fills figures_ ahead of drawing,
 * and stampFor then finds those stamps and records their uses.
 */
#include "canvas/Stamps.h"

#include "common/Symbols.h"
#include "platform/PainterGraphics.h"
#include "platform/QtColor.h"
#include "platform/VectorShapes.h"

#include "model/NumberText.h"
#include "model/ThreadPool.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <typeinfo>

namespace veltrano {

namespace {

// With a pen of 1 by 1 the largest symbol is rendered on a canvas of 2 * (2 * 64 + 4 + 1) + 1 =
// 267 pixels a side before cropping.
constexpr int32_t kLargestStampedSymbol = 64;
// At 4 bytes a pixel the largest stamp takes 2048 * 2048 * 4 bytes = 16 MiB, a quarter of the
// default limit for all figures.
constexpr int32_t kLargestFigureSide = 2048;

VectorFigure vectorFigure(const FigureShape& shape)
{
    VectorFigure figure;
    for (const FigureSegment& s : shape.segments)
        figure.addLine(s.x1, s.y1, s.x2, s.y2);
    figure.FillColor = toQColor(shape.FillColor);
    figure.BorderColor = toQColor(shape.BorderColor);
    figure.BorderWidth = shape.BorderWidth;
    figure.Border = shape.Border;
    figure.Fill = shape.Fill;
    // A body's outline is an unbroken line at every slope.
    figure.HairlineBorder = true;
    return figure;
}

// A key of what a figure draws: shapes with equal segments, colours and border have the same key.
uint64_t keyOf(const FigureShape& shape)
{
    // The key only narrows the search. Different shapes may share one, so a match is settled by
    // drawnAlike and sameSegments.
    uint64_t key = 1469598103934665603ull ^ shape.segments.size();
    const auto mix = [&key](uint64_t bits) { key = (key ^ bits) * 1099511628211ull; };
    // 0 and -0 are equal: one key for both.
    const auto add = [&mix](float v) { mix(v == 0 ? 0u : std::bit_cast<uint32_t>(v)); };
    const auto addDouble = [&mix](double v) { mix(v == 0 ? 0u : std::bit_cast<uint64_t>(v)); };
    for (const FigureSegment& s : shape.segments) {
        add(s.x1);
        add(s.y1);
        add(s.x2);
        add(s.y2);
    }
    // Colours enter as the same rgba values that Figure stores and drawnAlike compares, so shapes
    // that compare equal cannot get different keys.
    mix(toQColor(shape.FillColor).rgba());
    mix(toQColor(shape.BorderColor).rgba());
    addDouble(shape.BorderWidth);
    addDouble(shape.Border);
    addDouble(shape.Fill);
    return key;
}

QImage transparentImage(int width, int height)
{
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn over it.
    // The 32-bit format is what lets the scans below read each line as QRgb. The image is null for
    // an empty size or when memory runs out, and callers test for that.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

// The smallest part of the image holding every painted pixel; its offset is added to left and top.
QImage cropped(const QImage& image, int32_t& left, int32_t& top)
{
    // The bounds start inside out, so maxX is still -1 after the scan when no pixel is painted.
    int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Nothing painted gives a null image and leaves left and top as they were.
    if (maxX < 0)
        return QImage();
    left += minX;
    top += minY;
    return image.copy(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

// Opaque where painted, and of one colour too.
Stamps::Repeat repeatOf(const QImage& image)
{
    // The first painted pixel sets the colour that the others are compared with. One translucent
    // pixel settles the answer as Changes. An image with no painted pixel counts as Uniform, since
    // drawing nothing again changes nothing.
    std::optional<QRgb> colour;
    bool uniform = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            if (qAlpha(line[x]) != 255)
                return Stamps::Repeat::Changes;
            if (!colour)
                colour = line[x];
            uniform = uniform && *colour == line[x];
        }
    }
    return uniform ? Stamps::Repeat::Uniform : Stamps::Repeat::Opaque;
}

} // namespace

bool Stamps::canStamp(Graphics& g)
{
    // The copy equals direct drawing only on an image, with no transform, with SourceOver and
    // without antialiasing. A scale or a fractional offset would let the same shape cover
    // different pixels from place to place.
    auto* painted = dynamic_cast<PainterGraphics*>(&g);
    if (!painted || !painted->isActive())
        return false;
    const QPainter& p = painted->painter();
    return p.device() && p.device()->devType() == QInternal::Image && p.deviceTransform().isIdentity()
        && p.compositionMode() == QPainter::CompositionMode_SourceOver
        && !p.testRenderHint(QPainter::Antialiasing);
}

const Stamps::Symbol* Stamps::symbol(Graphics& g, int32_t type, int32_t size, const QColor& fore, const QColor& c)
{
    // All that the rendering below takes from g or the arguments is in the key. A further input to
    // the drawing must be added here too, or a stamp made with another value would be reused.
    const SymbolKey key{type, size, fore.rgba(), c.rgba(), g.PenWidth(), g.PenHeight()};
    auto it = symbols_.find(key);
    if (it != symbols_.end())
        return &it->second;
    // Wide enough for the triangles and the star, which reach past the square.
    const int32_t half = 2 * size + 4 + std::max(g.PenWidth(), g.PenHeight());
    // The symbol's centre is the middle pixel. For size 5 and a pen of 1 by 1, half is 10 + 4 + 1
    // = 15, the canvas 31 by 31 and the centre (15, 15).
    QImage canvas = transparentImage(2 * half + 1, 2 * half + 1);
    // The failure is not remembered, so the next call tries again.
    if (canvas.isNull())
        return nullptr;
    Symbol symbol;
    {
        // The inner block ends the painter before the canvas is read and cropped.
        QPainter p(&canvas);
        PainterGraphics stamp(p, canvas.width(), canvas.height());
        stamp.setForeColor(fore);
        stamp.setPenWidth(g.PenWidth());
        stamp.setPenHeight(g.PenHeight());
        Utilities::drawSymbol(stamp, type, size, true, half, half, c);
        symbol.foreAfter = stamp.ForeColor();
    }
    symbol.foreAfterRgba = symbol.foreAfter.rgba();
    // The canvas corner lies at -half from the centre, and cropping adds the columns and rows cut
    // off. With half 15 and the first painted column 12, left becomes -3.
    symbol.left = symbol.top = -half;
    symbol.image = cropped(canvas, symbol.left, symbol.top);
    symbol.repeat = repeatOf(symbol.image);
    if (symbol.repeat == Repeat::Uniform)
        symbol.spans = spansOf(symbol.image);
    // All painted pixels of a Uniform symbol are equal, so the first one of the first span stands
    // for them all. There are no spans when the symbol paints nothing.
    if (!symbol.spans.empty()) {
        const StampSpan& first = symbol.spans.front();
        symbol.uniform = reinterpret_cast<const QRgb*>(symbol.image.constScanLine(first.y))[first.x];
    }
    // Map nodes stay put when others are added, so the pointer stays valid and a Series can hold
    // on to it.
    return &symbols_.emplace(key, std::move(symbol)).first->second;
}

Stamps::Repeat Stamps::drawSymbol(Graphics& g, int32_t type, int32_t size, int32_t x, int32_t y, const QColor& c)
{
    // The size is tested first, so an unsuitable one never reaches the cache.
    const Symbol* symbol
        = size < 0 || size > kLargestStampedSymbol || !canStamp(g) ? nullptr : this->symbol(g, type, size, g.ForeColor(), c);
    if (!symbol) {
        Utilities::drawSymbol(g, type, size, true, x, y, c);
        return Repeat::Changes;
    }
    // A symbol that paints nothing has no image, yet its colour below still applies.
    if (!symbol->image.isNull())
        g.DrawPicture(symbol->image, x + symbol->left, y + symbol->top);
    // Copying an image does not run the symbol's own colour changes, so g is given the colour that
    // direct drawing would have left.
    g.setForeColor(symbol->foreAfter);
    return symbol->repeat;
}

// The pixel access is taken once and not renewed, so g's target, clip and painter settings must
// stay the same while the series draws.
Stamps::Series::Series(Stamps& stamps, Graphics& g, int32_t size)
    : stamps_(stamps), g_(g), size_(size), stamping_(size >= 0 && size <= kLargestStampedSymbol && canStamp(g))
{
    // Only a plain PainterGraphics: one made to watch the pictures drawn gets them drawn.
    if (stamping_ && typeid(g) == typeid(PainterGraphics))
        pixels_ = opaquePixels(static_cast<PainterGraphics&>(g).painter());
}

const Stamps::Left& Stamps::Series::draw(int32_t type, int32_t x, int32_t y, const QColor& fore, QRgb foreRgba)
{
    // Size and pen are fixed for the series, so type and colour are enough to recognise the last
    // symbol. foreRgba must be the value of fore, or a symbol of another colour would be reused. A
    // null last_ always leads to a new lookup.
    if (!(last_ && type == lastType_ && foreRgba == lastFore_)) {
        last_ = stamping_ ? stamps_.symbol(g_, type, size_, fore, fore) : nullptr;
        lastType_ = type;
        lastFore_ = foreRgba;
    }
    if (!last_) {
        if (stamping_) // a symbol that got no image
            g_.setForeColor(fore);
        Utilities::drawSymbol(g_, type, size_, true, x, y, fore);
        // The outcome is copied into drawn_, which the next symbol drawn as shapes overwrites.
        drawn_.foreAfter = g_.ForeColor();
        drawn_.foreAfterRgba = drawn_.foreAfter.rgba();
        drawn_.repeat = Repeat::Changes;
        return drawn_;
    }
    const Symbol& s = *last_;
    if (s.image.isNull())
        return s;
    // Only Uniform symbols have spans. The others go through g, as does everything when the pixels
    // may not be written directly.
    if (pixels_ && s.repeat == Repeat::Uniform)
        fillSpans(*pixels_, s.uniform, s.image.size(), s.spans.data(), s.spans.size(), x + s.left, y + s.top);
    else
        g_.DrawPicture(s.image, x + s.left, y + s.top);
    return s;
}

bool Stamps::Figure::drawnAlike(const FigureShape& s) const
{
    // Only plain values are compared here, so callers ask this before the longer walk over the
    // segments.
    return fill == toQColor(s.FillColor).rgba() && border == toQColor(s.BorderColor).rgba()
        && borderWidth == s.BorderWidth && borderOpacity == s.Border && fillOpacity == s.Fill;
}

bool Stamps::Figure::sameSegments(const FigureShape& s) const
{
    const auto sameSegment = [](const FigureSegment& a, const FigureSegment& b) {
        return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
    };
    // Both ends are given, so lists of different length are unequal. Order counts: the same
    // outline starting at another segment gets a stamp of its own.
    return std::equal(segments.begin(), segments.end(), s.segments.begin(), s.segments.end(), sameSegment);
}

Stamps::Figure* Stamps::stampOf(const FigureShape& shape, uint64_t key)
{
    const auto [first, last] = figures_.equal_range(key);
    for (auto candidate = first; candidate != last; ++candidate)
        if (candidate->second.drawnAlike(shape) && candidate->second.sameSegments(shape))
            return &candidate->second;
    return nullptr;
}

Stamps::Uses::iterator Stamps::release(Uses::iterator use)
{
    // The stamp's pointer is read before the erase, which destroys the use that holds it.
    Figure* figure = use->second.figure;
    const auto next = uses_.erase(use);
    if (--figure->users > 0)
        return next;
    // Several stamps can share a key, so the one to drop is found by its address. Its bytes are
    // subtracted while the image still exists.
    const auto [first, last] = figures_.equal_range(figure->key);
    for (auto it = first; it != last; ++it) {
        if (&it->second == figure) {
            figureBytes_ -= static_cast<uint64_t>(figure->image.sizeInBytes());
            figures_.erase(it);
            break;
        }
    }
    return next;
}

bool Stamps::stampedByUse(const FigureShape& shape, Uses::iterator use) const
{
    // Stamped for this figure, or for one gone whose memory the figure now has.
    const Use& u = use->second;
    // Colours and border are compared even for a shape still held, so changing them in place leads
    // to another stamp. Its segments are not compared, so they must not change while it has a use.
    // When the old shape is gone, the address proves nothing and the segments decide.
    return u.figure->drawnAlike(shape) && (u.shape.lock().get() == &shape || (u.shape.expired() && u.figure->sameSegments(shape)));
}

Stamps::Figure Stamps::plannedFigure(const FigureShape& shape, uint64_t key, const VectorFigure& figure)
{
    Figure entry;
    // The entry returned here has width 0, which tells render and makeFigures that there is
    // nothing to stamp.
    if (figure.points().empty())
        return entry;
    // Starting from 0 keeps the figure's origin inside the box even when all points lie to one
    // side of it.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const QPointF& p : figure.points()) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The margin leaves room for the border around the outermost points: 3 pixels for a border of
    // 1 or thinner.
    const double reach = std::ceil(std::max(shape.BorderWidth, 1.0)) + 2;
    // A figure reaching beyond the pixel range saturates here and is then too large to stamp.
    entry.left = toInt32(std::floor(minX - reach));
    entry.top = toInt32(std::floor(minY - reach));
    // With points from x = 0 to 10 and a reach of 3, left is -3 and the width 13 + 3 + 1 = 17, for
    // columns -3 to 13. The size stays a double until it has passed the limit, so the casts to int
    // cannot overflow on a huge figure.
    const double width = std::ceil(maxX + reach) - entry.left + 1;
    const double height = std::ceil(maxY + reach) - entry.top + 1;
    if (width > kLargestFigureSide || height > kLargestFigureSide)
        return entry;
    entry.width = static_cast<int>(width);
    entry.height = static_cast<int>(height);
    entry.segments = shape.segments;
    entry.key = key;
    entry.fill = toQColor(shape.FillColor).rgba();
    entry.border = toQColor(shape.BorderColor).rgba();
    entry.borderWidth = shape.BorderWidth;
    entry.borderOpacity = shape.Border;
    entry.fillOpacity = shape.Fill;
    return entry;
}

void Stamps::Figure::render(const VectorFigure& figure)
{
    // Changes only this figure's own image, which lets makeFigures run it for many figures at
    // once.
    if (width <= 0 || height <= 0)
        return;
    image = transparentImage(width, height);
    if (image.isNull())
        return;
    QPainter p(&image);
    PainterGraphics onImage(p, image.width(), image.height());
    // The origin is shifted so that the box's corner falls on pixel (0, 0): with left -3 it is
    // drawn at column 3.
    drawObject(onImage, figure, -left, -top);
}

Stamps::Figure& Stamps::keepFigure(Figure&& entry)
{
    // The caller must have found no equal stamp, since the multimap would take a second one. The
    // new stamp has no users until stampFor records one.
    figureBytes_ += static_cast<uint64_t>(entry.image.sizeInBytes());
    const uint64_t key = entry.key;
    return figures_.emplace(key, std::move(entry))->second;
}

Stamps::Stamp Stamps::stampFor(const std::shared_ptr<FigureShape>& shape, bool keep)
{
    auto use = uses_.find(shape.get());
    if (use != uses_.end()) {
        if (stampedByUse(*shape, use)) {
            Use& u = use->second;
            // The use may come from a shape now gone whose address this one took, so it is tied to
            // the current shape.
            u.shape = shape;
            return {&u.figure->image, u.figure->left, u.figure->top};
        }
        // The outdated use must go first, because emplace below would leave an existing entry in
        // place. This may also free a stamp and make room under the limit.
        release(use);
    }
    const uint64_t key = keyOf(*shape);
    Figure* kept = stampOf(*shape, key);
    // The limit is tested before the new stamp is added, so the total can pass it by at most one
    // stamp.
    if (!kept && keep && figureBytes_ < mostFigureBytes_) {
        const VectorFigure figure = vectorFigure(*shape);
        Figure entry = plannedFigure(*shape, key, figure);
        entry.render(figure);
        if (!entry.image.isNull())
            kept = &keepFigure(std::move(entry));
    }
    if (!kept)
        return {};
    // Each use adds one user, which release takes away again. A figure without a stamp gets no use
    // and is looked up anew next time.
    uses_.emplace(shape.get(), Use{shape, kept});
    ++kept->users;
    return {&kept->image, kept->left, kept->top};
}

void Stamps::drawStamped(Graphics& g, const FigureShape& shape, const Stamp& stamp, int32_t x, int32_t y)
{
    if (stamp.image)
        g.DrawPicture(*stamp.image, x + stamp.left, y + stamp.top);
    else
        drawObject(g, vectorFigure(shape), x, y);
}

void Stamps::drawFigure(Graphics& g, const std::shared_ptr<FigureShape>& shape, int32_t x, int32_t y, bool keep)
{
    if (!shape)
        return;
    // A target that takes no stamps gets an empty Stamp, which draws shapes and leaves the tables
    // untouched.
    drawStamped(g, *shape, canStamp(g) ? stampFor(shape, keep) : Stamp{}, x, y);
}

void Stamps::makeFigures(Graphics& g, const std::vector<const FigureShape*>& shapes)
{
    if (!canStamp(g))
        return;
    // Found as drawFigure finds them, one stamp planned for the figures drawn alike, until the
    // stamps' memory is taken; each drawn on the pool into its own image.
    struct Planned {
        VectorFigure figure;
        Figure entry;
    };
    std::vector<Planned> planned;
    // Holds indices rather than pointers, since planned moves its elements as it grows.
    std::unordered_multimap<uint64_t, std::size_t> plannedByKey;
    // Grows by 4 bytes a pixel for each plan, so a stamp of 100 by 50 adds 20000, although its
    // image does not exist yet.
    uint64_t bytes = figureBytes_; // with those planned
    for (const FigureShape* shape : shapes) {
        if (bytes >= mostFigureBytes_)
            break;
        const auto use = shape ? uses_.find(shape) : uses_.end();
        if (!shape || (use != uses_.end() && stampedByUse(*shape, use)))
            continue;
        const uint64_t key = keyOf(*shape);
        if (stampOf(*shape, key))
            continue;
        const auto [first, last] = plannedByKey.equal_range(key);
        // Shapes alike within this batch are not in figures_ yet, so they are looked for among the
        // plans too.
        if (std::any_of(first, last, [&](const auto& p) {
                const Figure& alike = planned[p.second].entry;
                return alike.drawnAlike(*shape) && alike.sameSegments(*shape);
            }))
            continue;
        VectorFigure figure = vectorFigure(*shape);
        Figure entry = plannedFigure(*shape, key, figure);
        if (entry.width <= 0)
            continue;
        // Counted as planned, so that no more are planned than drawFigure would keep.
        bytes += uint64_t{4} * static_cast<uint64_t>(entry.width) * static_cast<uint64_t>(entry.height);
        // The size before the push is the index that the new plan is about to get.
        plannedByKey.emplace(key, planned.size());
        planned.push_back({std::move(figure), std::move(entry)});
    }
    // Each call touches only its own element and planned no longer grows, so no lock is needed.
    parallelFor(0, static_cast<int32_t>(planned.size()),
        [&planned](int32_t i) {
            Planned& p = planned[static_cast<std::size_t>(i)];
            p.entry.render(p.figure);
        },
        16);
    // The shared tables are changed only here, after the parallel part and in the order planned.
    // No uses are recorded, and the first stampFor for a shape finds its stamp by key.
    for (Planned& p : planned)
        if (!p.entry.image.isNull())
            keepFigure(std::move(p.entry));
}

bool Stamps::keeps(const FigureShape& figure) const
{
    const auto it = uses_.find(&figure);
    // An entry left by a shape now gone does not count, even if this figure has its address.
    return it != uses_.end() && it->second.shape.lock().get() == &figure;
}

void Stamps::dropUnusedFigures()
{
    for (auto it = uses_.begin(); it != uses_.end();) {
        // release erases the entry and returns the next one, so the iterator advances by itself
        // only when the entry stays.
        if (it->second.shape.expired())
            it = release(it);
        else
            ++it;
    }
}

} // namespace veltrano
