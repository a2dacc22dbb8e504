// Tick labels as the axes draw them, and the labels of each axis kept from paint to paint.
#pragma once

#include "canvas/Ticks.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace veltrano {

class Graphics;

// A tick label to draw: where its tick is (the label's baseline on the y axis), its text and width.
struct AxisLabel {
    int32_t position = 0;
    QString text;
    int32_t width = 0;
    friend bool operator==(const AxisLabel&, const AxisLabel&) = default;
};

// Where an axis ends, for its labels: the position a tick at its end has (that tick is always
// labelled) and the last column an x label may reach.
struct AxisEnd {
    int32_t tick = 0;
    int32_t lastColumn = 0;
    friend bool operator==(const AxisEnd&, const AxisEnd&) = default;
};

// The labels an axis chose for its ticks, kept for each axis while the ticks, the
// step, the rule's limit, the axis's end and the font they were measured in stay: an
// axis whose range did not change lays them out once.
class KeptAxisLabels {
public:
    // The labels kept for these ticks in g's font; null when there are none.
    const std::vector<AxisLabel>* find(const Graphics& g, const std::vector<Tick>& ticks, TickStep step,
        int32_t limit, AxisEnd end, bool vertical) const;
    void keep(const Graphics& g, const std::vector<Tick>& ticks, TickStep step, int32_t limit, AxisEnd end,
        bool vertical, const std::vector<AxisLabel>& labels);

private:
    struct Kept {
        QString font;
        double size = 0;
        int dpi = 0;
        bool bold = false;
        bool italic = false;
        std::vector<double> k;
        std::vector<int32_t> positions;
        TickStep step;
        int32_t limit = 0;
        AxisEnd end;
        std::vector<AxisLabel> labels;
        bool matches(const Graphics& g, const std::vector<Tick>& ticks, TickStep step, int32_t limit,
            AxisEnd end) const;
    };
    std::optional<Kept> axes_[2]; // x, y
};

} // namespace veltrano
