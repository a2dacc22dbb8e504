#include "canvas/SectionCanvas.h"

#include "common/Settings.h"
#include "common/Symbols.h"
#include "canvas/DataText.h"
#include "canvas/PlotBounds.h"
#include "canvas/PlotLayout.h"
#include "platform/Dialogs.h"
#include "platform/FormLayout.h"

#include "model/NumberText.h"
#include "model/Raised.h"
#include "model/ThreadPool.h"

#include <QFontMetrics>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace veltrano {

SectionCanvas::SectionCanvas(QWidget* parent)
    : ScrollableCanvas(parent), mapping_(std::make_shared<CanvasMapping>())
{
}

SectionCanvas::~SectionCanvas() = default;

QString SectionCanvas::monoFont() const
{
    return settings_ ? settings_->fontmono : QString();
}

QString SectionCanvas::sansFont() const
{
    return settings_ ? settings_->fontsans : QString();
}

QFont SectionCanvas::canvasFont() const
{
    return pixelFont(canvasFontFamily_, canvasTextSize_, false, false);
}

void SectionCanvas::Event_Open()
{
    PlotFrame& f = plot();
    f.boundsSet = false;
    ShowAxisLabels = false;
    canvasFontFamily_ = monoFont();
    canvasTextSize_ = 9;
    f.dpi = 72;
    Lines = Box = Point = Fill = Axis_Visible = true;
    Graph_Title = QStringLiteral("Model Crosssection");
    X_Label = QStringLiteral("Distance");
    Y_Label = QStringLiteral("Depth");
    ColorFill = QColor(0xFF, 0xFF, 0xFF);
    ColorLine = QColor(0x00, 0x00, 0x00);
    ColorSel = QColor(0x00, 0x00, 0xFF);
    ColorTicks = QColor(0xBB, 0xBB, 0xBB);
    ColorVis = QColor(0x7F, 0x7F, 0xFF);
    emit Open();
}

void SectionCanvas::Event_Resized()
{
    if (plot().limitsValid())
        Resize_Canvas();
}

bool SectionCanvas::plot_bounds()
{
    return veltrano::plot_bounds(plot(), *this);
}

void SectionCanvas::Resize_Canvas()
{
    // Unzoomed, the drawing area is the canvas itself, also when the canvas was resized since
    // its last paint (a pane shown and hidden again within one operation).
    if (unzoomed) {
        scLeft = scTop = 0;
        scWidth = width();
        scHeight = height();
    }
    const QFont font = canvasFont();
    const int wrapWidth = std::max(scHeight, 1);
    if (!layoutMeasures_ || layoutMeasures_->wrapWidth != wrapWidth || layoutMeasures_->font != font) {
        const QFontMetrics metrics(font);
        const QString sample = QStringLiteral("-0.00");
        layoutMeasures_ = LayoutMeasures{font, wrapWidth, metrics.ascent(), metrics.horizontalAdvance(sample),
            metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap, sample).height()};
    }
    LayoutInput in;
    in.canvasWidth = width();
    in.canvasHeight = height();
    in.area = drawingArea();
    in.showAxisLabels = ShowAxisLabels;
    in.ascent = layoutMeasures_->ascent;
    in.labelWidth = layoutMeasures_->labelWidth;
    in.labelHeight = layoutMeasures_->labelHeight;
    const PixelRect area = layOutPlot(plot(), in);
    scWidth = area.width;
    scHeight = area.height;
    set_Scales();
    emit Resize();
}

bool SectionCanvas::set_Scales()
{
    PlotFrame& f = plot();
    if (!f.boundsSet)
        f.boundsSet = plot_bounds();
    leaveHeadroom(f, headroom());
    switch (setScales(f)) {
    case ScalesResult::FlatY:
        return true;
    case ScalesResult::Unusable:
        return false;
    case ScalesResult::Scaled:
        break;
    }
    // A polygon whose screen vertices come out as before keeps its figure.
    if (!(keepFittedPolygons_ && polygonsFitted())) {
        remakePolygons([](PolygonThing& polygon) { polygon.refitFromRaw(); });
        rememberFittedPolygons();
    }
    // The polygon being drawn follows too, so its outline and the closing test stay right.
    if (AddingPoly)
        AddingPoly->rebuildFromRaw();
    syncSelection();
    rebuildHandles();
    return false;
}

Headroom SectionCanvas::headroom() const
{
    // The frame is a band of the pen's height just inside the plot rectangle, from the top row
    // down and from the row above the bottom one up; the line through the points stays clear
    // of it, and so does every symbol drawn there.
    const PlotFrame& f = plot();
    const int32_t pen = toInt32(std::ceil(f.dpi / 100.0));
    Headroom room{pen, pen + 1};
    if (!(Point && Fill))
        return room;
    const int32_t size = toInt32(f.dpi * 3.0 / 72);
    for (int32_t code = 0; code < 32; ++code) {
        if ((f.yFitShapes & (uint32_t{1} << code)) == 0)
            continue;
        const Utilities::SymbolReach reach = Utilities::symbolReach(code, size, pen);
        room.above = std::max(room.above, reach.above + pen);
        room.below = std::max(room.below, reach.below + pen + 1);
    }
    return room;
}

std::array<double, 6> SectionCanvas::mappingNumbers() const
{
    const PlotFrame& f = plot();
    return {f.scale_x, f.x_Min, static_cast<double>(f.x_bottom), f.scale_y, f.y_Min, static_cast<double>(f.y_bottom)};
}

void SectionCanvas::remakePolygons(const std::function<void(PolygonThing&)>& remake)
{
    const int32_t n = myPolygons.ubound();
    bool eachOnce = n >= kPolygonsOnPool;
    if (eachOnce) {
        std::vector<const PolygonThing*> listed;
        listed.reserve(static_cast<std::size_t>(n));
        for (const auto& polygon : myPolygons)
            if (polygon)
                listed.push_back(polygon.get());
        std::sort(listed.begin(), listed.end());
        eachOnce = std::adjacent_find(listed.begin(), listed.end()) == listed.end();
    }
    if (!eachOnce) {
        for (const auto& polygon : myPolygons)
            if (polygon)
                remake(*polygon);
        return;
    }
    parallelFor(1, n + 1, [&](int32_t i) {
        if (const std::shared_ptr<PolygonThing>& polygon = myPolygons[i])
            remake(*polygon);
    });
}

bool SectionCanvas::polygonsFitted() const
{
    const std::array<double, 6> now = mappingNumbers();
    if (!fitted_.known || fitted_.polygons.size() != static_cast<std::size_t>(myPolygons.ubound()))
        return false;
    // Bit for bit: the mapping's rounding is not to be trusted to a comparison of values.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (std::bit_cast<std::uint64_t>(now[i]) != std::bit_cast<std::uint64_t>(fitted_.mapping[i]))
            return false;
    // The same polygons: one moved or remade since was given its screen vertices through this
    // mapping as it changed.
    for (int32_t i = 1; i <= myPolygons.ubound(); ++i)
        if (myPolygons[i].get() != fitted_.polygons[static_cast<std::size_t>(i - 1)])
            return false;
    return true;
}

void SectionCanvas::rememberFittedPolygons()
{
    fitted_.mapping = mappingNumbers();
    fitted_.polygons.clear();
    fitted_.polygons.reserve(static_cast<std::size_t>(myPolygons.ubound()));
    for (int32_t i = 1; i <= myPolygons.ubound(); ++i)
        fitted_.polygons.push_back(myPolygons[i].get());
    fitted_.known = true;
}

void SectionCanvas::DataChanged()
{
    plot_bounds();
    {
        // The polygons follow the mapping; a reload that leaves it as it was leaves them too.
        Raised keeping(keepFittedPolygons_);
        Resize_Canvas();
    }
    if (!plotLayerCurrent())
        repaintAll();
}

void SectionCanvas::repaintAll()
{
    fullPending_ = true;
    update();
}

void SectionCanvas::resizeEvent(QResizeEvent* event)
{
    fullPending_ = true;
    ScrollableCanvas::resizeEvent(event);
}

void SectionCanvas::showEvent(QShowEvent* event)
{
    fullPending_ = true;
    ScrollableCanvas::showEvent(event);
}

QString SectionCanvas::MakeDataText() const
{
    return QString::fromStdString(makeDataText(Graph_Title.toStdString(), ViewLine.toStdString(), *this));
}

void SectionCanvas::showLater(const QString& message, bool& pending)
{
    if (pending)
        return;
    pending = true;
    QPointer<SectionCanvas> self(this);
    QTimer::singleShot(0, this, [self, message, &pending] {
        if (!self)
            return;
        pending = false;
        dialogs().message(self->window(), message);
    });
}

void SectionCanvas::reportScaleDrop()
{
    if (scaleDropShown_)
        return;
    scaleDropShown_ = true;
    // What the user can do about it differs: a pane too short is made taller; values that span more
    // than a double can hold (a body at 1e308, say) are for the model to change.
    const PlotFrame& f = plot();
    const QString plotName = Y_Label.isEmpty() ? QStringLiteral("This plot")
                                               : QStringLiteral("The plot \"%1\"").arg(Y_Label);
    const QString why = static_cast<double>(f.y_bottom) - f.y_top <= 0
        ? QStringLiteral("its pane is too short for them. Make the window or the pane taller.")
        : QStringLiteral("its vertical range, from %1 to %2, is too large to draw.")
              .arg(QString::fromStdString(Str(f.y_Min)), QString::fromStdString(Str(f.y_Max)));
    const QString text = plotName + QStringLiteral(" is shown without its axes: ") + why;
    if (inPaint_)
        showLater(text, scaleDropPending_);
    else
        dialogs().message(window(), text);
}

void SectionCanvas::reportOutOfMemory()
{
    if (outOfMemoryShown_)
        return;
    outOfMemoryShown_ = true;
    showLater(QStringLiteral("Out of memory; Error opening a section panel."), outOfMemoryPending_);
}

} // namespace veltrano
