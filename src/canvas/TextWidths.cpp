#include "canvas/TextWidths.h"

#include "platform/Graphics.h"

namespace veltrano {

int32_t TextWidths::width(const Graphics& g, const QString& text)
{
    if (g.Bold() || g.Italic()) {
        ++measured_;
        return g.StringWidth(text);
    }
    const Font font{g.TextFont(), g.TextSize(), g.Resolution()};
    if (const auto known = widths_.find(font); known != widths_.end()) {
        const auto it = known->second.constFind(text);
        if (it != known->second.constEnd())
            return *it;
    }
    // Plots change their labels with their ranges: the memory is kept small.
    if (remembered_ >= 4096) {
        widths_.clear();
        remembered_ = 0;
    }
    ++measured_;
    const int32_t w = g.StringWidth(text);
    widths_[font].insert(text, w);
    ++remembered_;
    return w;
}

} // namespace veltrano
