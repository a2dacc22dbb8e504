#include "canvas/TextWidths.h"

#include "platform/Graphics.h"

#include <algorithm>

namespace veltrano {

MeasuredFont MeasuredFont::of(const Graphics& g)
{
    return {g.TextFont(), g.TextSize(), g.Bold(), g.Italic(), g.Resolution()};
}

int32_t TextWidths::width(const Graphics& g, const QString& text)
{
    return width(Key{MeasuredFont::of(g), text}, [&] { return g.StringWidth(text); });
}

int32_t TextWidths::width(const QString& family, double size, bool bold, bool italic, const QString& text,
    const std::function<int32_t()>& measure)
{
    return width(Key{{family, size, bold, italic, 72}, text}, measure);
}

const int32_t* TextWidths::known(const MeasuredFont& font, const QString& text)
{
    return widths_.object(Key{font, text});
}

void TextWidths::remember(const MeasuredFont& font, const QString& text, int32_t width)
{
    widths_.insert(Key{font, text}, new int32_t(width));
}

void TextWidths::keep(int texts)
{
    const qsizetype kept = kKept + static_cast<qsizetype>(std::max(texts, 0));
    if (widths_.maxCost() != kept)
        widths_.setMaxCost(kept);
}

int32_t TextWidths::width(Key key, const std::function<int32_t()>& measure)
{
    if (const int32_t* known = widths_.object(key))
        return *known;
    const int32_t w = measure();
    widths_.insert(std::move(key), new int32_t(w));
    return w;
}

} // namespace veltrano
