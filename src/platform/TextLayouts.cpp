#include "platform/TextLayouts.h"

#include "platform/ImagePixels.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstring>

namespace veltrano {

namespace {

// One line of printable characters: what QPainter::drawText shapes as a single line.
bool oneLineOfText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == QChar::LineSeparator || u == QChar::ParagraphSeparator
            || u == QChar::ObjectReplacementCharacter)
            return false;
    }
    return true;
}

// The glyphs of the text as one unwrapped line, shaped as QPainter::drawText shapes it
// (the same font, the painter's direction), placed for a baseline starting at (0, 0).
// Only a text whose glyphs are all of one font is kept: drawText draws such a text's
// glyphs in the order of the one run.
bool layOutLine(const QString& text, const QFont& font, Qt::LayoutDirection direction, QGlyphRun& glyphs)
{
    if (!oneLineOfText(text))
        return false;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    // Whatever the direction, the line starts at the left: drawText draws from its point rightwards.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout.endLayout();
    if (layout.lineCount() != 1 || !line.isValid())
        return false;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1 || !runs.front().rawFont().isValid())
        return false;
    glyphs = runs.front();
    const qreal ascent = line.ascent();
    QList<QPointF> positions = glyphs.positions();
    for (QPointF& p : positions)
        p.ry() -= ascent;
    glyphs.setPositions(positions);
    return true;
}

// Counts the pieces QPainter::drawText hands to its paint engine.
class PieceCounter final : public QPaintEngine {
public:
    PieceCounter() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++pieces; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return QPaintEngine::User; }
    int pieces = 0;
};

class PieceCounterDevice final : public QPaintDevice {
public:
    PieceCounterDevice(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    int pieces() const { return engine_.pieces; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 1000;
        case PdmWidthMM: return 1000 * 254 / (10 * std::max(dpiX_, 1));
        case PdmHeightMM: return 1000 * 254 / (10 * std::max(dpiY_, 1));
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return dpiX_;
        case PdmDpiY:
        case PdmPhysicalDpiY: return dpiY_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int dpiX_;
    int dpiY_;
    mutable PieceCounter engine_;
};

} // namespace

TextLayouts::Texts::Entry* TextLayouts::Texts::find(const QString& text)
{
    const auto it = texts_.find(text);
    return it == texts_.end() ? nullptr : &*it;
}

TextLayouts::Texts::Entry& TextLayouts::Texts::layOut(const QString& text, const QFont& resolved)
{
    // Plots change their labels with their ranges: the memory is kept small.
    if (texts_.size() >= kTextsPerFont)
        texts_.clear();
    Entry entry;
    entry.kept = layOutLine(text, resolved, direction_, entry.glyphs);
    if (!entry.kept)
        entry.glyphs = QGlyphRun();
    else
        ++*laidOut_;
    return *texts_.insert(text, std::move(entry));
}

bool TextLayouts::Texts::drawnInOnePiece(const QString& text, Entry& entry, const QFont& resolved)
{
    if (entry.onePiece < 0) {
        PieceCounterDevice device(dpiX_, dpiY_);
        QPainter p(&device);
        p.setLayoutDirection(direction_);
        p.setFont(resolved);
        p.drawText(QPointF(0, 0), text);
        p.end();
        entry.onePiece = device.pieces() == 1 ? 1 : 0;
    }
    return entry.onePiece == 1;
}

TextLayouts::Texts& TextLayouts::texts(const QFont& font, int dpiX, int dpiY, Qt::LayoutDirection direction)
{
    for (const std::unique_ptr<Texts>& t : fonts_)
        if (t->dpiX_ == dpiX && t->dpiY_ == dpiY && t->direction_ == direction && t->font_ == font)
            return *t;
    if (static_cast<int>(fonts_.size()) >= kFonts) {
        fonts_.clear();
        ++generation_;
    }
    auto t = std::make_unique<Texts>();
    t->font_ = font;
    t->dpiX_ = dpiX;
    t->dpiY_ = dpiY;
    t->direction_ = direction;
    t->laidOut_ = &laidOut_;
    fonts_.push_back(std::move(t));
    return *fonts_.back();
}

// Kept texts copied from an image of their glyphs drawn once on white.
namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
// Around the glyphs' bounds: the stamp's margin, of which the outer half must stay white.
constexpr int kMargin = 6;
constexpr int kLargestStampArea = 1 << 14;

// The pixels a painter draws into, where an opaque pen's drawing over white pixels depends
// on nothing but those pixels (ImagePixels with a solid opaque pen).
std::optional<ImagePixels> plainPixels(QPainter& p)
{
    const QPen& pen = p.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255)
        return std::nullopt;
    return ImagePixels::of(p);
}

QRgb* rowOf(const ImagePixels& pixels, int y)
{
    return reinterpret_cast<QRgb*>(pixels.bits + static_cast<qsizetype>(y) * pixels.stride);
}

bool allWhite(const ImagePixels& pixels, const QRect& r)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb* row = rowOf(pixels, y);
        for (int x = r.left(); x <= r.right(); ++x)
            if (row[x] != kWhite)
                return false;
    }
    return true;
}

// The glyphs drawn on white as the painter would draw them; usable only when they stay
// well inside the image (the outer half of its margin left white).
// The glyphs' own bounds where they stand, relative to the baseline's start (a run's
// bounding rectangle is where its line stood).
QRect glyphBounds(const QGlyphRun& glyphs)
{
    const QRawFont font = glyphs.rawFont();
    const QList<quint32> indexes = glyphs.glyphIndexes();
    const QList<QPointF> positions = glyphs.positions();
    QRectF extent;
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
        extent |= font.boundingRect(indexes[i]).translated(positions[i]);
    return extent.toAlignedRect();
}

// The glyphs drawn on white with the painter's pen and hints.
QImage drawnOnWhite(QImage::Format format, const QSize& size, const QPen& pen, QPainter::RenderHints hints,
    const QPoint& origin, const QGlyphRun& glyphs)
{
    QImage image(size, format);
    if (image.isNull())
        return image;
    image.fill(kWhite);
    QPainter s(&image);
    s.setRenderHints(hints);
    s.setPen(pen);
    s.drawGlyphRun(QPointF(origin), glyphs);
    return image;
}

// The smallest rectangle holding every pixel that is not white; empty if none.
QRect notWhite(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != kWhite)
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

// The glyphs drawn on white as the painter would draw them, cut to the pixels they cover:
// every pixel to which a glyph gives any coverage, found by drawing them in black (any
// coverage of black darkens white), and every pixel the pen's own colour changes. Usable
// only when those stay well inside the margin around the glyphs' bounds.
TextLayouts::Texts::Entry::Stamp makeStamp(const QPainter& p, QImage::Format format, const QGlyphRun& glyphs)
{
    TextLayouts::Texts::Entry::Stamp stamp;
    stamp.pen = p.pen();
    stamp.hints = p.renderHints();
    const QRect bounds = glyphBounds(glyphs);
    const QRect box = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    if (bounds.isEmpty() || static_cast<int64_t>(box.width()) * box.height() > kLargestStampArea)
        return stamp;
    const QPoint origin = -box.topLeft();
    QPen black = stamp.pen;
    black.setColor(Qt::black);
    const QImage coverage = drawnOnWhite(format, box.size(), black, stamp.hints, origin, glyphs);
    QImage image = drawnOnWhite(format, box.size(), stamp.pen, stamp.hints, origin, glyphs);
    if (coverage.isNull() || image.isNull())
        return stamp;
    const QRect covered = notWhite(coverage) | notWhite(image);
    const int band = kMargin / 2;
    if (covered.isEmpty() || !image.rect().adjusted(band, band, -band, -band).contains(covered))
        return stamp;
    stamp.image = image.copy(covered);
    stamp.origin = origin - covered.topLeft();
    stamp.usable = !stamp.image.isNull();
    return stamp;
}

} // namespace

bool TextLayouts::drawStamped(QPainter& painter, Texts::Entry& entry, int x, int y)
{
    if (!entry.kept)
        return false;
    const std::optional<ImagePixels> target = plainPixels(painter);
    if (!target)
        return false;
    const QRect& drawn = target->clip;
    auto& stamp = entry.stamp;
    if (!stamp || stamp->image.format() != target->format || stamp->hints != painter.renderHints()
        || stamp->pen != painter.pen()) {
        // Made only where it serves at once: a text drawn over something else (a body's
        // label over its fill) keeps being drawn from its glyphs.
        const QRect bounds = glyphBounds(entry.glyphs).translated(x, y);
        if (!drawn.contains(bounds) || !allWhite(*target, bounds))
            return false;
        if (!entry.wantsStamp) {
            entry.wantsStamp = true;
            return false;
        }
        stamp = makeStamp(painter, target->format, entry.glyphs);
    }
    if (!stamp->usable)
        return false;
    const QRect at(QPoint(x, y) - stamp->origin, stamp->image.size());
    if (!drawn.contains(at) || !allWhite(*target, at))
        return false;
    const std::size_t rowBytes = sizeof(QRgb) * static_cast<std::size_t>(at.width());
    for (int row = 0; row < at.height(); ++row)
        std::memcpy(rowOf(*target, at.top() + row) + at.left(), stamp->image.constScanLine(row), rowBytes);
    ++stamped_;
    return true;
}

} // namespace veltrano
