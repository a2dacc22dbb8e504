// The points and the legend that an owner writes into a plot canvas.
#pragma once

#include "model/Color.h"
#include "model/OneBased.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace veltrano {

// Point visibility codes of pt_vis.
namespace PointVisibility {
inline constexpr int32_t Hidden = 0;
inline constexpr int32_t Visible = 1;
inline constexpr int32_t Selected = 2;
} // namespace PointVisibility

// Five parallel 1-based arrays, index i describing point i. Their writers
// append to all of them together; readers walk only as far as every array
// they read reaches.
struct PlotSeries {
    OneBased<double> xd_Data;  // x, units
    OneBased<double> yd_Data;  // y, units
    OneBased<double> yd_err;   // half-height of the error bar in y units; <= 0 none
    OneBased<int32_t> pt_vis;  // 0 hidden, 1 visible, 2 selected, others visible
    OneBased<int32_t> shape;   // symbol code of drawSymbol

    // Appends one point to all five arrays.
    void addPoint(double x, double y, double err, int32_t vis, int32_t symbol)
    {
        xd_Data.append(x);
        yd_Data.append(y);
        yd_err.append(err);
        pt_vis.append(vis);
        shape.append(symbol);
    }
    void clearPoints()
    {
        xd_Data.clear();
        yd_Data.clear();
        yd_err.clear();
        pt_vis.clear();
        shape.clear();
    }
    // The last index that every one of the five arrays holds.
    int32_t drawableCount() const
    {
        return std::min({xd_Data.ubound(), yd_Data.ubound(), yd_err.ubound(), pt_vis.ubound(), shape.ubound()});
    }

    friend bool operator==(const PlotSeries&, const PlotSeries&) = default;
};

// Three parallel 1-based arrays, entry i describing legend item i.
struct PlotLegend {
    OneBased<int32_t> KeySymbol;
    OneBased<std::string> KeyLabel;
    OneBased<Color> KeyColor;

    void addKey(int32_t symbol, std::string label, Color color)
    {
        KeySymbol.append(symbol);
        KeyLabel.append(std::move(label));
        KeyColor.append(color);
    }
    void clearKeys()
    {
        KeySymbol.clear();
        KeyLabel.clear();
        KeyColor.clear();
    }
    int32_t keyCount() const { return std::min({KeySymbol.ubound(), KeyLabel.ubound(), KeyColor.ubound()}); }

    friend bool operator==(const PlotLegend&, const PlotLegend&) = default;
};

} // namespace veltrano
