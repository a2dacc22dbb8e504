/*
 * Remembers text measurements in a cache keyed by the text together with its font and resolution,
 * so the same words in another size are another entry. Callers either pass a measuring function,
 * run on a miss, or pair known with remember.
 */
#include "canvas/TextWidths.h"

#include "platform/Graphics.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace veltrano {

MeasuredFont MeasuredFont::of(const Graphics& g)
{
    return {g.TextFont(), g.TextSize(), g.Bold(), g.Italic(), g.Resolution()};
}

QRect inkOf(const QFontMetricsF& metrics, const QString& text)
{
    // Left and top round down, right and bottom up. QRect's second corner is inclusive, hence the
    // - 1: bounds from -0.4 to 8.2 cover pixels -1 to 8.
    const QRectF bounds = metrics.boundingRect(text);
    if (bounds.isEmpty())
        return {};
    const int left = static_cast<int>(std::floor(bounds.left()));
    const int top = static_cast<int>(std::floor(bounds.top()));
    return QRect(QPoint(left, top),
        QPoint(static_cast<int>(std::ceil(bounds.right())) - 1, static_cast<int>(std::ceil(bounds.bottom())) - 1));
}

int32_t TextWidths::width(const Graphics& g, const QString& text)
{
    return extent(Key{MeasuredFont::of(g), text}, [&] { return TextExtent{g.StringWidth(text), {}}; }).width;
}

TextExtent TextWidths::extent(const QString& family, double size, bool bold, bool italic, const QString& text,
    const std::function<TextExtent()>& measure)
{
    return extent(Key{{family, size, bold, italic, 72}, text}, measure);
}

const TextExtent* TextWidths::known(const MeasuredFont& font, const QString& text)
{
    // The cache owns the extent; a later insertion may evict it, so the pointer must not be held
    // across one.
    return widths_.object(Key{font, text});
}

void TextWidths::remember(const MeasuredFont& font, const QString& text, const TextExtent& extent)
{
    widths_.insert(Key{font, text}, new TextExtent(extent));
}

void TextWidths::keep(int texts)
{
    // A negative count adds nothing; keep(1000) allows 5096 entries.
    const qsizetype kept = kKept + static_cast<qsizetype>(std::max(texts, 0));
    if (widths_.maxCost() != kept)
        widths_.setMaxCost(kept);
}

TextExtent TextWidths::extent(Key key, const std::function<TextExtent()>& measure)
{
    if (const TextExtent* known = widths_.object(key))
        return *known;
    const TextExtent e = measure();
    widths_.insert(std::move(key), new TextExtent(e));
    return e;
}

} // namespace veltrano
