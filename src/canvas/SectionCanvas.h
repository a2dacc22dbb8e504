// The program's plotting canvas: axes, ticks, legend, symbols and error bars, and the section's polygons.
#pragma once

#include "canvas/AxisLabels.h"
#include "canvas/CanvasMapping.h"
#include "canvas/PlotBounds.h"
#include "canvas/PlotLayerSource.h"
#include "canvas/PlotSeries.h"
#include "canvas/PolygonEditState.h"
#include "canvas/PolygonReaches.h"
#include "canvas/ScrollableCanvas.h"
#include "canvas/Stamps.h"
#include "canvas/TextWidths.h"
#include "platform/TextLineLayouts.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QRegion>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QDrag;

namespace veltrano {

class Graphics;
class Settings;

// One class serves the cross-section and both profile panes; they differ only
// in what their owner writes into them. The owner writes the limits (plot()),
// the series and legend arrays, the texts and switches, then calls
// Resize_Canvas or DataChanged. Points are drawn as points x dpi / 72 pixels.
//
// The polygon editor, as the owner sees it:
// - Every press first raises MouseDown(x, y). True means the owner has handled
//   the press: the canvas then ignores it, its drags and its release.
// - A press selects: a handle of the selected polygon (that vertex), else the
//   selected polygon itself, else the topmost polygon under the pointer, else
//   nothing. A drag then moves the vertex or the whole polygon, or with nothing
//   selected drags the plot out as a picture with its data text (once per
//   press). The arrow keys nudge the selected vertex or polygon by one pixel.
// - doneMovingPoint(i) is raised at every release (not while drawing) while a
//   polygon is selected, and once per arrow-key nudge; i is the selected
//   polygon's index in myPolygons, always an existing one (body i);
//   movedSelection tells whether the polygon moved. The moves place the model
//   vertices through PlaceVertices: an owner that refuses a move places them
//   back itself, then puts the handles on the vertices and redraws.
// - Drawing a new polygon: the owner deselects (clearSelection, or empties
//   EditHandles and EditPolygon itself) and sets AddingPoly to a new polygon
//   without vertices. Each release adds a vertex; a release within 1 pixel of
//   vertex 1 or a double-click closes it.
//   Closed with 3 or more vertices: the polygon is appended to myPolygons, then
//   doneAddingPolygon() is raised with AddingPoly still set (its index is
//   myPolygons.ubound()); the owner makes the body and sets the figure's Fill
//   back to 100. Afterwards the canvas clears AddingPoly and draws the polygon;
//   if the owner cleared AddingPoly during the event, the polygon is taken off
//   the list again.
//   Closed with 1 or 2 vertices: "Ended Polygon as a line; not saved", the
//   outline is erased, AddingPoly is cleared and droppedAddingPolygon() tells
//   the owner (its New/Done button goes back to New).
//   Closed with none (a double-click before the first vertex): "Closed polygon
//   which isn't yet started!"; drawing goes on, nothing is raised.
//   The owner may end drawing itself by clearing AddingPoly (and refreshing), or,
//   once the polygon is the last of myPolygons, by finishAddingPolygon().
// - Keys reach Event_KeyDown while the canvas has the focus; the owner gives it
//   the focus (setFocus) in its MouseDown.
class SectionCanvas : public ScrollableCanvas, public PlotSeries, public PlotLegend, public PolygonEditState {
    Q_OBJECT
public:
    explicit SectionCanvas(QWidget* parent = nullptr);
    ~SectionCanvas() override;
    // The preferences whose font names the canvas draws in (its window's, which outlive it);
    // until they are set, no font names.
    void setSettings(const Settings& settings) { settings_ = &settings; }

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
    // Whether the selected polygon moved in the press now released (a drag) or by the
    // arrow key now pressed: doneMovingPoint also follows a click that moved nothing.
    bool movedSelection = false;

    // The off-screen buffer (the control's size) and the plot layer last drawn.
    QImage mBuffer;
    std::optional<QImage> offscreenPicture;

    // Hooks of the owner; an unset one does nothing (MouseDown: false). Paint
    // draws over the plot layer, which is then never taken as unchanged.
    std::function<void(Graphics& g)> Paint;
    std::function<bool(int32_t x, int32_t y)> MouseDown;
    // Where a move or a put-back places the model vertices of listed polygon i (its screen
    // vertices rebuilt); unset: into the polygon itself.
    std::function<void(int32_t i, PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y)> PlaceVertices;

signals:
    // Events raised to the owner; a connection ends with its receiver.
    void Open();
    void Resize();
    void doneAddingPolygon();
    void doneMovingPoint(int32_t index);
    void droppedAddingPolygon();

public:

    // Mapping, through plot().
    int32_t XS(double x) const { return mapping_->XS(x); }
    int32_t YS(double y) const { return mapping_->YS(y); }
    double XData(int32_t px) const { return mapping_->XData(px); }
    double YData(int32_t py) const { return mapping_->YData(py); }

    // Limits, layout and scales.
    bool plot_bounds();
    // The room a free vertical range leaves above and below its points: each symbol drawn
    // there, and the line through them, stays whole inside the plot's frame.
    Headroom headroom() const;
    void Resize_Canvas();
    bool set_Scales();
    // Fits the limits and lays the plot out anew; repaints the whole canvas
    // unless the plot layer would come out as it was last drawn (the polygons'
    // own changes are repainted by the editor and by Refresh).
    void DataChanged();
    // Repaints the whole canvas, the plot layer included, at the next paint.
    void Refresh() { repaintAll(); }
    // Ends drawing the polygon, appended last to myPolygons: drawn as the others are, and the
    // line to the pointer erased.
    void finishAddingPolygon();
    // From this call on the owner tells the canvas of every change it makes to the
    // series (seriesChanged), and the canvas keeps no copy of the series to find
    // out whether the plot layer would come out as it was last drawn: a long
    // profile is then held once.
    void reportSeriesChanges();
    void seriesChanged() { seriesChangedSinceDrawn_ = true; }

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
    // `remake` run on every polygon listed: a polygon's screen vertices, figure and label spot
    // are its own, so that many polygons (each listed once) are remade on every core.
    void remakePolygons(const std::function<void(PolygonThing&)>& remake);
    static constexpr int32_t kPolygonsOnPool = 1024;
    bool deletePolygon(int32_t index);
    void clearSelection();
    void RefreshPolygon(const std::shared_ptr<PolygonThing>& p);
    void RefreshHandle(const std::shared_ptr<EditHandle>& h);


    // The font and size of the canvas's own drawing context (for its margins).
    QFont canvasFont() const;
    // The bodies' labels' widths and the axis texts' widths the screen keeps, the screen's texts'
    // layouts, and the figures' stamps: a text measured once is measured no more, a line laid
    // out once is drawn from its layout, a figure kept is stamped.
    const TextWidths& labelWidths() const { return labelWidths_; }
    TextLineLayouts& textLayouts() { return textLayouts_; }
    const TextWidths& axisTextWidths() const { return textWidths_; }
    const Stamps& stamps() const { return stamps_; }
    // A paint of the whole canvas that draws at least this many polygons draws them in bands on
    // every core.
    static constexpr std::size_t kPolygonsForBands = 1024;
    void drawInBandsFrom(std::size_t polygons) { polygonsForBands_ = polygons; }

    // The arrow keys (codes 28 to 31) nudge the selection; true when handled.
    bool Event_KeyDown(const QString& key);

protected:
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Paint(QPainter& painter) override;
    bool Event_MouseDown(int32_t x, int32_t y) override;
    void Event_MouseDrag(int32_t x, int32_t y) override;
    void Event_MouseUp(int32_t x, int32_t y) override;
    bool Event_DoubleClickMe(int32_t x, int32_t y) override;
    void Event_MouseMove(int32_t x, int32_t y) override;
    // Closes the polygon being drawn; true when one of 3 or more vertices was added.
    bool EndAddingPolygon();
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Runs the drag-out (the drag carries the picture and the data text);
    // tests replace it to look at the drag instead of running it.
    virtual void execDragOut(QDrag& drag);
    bool paintFromBuffer(QPainter& painter, const QRegion& region) override;
    void repaintAll() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // A new 32-bit picture; a null image when it cannot be had.
    virtual QImage allocatePicture(int width, int height);
    // Recomposes a rectangle of the buffer and has it copied to the screen.
    void redrawBufferRect(const PixelRect& rect);
    // Where the polygon's label is drawn, with a margin; empty without a figure.
    PixelRect labelRect(const PolygonThing& p);
    // An edit of the selected polygon: recomposes the rectangle the edit gave,
    // the label where it was (labelBefore) and where it is now.
    void redrawEdit(const PixelRect& rect, const PixelRect& labelBefore);

    // Reported after the paint that found them, never from inside it, once
    // until the condition has cleared.
    void reportScaleDrop();
    void reportOutOfMemory();

private:
    // The preferences' monospaced and sans-serif font names.
    QString monoFont() const;
    QString sansFont() const;
    void paintCanvas(QPainter& painter);
    // An axis's tick step and the labels it draws.
    struct AxisTicks {
        TickStep step;
        std::vector<AxisLabel> labels;
    };
    // The step of the x or the y axis (its labels' baselines `offset` below the ticks) and the
    // labels of every k-th tick, spaced so that they keep clear of one another in g's font:
    // the decade's, or where that labels fewer than two ticks, the first finer step of
    // tickSteps that labels two. Without axis labels, the decade's and no labels. On screen
    // an axis's labels are kept while its ticks stay.
    AxisTicks axisTicks(Graphics& g, bool vertical, int32_t offset);
    void drawYAxis(Graphics& g, int32_t tick, const std::vector<AxisLabel>& xLabels);
    void drawXAxis(Graphics& g, int32_t tick, const AxisTicks& x);
    // The width of an axis text in g's font: remembered while the screen is painted.
    int32_t axisTextWidth(const Graphics& g, const QString& text);
    void drawLegend(Graphics& g);
    void drawPolygon(Graphics& g, const PolygonThing& polygon, bool keepStamp);
    // The bodies' labels on the screen: in the sans family at this size, black until a label's
    // colours are set.
    static constexpr double kLabelSize = 9;
    static void useLabelFont(Graphics& g, const QString& family);
    // The polygon's label, centred on its spot, where its box meets the bodies' rectangle.
    static void drawLabel(
        Graphics& g, const PolygonThing& polygon, const PolygonReaches::Reach& reach, const QRect& bodies, int32_t ascent);
    // In a paint of the whole canvas, draws the listed polygons of `meeting`, each figure then its
    // label, as one after another on g, in vertical bands of `bodies` on every core at once: each
    // band a painter of its own over g's image, clipped to the band, drawing the polygons that
    // reach it. False, with nothing drawn, in a redraw of an edit's rectangle, where g is not a
    // plain painter on an image, or where the polygons are too few to gain.
    bool drawPolygonsInBands(Graphics& g, const std::vector<int32_t>& meeting, const QRect& bodies);
    // The widths and inks of polygons' labels in g's font, remembered (labelWidths_): many new
    // ones (a model of many bodies just read) measured on every core, each thread in a font of its
    // own made as g makes its own (PolygonBands.cpp). The ink is measured in that font as the
    // screen draws it.
    std::vector<TextExtent> measureLabels(Graphics& g, const std::vector<const std::string*>& labels);
    // The polygons with figures and their labels in black, as pictures and pages show them.
    void drawPolygonsForOutput(Graphics& g, double labelSize);
    // The plot rectangle, its frame included: the bodies and their labels are drawn only inside it.
    QRect frameRect() const;
    void showLater(const QString& message, bool& pending);
    // Redraws the rectangle into the buffer and then draws the rubber line on top.
    void drawRubberLine(const PixelRect& rect, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The selected polygon is (still) on the list; otherwise the selection is dropped and redrawn.
    bool selectionListed();
    PixelRect dragVertex(int32_t x, int32_t y);
    PixelRect dragPolygon(int32_t dx, int32_t dy);
    void startDragOut();
    void dropAddingPolygon();
    PlotLayerSettings plotLayerSettings() const;
    // Something is drawn over the plot layer: a polygon, one being drawn, or a handle.
    bool overlaid() const;
    // Paints white what the plot layer's drawing leaves as it finds it.
    void whiten(QPainter& p, const QRect& all) const;
    // The plot layer on screen was drawn from what the canvas holds now, and
    // no full paint is pending.
    bool plotLayerCurrent() const;
    void rememberPlotLayerSource();

    std::shared_ptr<CanvasMapping> mapping_;
    // What set_Scales last fitted the polygons to: the mapping's numbers, and the polygons
    // listed. A reload (DataChanged) that lays the plot out again to the same mapping over the
    // same polygons leaves them as they are, rather than mapping every vertex of every body
    // again to find them unchanged: a polygon edited since (moved, its figure remade) was
    // placed through the same mapping by its edit.
    struct FittedPolygons {
        std::array<double, 6> mapping{};
        std::vector<const PolygonThing*> polygons;
        bool known = false;
    };
    FittedPolygons fitted_;
    bool keepFittedPolygons_ = false; // while DataChanged lays the plot out
    std::array<double, 6> mappingNumbers() const;
    bool polygonsFitted() const;
    void rememberFittedPolygons();
    Stamps stamps_;
    PlotLayerSource drawnFrom_; // kept from paint to paint, so that its arrays are not made anew
    bool drawnFromKnown_ = false; // false: the layer is to be drawn anew
    bool reportsSeriesChanges_ = false;  // the owner tells of changes: drawnFrom_ holds no series
    bool seriesChangedSinceDrawn_ = true; // told since the layer was last drawn
    bool fullPaint_ = false;
    std::size_t polygonsForBands_ = kPolygonsForBands;
    const Settings* settings_ = nullptr;
    QString canvasFontFamily_;
    double canvasTextSize_ = 0;
    // The canvas font's measures that the layout takes, kept while the font and the
    // wrap width (the last plot height) stay: a reload lays the plot out several times.
    struct LayoutMeasures {
        QFont font;
        int wrapWidth = 0;
        int ascent = 0;
        int labelWidth = 0;
        int labelHeight = 0;
    };
    std::optional<LayoutMeasures> layoutMeasures_;
    bool inPaint_ = false;
    bool fullPending_ = true;
    bool scaleDropShown_ = false;
    bool scaleDropPending_ = false;
    bool outOfMemoryPending_ = false;
    bool outOfMemoryShown_ = false;
    // The bodies' labels' widths, for drawing them and for their boxes.
    TextWidths labelWidths_;
    // Each listed polygon's box and label box as Redraw last tested them.
    PolygonReaches reaches_;
    // The label font as labelRect measures it (the font Redraw draws the labels in), kept
    // while the family stays.
    struct LabelBoxFont {
        QString family;
        QFontMetrics metrics;
        QFontMetricsF inkMetrics;
        int height = 0;
        int ascent = 0;
    };
    std::optional<LabelBoxFont> labelBoxFont_;
    TextWidths textWidths_;          // the axis texts' widths on screen
    bool rememberTextWidths_ = false;   // while the screen is painted
    KeptAxisLabels keptAxisLabels_;     // the screen's tick labels
    TextLineLayouts textLayouts_;       // the screen's texts, laid out once
    bool ownerTookPress_ = false; // the owner's MouseDown handled this press
    bool dragOutStarted_ = false; // this press has started its drag-out
    // Places listed polygon i's model vertices (PlaceVertices); the moves' Place for the
    // selected polygon.
    void placeVertices(int32_t i, PolygonThing& p, OneBased<double>&& x, OneBased<double>&& y);
    PolygonMoves::Place placeSelected();
};

} // namespace veltrano
