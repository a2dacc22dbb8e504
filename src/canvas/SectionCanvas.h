// The program's plotting canvas: axes, ticks, legend, symbols and error bars, and the section's polygons.
#pragma once

#include "canvas/CanvasMapping.h"
#include "canvas/PlotSeries.h"
#include "canvas/PolygonEditState.h"
#include "canvas/ScrollableCanvas.h"
#include "canvas/Stamps.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace veltrano {

class Graphics;

// One class serves the cross-section and both profile panes; they differ only
// in what their owner writes into them. The owner writes the limits (plot()),
// the series and legend arrays, the texts and switches, then calls
// Resize_Canvas or DataChanged. Points are drawn as points x dpi / 72 pixels.
class SectionCanvas : public ScrollableCanvas, public PlotSeries, public PlotLegend, public PolygonEditState {
    Q_OBJECT
public:
    explicit SectionCanvas(QWidget* parent = nullptr);
    ~SectionCanvas() override;

    // Limits, plot rectangle, scales and tick decades, kept in the mapping
    // object that the polygons share.
    PlotFrame& plot() { return mapping_->frame; }
    const PlotFrame& plot() const { return mapping_->frame; }
    // The mapping for polygons (PolygonThing::mySectionCanvas); it outlives the canvas.
    std::shared_ptr<CanvasMapping> mapping() const { return mapping_; }

    // Drawing switches.
    bool Box = false;
    bool Lines = false;
    bool Point = false;
    bool Fill = false;
    bool Axis_Visible = false;
    bool ShowAxisLabels = false;

    QString Graph_Title;
    QString X_Label;
    QString Y_Label;
    QString ViewLine;

    QColor ColorSel = Qt::black;
    QColor ColorVis = Qt::black;
    QColor ColorLine = Qt::black;
    QColor ColorFill = Qt::black;
    QColor ColorTicks = Qt::black;
    int32_t symbolSize = 0;

    // The pointer position last recorded, and whether it has moved since the
    // owner last cleared the flag.
    int32_t mLastX = 0;
    int32_t mLastY = 0;
    bool changedMousePosition = false;

    // The off-screen buffer (the control's size) and the plot layer last drawn.
    QImage mBuffer;
    std::optional<QImage> offscreenPicture;

    // Events raised to the owner; an unset one does nothing (MouseDown: false).
    std::function<void()> Open;
    std::function<void(Graphics& g)> Paint;
    std::function<void()> Resize;
    std::function<void()> doneAddingPolygon;
    std::function<void(int32_t index)> doneMovingPoint;
    std::function<bool(int32_t x, int32_t y)> MouseDown;

    // Mapping, through plot().
    int32_t XS(double x) const { return mapping_->XS(x); }
    int32_t YS(double y) const { return mapping_->YS(y); }
    double XData(int32_t px) const { return mapping_->XData(px); }
    double YData(int32_t py) const { return mapping_->YData(py); }

    // Limits, layout and scales.
    bool plot_bounds();
    void Resize_Canvas();
    bool set_Scales();
    void DataChanged();
    // Repaints the whole canvas, the plot layer included, at the next paint.
    void Refresh() { repaintAll(); }

    // Drawing.
    void DrawPlot(Graphics& g);
    void Plot_Data(Graphics& g);
    virtual void Redraw(Graphics& g, int32_t left, int32_t top, int32_t width, int32_t height);
    bool PrepareBuffer();

    // Output.
    QImage MakePicture();
    bool PrintPicture(Graphics& g, int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t resolution,
        bool keepAspect);
    QString MakeDataText() const;

    // The polygon list and the selection's redraws.
    bool appendPolygon(const std::shared_ptr<PolygonThing>& p);
    bool deletePolygon(int32_t index);
    void clearSelection();
    void RefreshPolygon(const std::shared_ptr<PolygonThing>& p);
    void RefreshHandle(const std::shared_ptr<EditHandle>& h);

    // The font and size of the canvas's own drawing context (for its margins).
    QFont canvasFont() const;

protected:
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Paint(QPainter& painter) override;
    bool Event_MouseDown(int32_t x, int32_t y) override;
    bool paintFromBuffer(QPainter& painter, const QRegion& region) override;
    void repaintAll() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // A new 32-bit picture; a null image when it cannot be had.
    virtual QImage allocatePicture(int width, int height);
    // Recomposes a rectangle of the buffer and has it copied to the screen.
    void redrawBufferRect(const PixelRect& rect);

    // Reported after the paint that found them, never from inside it, once
    // until the condition has cleared.
    void reportScaleDrop();
    void reportOutOfMemory();

private:
    void paintCanvas(QPainter& painter);
    void drawYAxis(Graphics& g, int32_t tick);
    void drawXAxis(Graphics& g, int32_t tick);
    void drawLegend(Graphics& g);
    void drawPolygon(Graphics& g, const PolygonThing& polygon, bool keepStamp);
    // The polygons with figures and their labels in black, as pictures and pages show them.
    void drawPolygonsForOutput(Graphics& g, double labelSize);
    void showLater(const QString& message, bool& pending);

    std::shared_ptr<CanvasMapping> mapping_;
    Stamps stamps_;
    bool fullPaint_ = false;
    QString canvasFontFamily_;
    double canvasTextSize_ = 0;
    bool inPaint_ = false;
    bool fullPending_ = true;
    bool scaleDropShown_ = false;
    bool scaleDropPending_ = false;
    bool outOfMemoryPending_ = false;
    bool outOfMemoryShown_ = false;
};

} // namespace veltrano
