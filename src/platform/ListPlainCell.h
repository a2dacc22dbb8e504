// A cell of text alone, drawn to the very pixels the style's item drawing gives it, with one
// layout of its text instead of the style's three.
#pragma once

class QColor;
class QPainter;
class QStyle;
class QStyleOptionViewItem;

namespace veltrano {

// Whether drawPlainCell may draw the cell `option` describes for `style`: text alone (no check
// box, icon, wrapping, editor frame or focus frame), the selection covering the whole cell, in a
// style whose item drawing is known to match it (Fusion, Windows; not a proxy or another style).
bool isPlainCell(const QStyleOptionViewItem& option, const QStyle& style);

// Draws a plain cell (isPlainCell) as style.drawControl(CE_ItemViewItem) would: its background
// through the style, then its text, when the text fits the cell on one line; draws nothing and
// answers false when the text would be elided or broken.
bool drawPlainCell(QPainter& painter, const QStyleOptionViewItem& option, const QStyle& style);

// The colour the style gives a cell's text: of the cell's palette group (disabled, inactive
// window or normal), highlighted where the cell is selected.
QColor cellTextColour(const QStyleOptionViewItem& option);

} // namespace veltrano
