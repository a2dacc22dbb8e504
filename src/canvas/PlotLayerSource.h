// What a canvas's plot layer is drawn from, kept to tell whether a new drawing would differ.
#pragma once

#include "canvas/PixelRect.h"
#include "canvas/PlotFrame.h"
#include "canvas/PlotSeries.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <array>

namespace veltrano {

// Everything DrawPlot reads besides the series and the legend: the canvas's
// size and drawing area, the frame, the switches, the colours, the axis
// titles and the font of the labels.
struct PlotLayerSettings {
    QSize size;
    PixelRect area;
    PlotFrame frame;
    std::array<bool, 6> switches{};
    std::array<QColor, 5> colours;
    QString xLabel;
    QString yLabel;
    QString font;

    friend bool operator==(const PlotLayerSettings&, const PlotLayerSettings&) = default;
};

struct PlotLayerSource {
    PlotLayerSettings settings;
    PlotSeries series;
    PlotLegend legend;
};

} // namespace veltrano
