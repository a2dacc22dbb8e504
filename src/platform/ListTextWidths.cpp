#include "platform/ListTextWidths.h"

#include <algorithm>

namespace veltrano {

namespace {

uint64_t measured = 0;

} // namespace

ListTextWidths::ListTextWidths(const QFont& font, int dpi)
    : font_(font)
    , dpi_(dpi)
    , metrics_(font)
{
}

int ListTextWidths::advance(const QString& text) const
{
    const auto it = widths_.constFind(text);
    if (it != widths_.constEnd())
        return *it;
    ++measured;
    const int width = metrics_.horizontalAdvance(text);
    if (widths_.size() >= kKeptTexts)
        widths_.clear();
    widths_.insert(text, width);
    return width;
}

uint64_t ListTextWidths::measurements()
{
    return measured;
}

const ListTextWidths& ListFontWidths::of(const QFont& font, int dpi) const
{
    const auto it = std::find_if(fonts_.begin(), fonts_.end(),
        [&](const ListTextWidths& w) { return w.dpi() == dpi && w.font() == font; });
    if (it == fonts_.begin() && it != fonts_.end())
        return *it;
    if (it != fonts_.end()) {
        std::rotate(fonts_.begin(), it, it + 1);
        return fonts_.front();
    }
    if (fonts_.size() >= kKeptFonts)
        fonts_.pop_back();
    fonts_.insert(fonts_.begin(), ListTextWidths(font, dpi));
    return fonts_.front();
}

} // namespace veltrano
