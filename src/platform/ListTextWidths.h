// The advances of a list's cell texts, measured once and kept: a cell's paint asks for the
// width of its text (and of the text before its ".") several times, and a column's widest
// fraction is found again whenever its cells change.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace veltrano {

// One font's text advances, each exactly QFontMetrics::horizontalAdvance's for the text, kept for
// the texts measured lately (a bounded number: the oldest are dropped all at once).
class ListTextWidths {
public:
    ListTextWidths(const QFont& font, int dpi);

    const QFont& font() const { return font_; }
    int dpi() const { return dpi_; }
    const QFontMetrics& metrics() const { return metrics_; }
    int advance(const QString& text) const;

    // Texts measured through QFontMetrics (not taken from what was kept) since the program
    // started, by every list.
    static uint64_t measurements();

private:
    static constexpr int kKeptTexts = 2048;

    QFont font_;
    int dpi_ = 0;
    QFontMetrics metrics_;
    mutable QHash<QString, int> widths_;
};

// The widths of the few fonts a list's cells are drawn in (its own, bold, italic), the font
// used last found first. Fonts that compare equal measure alike only at one resolution: `dpi` is
// the list's (a font drawn on a widget takes the widget's).
class ListFontWidths {
public:
    // Valid until the next call.
    const ListTextWidths& of(const QFont& font, int dpi) const;

private:
    static constexpr std::size_t kKeptFonts = 4;
    mutable std::vector<ListTextWidths> fonts_;
};

} // namespace veltrano
