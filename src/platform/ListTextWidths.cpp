/*
 * Looks text advances up in a two-level cache: a short list of fonts, the latest used first, each
 * holding a bounded cache from text to measured width.
 */
#include "platform/ListTextWidths.h"

#include <algorithm>

namespace veltrano {

ListTextWidths::ListTextWidths(const QFont& font, int dpi)
    : font_(font)
    , dpi_(dpi)
    , metrics_(font)
{
}

int ListTextWidths::advance(const QString& text) const
{
    if (const int* known = widths_.object(text))
        return *known;
    const int width = metrics_.horizontalAdvance(text);
    widths_.insert(text, new int(width));
    return width;
}

const ListTextWidths& ListFontWidths::of(const QFont& font, int dpi) const
{
    const auto it = std::find_if(fonts_.begin(), fonts_.end(),
        [&](const std::unique_ptr<ListTextWidths>& w) { return w->dpi() == dpi && w->font() == font; });
    if (it != fonts_.end()) {
        // Moves the match to the front and shifts those before it back by one: with fonts A, B, C,
        // asking for C leaves C, A, B, so the last entry is the one unused longest.
        std::rotate(fonts_.begin(), it, it + 1);
        return *fonts_.front();
    }
    if (fonts_.size() >= kKeptFonts)
        fonts_.pop_back();
    fonts_.insert(fonts_.begin(), std::make_unique<ListTextWidths>(font, dpi));
    return *fonts_.front();
}

int ListFontWidths::keptTexts() const
{
    int kept = 0;
    for (const std::unique_ptr<ListTextWidths>& font : fonts_)
        kept += font->keptTexts();
    return kept;
}

} // namespace veltrano
