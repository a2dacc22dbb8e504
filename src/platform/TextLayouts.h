// Texts laid out once and kept per font, so that a text drawn again on screen is not shaped again.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace veltrano {

// The glyphs of the texts drawn in a few fonts, each text laid out on its first
// drawing and kept. A text's glyphs stand where QPainter::drawText would put
// them for a baseline starting at (0, 0). Bounded: a font that has kept many
// texts forgets them all, and a new font beyond the few kept forgets every font
// (generation() then changes, so that nobody keeps a font's texts past it).
// Owned by whoever draws the same texts again and again (a canvas) and lent to
// its drawing contexts.
class TextLayouts {
public:
    // The texts of one font, as a painter holds it on one kind of device, in one direction.
    class Texts {
    public:
        // A text laid out: its glyphs, all of one font, or not kept (drawn the plain way: a
        // control character, more than one line, glyphs of several fonts or of none).
        struct Entry {
            bool kept = false;
            QGlyphRun glyphs;
            // Whether drawText hands the text to the paint engine in one piece (asked once,
            // when the text is first drawn turned): -1 not asked yet.
            int onePiece = -1;
            // The glyphs drawn once on white with the pen they were last drawn with, to be
            // copied where they are drawn again on white (TextLayouts::drawStamped).
            struct Stamp {
                QImage image;
                QPoint origin; // where the baseline starts in the image
                QPen pen;
                QPainter::RenderHints hints;
                bool usable = false;
            };
            std::optional<Stamp> stamp;
            // Drawn on white once with no stamp to copy: the next such drawing makes one (a
            // text drawn only once, as a label of a passing range, never costs one).
            bool wantsStamp = false;
        };
        // The text as laid out before; null when it was not laid out yet.
        Entry* find(const QString& text);
        // Lays the text out in `resolved` (the painter's own font after setFont) and keeps it.
        Entry& layOut(const QString& text, const QFont& resolved);
        // Whether drawText draws the kept text in one piece in `resolved`.
        bool drawnInOnePiece(const QString& text, Entry& entry, const QFont& resolved);

    private:
        friend class TextLayouts;
        QFont font_;
        int dpiX_ = 0;
        int dpiY_ = 0;
        Qt::LayoutDirection direction_ = Qt::LeftToRight;
        QHash<QString, Entry> texts_;
        int64_t* laidOut_ = nullptr;
    };

    TextLayouts() = default;
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    // The texts of `font` on a device of this resolution, drawn in this direction; kept
    // until generation() changes.
    Texts& texts(const QFont& font, int dpiX, int dpiY, Qt::LayoutDirection direction);
    uint64_t generation() const { return generation_; }
    // How many texts have been laid out and kept so far.
    int64_t laidOut() const { return laidOut_; }

    // Draws the kept text with its baseline starting at (x, y) by copying its stamp, where
    // that gives the very pixels drawGlyphRun gives: a plain raster painter on a 32-bit
    // image (untransformed, SourceOver, fully opaque, clipped to a rectangle of whole
    // pixels or not at all) with a solid opaque pen, and every pixel the stamp covers white
    // and inside the clip. A glyph drawn over white pixels comes out the same wherever it
    // is drawn. False when it was not drawn (the caller draws it).
    bool drawStamped(QPainter& painter, Texts::Entry& entry, int x, int y);
    // How many texts have been drawn from their stamps so far.
    int64_t stamped() const { return stamped_; }

    static constexpr int kFonts = 16;
    static constexpr int kTextsPerFont = 1024;

private:
    std::vector<std::unique_ptr<Texts>> fonts_;
    uint64_t generation_ = 0;
    int64_t laidOut_ = 0;
    int64_t stamped_ = 0;
};

} // namespace veltrano
