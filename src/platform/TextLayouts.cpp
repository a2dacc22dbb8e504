#include "platform/TextLayouts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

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

} // namespace veltrano
