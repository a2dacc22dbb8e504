// The advances of a list's cell texts, measured once and kept: a cell's paint asks for the
// width of its text (and of the text before its ".") several times, and a column's widest
// fraction is found again whenever its cells change.
#pragma once

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace veltrano {

// One font's text advances, each exactly QFontMetrics::horizontalAdvance's for the text, kept for
// the texts measured lately (the last kKeptTexts).
class ListTextWidths {
public:
    ListTextWidths(const QFont& font, int dpi);

    const QFont& font() const { return font_; }
    int dpi() const { return dpi_; }
    const QFontMetrics& metrics() const { return metrics_; }
    int advance(const QString& text) const;
    // How many texts' advances are kept, and whether that of `text` is (advance measures it
    // no more).
    int keptTexts() const { return static_cast<int>(widths_.size()); }
    bool keeps(const QString& text) const { return widths_.contains(text); }

    static constexpr int kKeptTexts = 2048;

private:
    QFont font_;
    int dpi_ = 0;
    QFontMetrics metrics_;
    mutable QCache<QString, int> widths_{kKeptTexts};
};

// The widths of the few fonts a list's cells are drawn in (its own, bold, italic), the font
// used last found first, the last kKeptFonts used kept. Fonts that compare equal measure alike
// only at one resolution: `dpi` is the list's (a font drawn on a widget takes the widget's).
class ListFontWidths {
public:
    // Valid until the next call.
    const ListTextWidths& of(const QFont& font, int dpi) const;
    // How many texts' advances are kept, in all the fonts kept.
    int keptTexts() const;

    static constexpr std::size_t kKeptFonts = 4;

private:
    mutable std::vector<std::unique_ptr<ListTextWidths>> fonts_;
};

} // namespace veltrano
