// Text widths remembered per font, so that a plot drawn again measures none of its texts twice.
#pragma once

#include <QCache>
#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <functional>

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

// The widths of the texts lately measured (the last kKept, or as many as keep asks), each in its font.
class TextWidths {
public:
    // In g's font, as g measures it.
    int32_t width(const Graphics& g, const QString& text);
    // In that font on the screen (72 dpi), `measure` giving the width where it is not remembered.
    int32_t width(const QString& family, double size, bool bold, bool italic, const QString& text,
        const std::function<int32_t()>& measure);
    // The width of the text in that font where it is remembered, else nullptr; and a width
    // measured elsewhere, remembered.
    const int32_t* known(const MeasuredFont& font, const QString& text);
    void remember(const MeasuredFont& font, const QString& text, int32_t width);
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
    int32_t width(Key key, const std::function<int32_t()>& measure);

    QCache<Key, int32_t> widths_{kKept};
};

} // namespace veltrano
