#include "platform/ListTextWidths.h"

#include "platform/WorkCounts.h"

#include <utility>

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
    countWork(Work::CellTextMeasured);
    const int width = metrics_.horizontalAdvance(text);
    widths_.insert(text, new int(width));
    return width;
}

const ListTextWidths& ListFontWidths::of(const QFont& font, int dpi) const
{
    Key key{font, dpi};
    if (const ListTextWidths* known = fonts_.object(key))
        return *known;
    auto* widths = new ListTextWidths(font, dpi);
    fonts_.insert(std::move(key), widths);
    return *widths;
}

} // namespace veltrano
