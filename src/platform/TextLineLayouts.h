// Lines of text laid out once and drawn again from their kept layouts, to the very pixels
// QPainter::drawText gives them: a canvas's tick labels, titles, legend keys and bodies'
// labels are shaped once, not at every paint (a body's label, with its halo, nine times a paint).
#pragma once

#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QString>
#include <QTextLayout>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QImage;
class QPainter;
class QPointF;
class QTransform;

namespace veltrano {

// The lines drawn last (the last kKept, or as many as keep asks) in each font, each kept as Qt
// laid it out for drawing.
class TextLineLayouts {
public:
    // Draws `text` as painter.drawText(at, text) draws it in the painter's font and pen. From the
    // text's kept layout (laid out now when none is kept) where that is known to give drawText's
    // pixels: on an image drawn by Qt's raster engine, left to right, moved by whole pixels and
    // upright or turned, a line of printable Latin-1 characters, in a font, image format, hints
    // and turn for which drawText and the kept layouts were found to draw alike (textLinesMatch).
    // Elsewhere by drawText itself.
    void draw(QPainter& painter, const QPointF& at, const QString& text);

    // Told of each line laid out to be kept (a line drawn again from its kept layout is not).
    // The program sets none.
    void watch(std::function<void(const QString& text)> laidOut) { watch_ = std::move(laidOut); }

    // Keeps the last `lines` lines besides the kKept: a canvas that draws that many texts of its
    // own at every paint (a label per body) has them all kept, none laid out again at the next.
    void keep(int lines);

    static constexpr int kKept = 2048;

private:
    struct Key {
        QString text;
        QFont font;
        int dpi = 0;
        bool operator==(const Key&) const = default;
        // The font is left to the comparison: hashing it would cost more than comparing it.
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.dpi); }
    };
    QCache<Key, QTextLayout> kept_{kKept};
    std::function<void(const QString&)> watch_;
    // The painter's font and state at the last line, what its lines are laid out in, and
    // whether they are drawn from kept layouts.
    struct Last {
        QFont painterFont;
        QFont laidFont;
        int dpi = 0;
        int format = 0;
        int hints = 0;
        double m11 = 1, m12 = 0, m21 = 0, m22 = 1;
        uint64_t round = 0; // the round of the checks it was found in (pixelCheckRound)
        bool alike = false;
    };
    std::optional<Last> last_;
};

// Whether lines drawn from kept layouts come out as drawText draws them, in `font` on an image of
// `format` through a painter of those render hints whose transform turns as `turn` does (its
// translation left out): asked of Qt once per font, format, hints and turn, by drawing a few
// lines both ways and comparing every pixel.
bool textLinesMatch(const QFont& font, int format, int hints, const QTransform& turn);

} // namespace veltrano
