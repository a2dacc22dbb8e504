// The section's polygons drawn in vertical bands on every core: a paint of the whole canvas over
// many of them (a model of many bodies just read) is shared out by the pixels' columns, and their
// new labels are measured on every core.
#include "canvas/SectionCanvas.h"

#include "platform/FormLayout.h"
#include "platform/PainterGraphics.h"
#include "platform/TextLineLayouts.h"

#include "model/ThreadPool.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <typeinfo>

namespace veltrano {

namespace {

// The image g draws on where g is a plain painter on one (not one made to watch the drawing,
// not a page): there each thread may measure and draw as g does, with a painter of its own.
const QImage* plainImage(Graphics& g)
{
    if (typeid(g) != typeid(PainterGraphics))
        return nullptr;
    const QPaintDevice* device = static_cast<PainterGraphics&>(g).painter().device();
    return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

} // namespace

std::vector<TextExtent> SectionCanvas::measureLabels(Graphics& g, const std::vector<const std::string*>& labels)
{
    const MeasuredFont font = MeasuredFont::of(g);
    std::vector<QString> texts;
    texts.reserve(labels.size());
    std::vector<TextExtent> extents(labels.size());
    std::vector<std::size_t> unknown;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        texts.push_back(QString::fromStdString(*labels[k]));
        if (const TextExtent* known = labelWidths_.known(font, texts.back()))
            extents[k] = *known;
        else
            unknown.push_back(k);
    }
    ThreadPool& pool = ThreadPool::shared();
    // On an image g measures in the font made from its settings alone, as every thread makes it
    // (a page measures in the printer's).
    if (unknown.size() >= polygonsForBands_ && pool.size() > 1 && plainImage(g)) {
        const auto shares = static_cast<int32_t>(pool.size()) * 4;
        pool.parallelShares(0, shares, [&](int32_t share) {
            const QFont labelFont = pixelFont(font.family, font.size, font.bold, font.italic);
            const QFontMetrics metrics(labelFont);
            const QFontMetricsF inkMetrics(labelFont);
            const std::size_t first = unknown.size() * static_cast<std::size_t>(share) / static_cast<std::size_t>(shares);
            const std::size_t last
                = unknown.size() * static_cast<std::size_t>(share + 1) / static_cast<std::size_t>(shares);
            for (std::size_t u = first; u < last; ++u) {
                const QString& text = texts[unknown[u]];
                extents[unknown[u]] = {metrics.horizontalAdvance(text), inkOf(inkMetrics, text)};
            }
        });
    } else if (!unknown.empty()) {
        const QFontMetricsF inkMetrics(pixelFont(font.family, font.size, font.bold, font.italic));
        for (const std::size_t k : unknown)
            extents[k] = {g.StringWidth(texts[k]), inkOf(inkMetrics, texts[k])};
    }
    for (const std::size_t k : unknown)
        labelWidths_.remember(font, texts[k], extents[k]);
    return extents;
}

bool SectionCanvas::drawPolygonsInBands(Graphics& g, const std::vector<int32_t>& meeting, const QRect& bodies)
{
    ThreadPool& pool = ThreadPool::shared();
    // Only a paint of the whole canvas: an edit's redraw draws its labels from the canvas's kept
    // layouts, which a band, on a thread of its own, lays out anew.
    const QImage* image = plainImage(g);
    if (!fullPaint_ || meeting.size() < polygonsForBands_ || pool.size() < 2 || !image || !Stamps::canStamp(g)
        || bodies.isEmpty())
        return false;
    // The pixels the painter draws on (it holds them unshared while it is active).
    auto* const bits = const_cast<uchar*>(image->constBits());
    const int width = image->width();
    const int height = image->height();
    const qsizetype bytesPerLine = image->bytesPerLine();
    const QImage::Format format = image->format();
    // The stamps are the canvas's: found or made here, on this thread, in the polygons' order.
    std::vector<Stamps::Stamp> stamps;
    stamps.reserve(meeting.size());
    for (const int32_t i : meeting)
        stamps.push_back(stamps_.stampFor(myPolygons[i]->myFigure, fullPaint_));
    const QString family = sansFont();
    const int32_t ascent = g.TextAscent();
    // Bands of whole pixel columns, two a thread, so that one crowded with bodies does not
    // hold the others up.
    const int32_t bands = std::min(static_cast<int32_t>(pool.size()) * 2, bodies.width());
    pool.parallelShares(0, bands, [&](int32_t b) {
        const int32_t left = bodies.left() + static_cast<int32_t>(int64_t{bodies.width()} * b / bands);
        const int32_t right = bodies.left() + static_cast<int32_t>(int64_t{bodies.width()} * (b + 1) / bands);
        const QRect band(left, bodies.top(), right - left, bodies.height());
        // A painter of its own over the same pixels, with its own font and texts' layouts.
        QImage target(bits, width, height, bytesPerLine, format);
        QPainter p(&target);
        PainterGraphics onBand(p, width, height);
        TextLineLayouts layouts;
        onBand.keepTextLayouts(layouts);
        onBand.ClipTo(band);
        useLabelFont(onBand, family);
        for (std::size_t k = 0; k < meeting.size(); ++k) {
            const PolygonReaches::Reach& reach = reaches_.kept(meeting[k]);
            if (!band.intersects(reach.box.united(reach.labelBox)))
                continue;
            const PolygonThing& polygon = *myPolygons[meeting[k]];
            Stamps::drawStamped(onBand, *polygon.myFigure, stamps[k], polygon.x(1), polygon.y(1));
            drawLabel(onBand, polygon, reach, bodies, ascent);
        }
    });
    return true;
}

} // namespace veltrano
