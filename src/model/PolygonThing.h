// One closed polygon of the cross-section: model and screen vertices, figure, label, hit tests.
#pragma once

#include "model/Color.h"
#include "model/EditHandle.h"
#include "model/FigureShape.h"
#include "model/OneBased.h"
#include "model/PolygonCanvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace veltrano {

class PolygonThing {
public:
    PolygonThing() = default;
    virtual ~PolygonThing() = default;

    // Screen vertices (pixels, y downward) and model vertices (display unit,
    // y is elevation). All four arrays are 1-based.
    OneBased<int32_t> x;
    OneBased<int32_t> y;
    OneBased<double> x_raw;
    OneBased<double> y_raw;
    Color myColor;
    bool editing = false;
    std::shared_ptr<FigureShape> myFigure; // null while fewer than 3 screen vertices
    std::string label;
    int32_t labelX = 0;
    int32_t labelY = 0;
    std::shared_ptr<PolygonCanvas> mySectionCanvas;

    // Conversion events, raised only while mySectionCanvas is null; an
    // event nobody answers gives 0.
    std::function<double(int32_t)> xdata;
    std::function<double(int32_t)> ydata;
    std::function<int32_t(double)> xs;
    std::function<int32_t(double)> ys;

    // Vertex edits and rebuilds.
    void appendPoint(int32_t px, int32_t py);
    void appendRawPoint(double xr, double yr);
    void rebuildFromRaw();
    // The model vertices replaced by these, then rebuildFromRaw.
    void placeRaw(OneBased<double>&& xr, OneBased<double>&& yr);
    // The same result as rebuildFromRaw, but the figure and label spot are
    // remade only when the screen vertices or the fill differ from those they
    // were last made from. True when they were remade.
    bool refitFromRaw();
    bool rebuildFromScreen();
    void changePoint(int32_t i, int32_t px, int32_t py);
    bool insertPoint(int32_t i);
    bool deletePoint(int32_t i);

    // Units.
    // Puts the raw vertices into the display unit of `unit` metres (1 or 1000); any
    // other value leaves them as they are.
    void rescale_raw(double unit);
    double xMeters(int32_t i) const;
    double yMeters(int32_t i) const;
    double xScale() const { return rawXscale == 0 ? 1 : rawXscale; } // metres per x unit
    double yScale() const { return rawYscale == 0 ? 1 : rawYscale; } // metres per y unit

    // Extents: model unit, pixels, metres. 0 for a polygon without vertices.
    double left_raw() const;
    double right_raw() const;
    double top_raw() const;
    double bottom_raw() const;
    int32_t leftEdge() const;
    int32_t rightEdge() const;
    int32_t topEdge() const;
    int32_t bottom() const;
    double left_raw_m() const;
    double right_raw_m() const;
    double top_raw_m() const;
    double bottom_raw_m() const;

    // Figure, label spot, hit tests, handles.
    void rebuildFigure();
    void findLabelSpot();
    bool pointInside(int32_t px, int32_t py) const;
    bool pointInsideRaw(int32_t px, int32_t py) const;
    std::shared_ptr<EditHandle> pointHandle(int32_t i) const;
    bool copy(const PolygonThing& other);

    // Point conversions through the canvas or the events.
    double toModelX(int32_t px) const;
    double toModelY(int32_t py) const;
    int32_t toScreenX(double xr) const;
    int32_t toScreenY(double yr) const;

protected:
    // What the figure and label spot were last made from.
    struct FigureSource {
        OneBased<int32_t> x;
        OneBased<int32_t> y;
        Color color;
        int32_t labelX = 0;
        int32_t labelY = 0;
        std::weak_ptr<FigureShape> figure;
    };
    FigureSource figureSource_;

    double rawXscale = 0; // metres per unit of x_raw; 0 counts as 1
    double rawYscale = 0; // metres per unit of y_raw; 0 counts as 1
};

} // namespace veltrano
