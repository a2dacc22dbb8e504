// A cell of text alone, drawn to the very pixels the style's item drawing gives it, with one
// layout of its text instead of the style's three.
#pragma once

#include <QCache>
#include <QFont>
#include <QHashFunctions>
#include <QString>
#include <QTextLayout>

#include <cstdint>
#include <functional>
#include <memory>

class QColor;
class QImage;
class QPaintDevice;
class QPainter;
class QStyle;
class QStyleOptionViewItem;
class QWidget;

namespace veltrano {

// The texts of plain cells as drawPlainCell laid them out lately (the last kKept): a text drawn
// again in the same font, width, alignment and direction is drawn from its kept layout, not laid
// out and shaped again.
class PlainCellLayouts {
public:
    // What a layout is of: its text, font, resolution, width, alignment and direction.
    struct Of {
        QString text;
        QFont font;
        int dpi = 0;
        int width = 0;
        int alignment = 0;
        int direction = 0;
        bool operator==(const Of&) const = default;
        // The font is left to the comparison: hashing it would cost more than comparing it.
        friend size_t qHash(const Of& of, size_t seed = 0)
        {
            return qHashMulti(seed, of.text, of.dpi, of.width, of.alignment, of.direction);
        }
    };
    struct Laid : Of {
        std::unique_ptr<QTextLayout> layout;
        bool fits = false; // on one line, not wider than `width`
        QSize box;         // the layout's bounding rectangle's size
    };
    // The layout of option.text in a text rectangle of that width, made when none is kept.
    const Laid& laidOut(const QStyleOptionViewItem& option, int width);
    // The layout of `text` as one line from its left end, as QPainter::drawText lays it out
    // on `device` in `direction`, made when none is kept.
    const Laid& lineOf(const QString& text, const QFont& font, const QPaintDevice* device, Qt::LayoutDirection direction);
    // How many layouts are kept.
    int size() const { return static_cast<int>(kept_.size()); }

    static constexpr int kKept = 512;

private:
    // The kept layout like `wanted`, or `wanted` laid out by layOut and kept.
    const Laid& keptOr(Laid wanted, void (*layOut)(Laid&));

    QCache<Of, Laid> kept_{kKept};
};

// Whether drawPlainCell may draw the cell `option` describes for `style`: text alone (no check
// box, icon, wrapping, editor frame or focus frame), the selection covering the whole cell, in a
// style whose item drawing is known to match it (Fusion, Windows; not a proxy or another style)
// and found to match it (plainCellsMatch).
bool isPlainCell(const QStyleOptionViewItem& option, const QStyle& style);

// Whether drawPlainCell and drawTextLine draw as the style and drawText do for cells of the list
// `widget` (its font): asked of Qt once per style and font, at the first cell, by drawing a few
// cells (texts in each alignment, plain, selected and on a background of their own) and text
// lines both ways and comparing every pixel. Where any differs, the style and drawText draw.
bool plainCellsMatch(const QStyle& style, const QWidget* widget);

// Draws a plain cell (isPlainCell) as style.drawControl(CE_ItemViewItem) would: its background
// through the style, then its text, when the text fits the cell on one line; draws nothing and
// answers false when the text would be elided or broken.
// With `kept`, the text's layout is taken from (or kept in) it.
bool drawPlainCell(QPainter& painter, const QStyleOptionViewItem& option, const QStyle& style,
    PlainCellLayouts* kept = nullptr);

// Draws `text` in `font` from x with its baseline at y, as painter.drawText(x, y, text) draws it
// once the painter's font is `font`: its layout taken from (or kept in) `kept`.
void drawTextLine(QPainter& painter, int x, int y, const QString& text, const QFont& font, PlainCellLayouts& kept);

// The room the style leaves on each side of an item's text in a view.
int itemTextMargin(const QStyle& style, const QWidget* widget);

// The colour the style gives a cell's text: of the cell's palette group (disabled, inactive
// window or normal), highlighted where the cell is selected.
QColor cellTextColour(const QStyleOptionViewItem& option);

} // namespace veltrano
