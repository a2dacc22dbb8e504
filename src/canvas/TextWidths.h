// Text widths (and labels' ink) remembered per font, so that a plot drawn again measures none of its
// texts twice.
#pragma once

#include <QCache>
#include <QHashFunctions>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QFontMetricsF;

namespace veltrano {

class Graphics;

// A font as a surface measures text in it: family, size, weight, slant and the surface's
// resolution (a page measures otherwise than the screen).
struct MeasuredFont {
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
    int resolution = 0;
    // g's font, as g measures it.
    static MeasuredFont of(const Graphics& g);
    bool operator==(const MeasuredFont&) const = default;
};

// A text's width, and the pixels its glyphs cover when it is drawn from (0, 0) on the baseline,
// which may reach past its width (in the default sans at 9 pixels a leading "T" begins a pixel
// left of 0). A text measured for its width alone (an axis text) has no ink.
struct TextExtent {
    int32_t width = 0;
    QRect ink;
    bool operator==(const TextExtent&) const = default;
};

// Every whole pixel that the text's glyphs touch when it is drawn in that font from (0, 0) on
// the baseline (Qt's bounding rectangle, taken out to whole pixels); none for a text with no ink.
QRect inkOf(const QFontMetricsF& metrics, const QString& text);

// The widths (and inks, where measured) of the texts lately measured (the last kKept, or as many
// as keep asks), each in its font.
class TextWidths {
public:
    // In g's font, as g measures it.
    int32_t width(const Graphics& g, const QString& text);
    // The width and ink in that font on the screen (72 dpi), `measure` giving them where they
    // are not remembered.
    TextExtent extent(const QString& family, double size, bool bold, bool italic, const QString& text,
        const std::function<TextExtent()>& measure);
    // The text's extent in that font where it is remembered, else nullptr; and an extent
    // measured elsewhere, remembered.
    const TextExtent* known(const MeasuredFont& font, const QString& text);
    void remember(const MeasuredFont& font, const QString& text, const TextExtent& extent);
    // Keeps the last `texts` widths besides the kKept: a canvas that measures that many texts at
    // every paint (a label per body) has them all kept, none measured again at the next.
    void keep(int texts);
    // How many widths are kept.
    int size() const { return static_cast<int>(widths_.size()); }

    static constexpr int kKept = 4096;

private:
    struct Key {
        MeasuredFont font;
        QString text;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.font.family, k.font.size, k.font.bold, k.font.italic, k.font.resolution, k.text);
        }
    };
    TextExtent extent(Key key, const std::function<TextExtent()>& measure);

    QCache<Key, TextExtent> widths_{kKept};
};

} // namespace veltrano
