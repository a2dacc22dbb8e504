/*
 * Remembers the last labels laid out for each axis, together with the ticks, limits and font they
 * depended on. A caller asks find first; on null it lays the labels out and passes them to keep,
 * which replaces that axis's single entry.
 */
#include "canvas/AxisLabels.h"

#include "platform/Graphics.h"

namespace veltrano {

bool KeptAxisLabels::Kept::matches(
    const Graphics& g, const std::vector<Tick>& ticks, TickStep s, int32_t l, AxisEnd e) const
{
    // The tick count is compared here, before the loop below indexes the kept arrays.
    if (step != s || limit != l || end != e || ticks.size() != k.size() || font != g.TextFont()
        || size != g.TextSize()
        || dpi != g.Resolution() || bold != g.Bold() || italic != g.Italic())
        return false;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i].k != k[i] || ticks[i].position != positions[i])
            return false;
    return true;
}

const std::vector<AxisLabel>* KeptAxisLabels::find(const Graphics& g, const std::vector<Tick>& ticks, TickStep step,
    int32_t limit, AxisEnd end, bool vertical) const
{
    const std::optional<Kept>& kept = axes_[vertical ? 1 : 0];
    // The pointer leads into the kept entry, so the next keep for the same axis changes what it
    // shows.
    return kept && kept->matches(g, ticks, step, limit, end) ? &kept->labels : nullptr;
}

void KeptAxisLabels::keep(const Graphics& g, const std::vector<Tick>& ticks, TickStep step, int32_t limit,
    AxisEnd end, bool vertical, const std::vector<AxisLabel>& labels)
{
    std::optional<Kept>& kept = axes_[vertical ? 1 : 0];
    // An existing entry is refilled in place, letting its vectors reuse their memory.
    if (!kept)
        kept = Kept{};
    kept->font = g.TextFont();
    kept->size = g.TextSize();
    kept->dpi = g.Resolution();
    kept->bold = g.Bold();
    kept->italic = g.Italic();
    kept->k.resize(ticks.size());
    kept->positions.resize(ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        kept->k[i] = ticks[i].k;
        kept->positions[i] = ticks[i].position;
    }
    kept->step = step;
    kept->limit = limit;
    kept->end = end;
    kept->labels = labels;
}

} // namespace veltrano
