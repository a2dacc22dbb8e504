// Painting through the off-screen buffer: the plot layer, the editing overlay, and redraws of dirty rectangles.
#include "canvas/SectionCanvas.h"
#include "canvas/BodyLabel.h"
#include "canvas/EditRects.h"
#include "canvas/PolygonReaches.h"

#include "model/NumberText.h"
#include "model/Raised.h"
#include "platform/Dialogs.h"
#include "platform/FormLayout.h"
#include "platform/PainterGraphics.h"
#include "platform/VectorShapes.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace veltrano {

QImage SectionCanvas::allocatePicture(int width, int height)
{
    return QImage(width, height, QImage::Format_RGB32);
}

void SectionCanvas::Event_Paint(QPainter& painter)
{
    struct InPaint {
        bool& flag;
        explicit InPaint(bool& f) : flag(f) { flag = true; }
        ~InPaint() { flag = false; }
    } inPaint(inPaint_);
    if (!isVisible()) {
        dialogs().beep();
        return;
    }
    if (!plot().limitsValid() || width() <= 0 || height() <= 0) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // The plot layer is drawn afresh; the last one's memory serves again when it fits
    // (the buffer lets go of it when it only showed the plot layer).
    if (offscreenPicture && !mBuffer.isNull() && mBuffer.constBits() == offscreenPicture->constBits())
        mBuffer = QImage();
    QImage picture;
    if (offscreenPicture && offscreenPicture->size() == size() && offscreenPicture->isDetached())
        picture = std::move(*offscreenPicture);
    offscreenPicture.reset();
    if (picture.isNull())
        picture = allocatePicture(width(), height());
    if (picture.isNull()) {
        reportOutOfMemory();
        return;
    }
    drawnFromKnown_ = false;
    {
        QPainter p(&picture);
        whiten(p, picture.rect());
        PainterGraphics g(p, picture.width(), picture.height());
        g.keepTextLayouts(textLayouts_);
        // The screen's texts measure alike from paint to paint: the axes measure
        // only the labels they have not shown before.
        {
            Raised remembering(rememberTextWidths_);
            DrawPlot(g);
        }
        if (Paint)
            Paint(g); // the owner's drawing: never taken as unchanged
        else
            rememberPlotLayerSource();
    }
    offscreenPicture = std::move(picture);
    if (!overlaid()) {
        // Nothing to draw over the plot layer: the buffer shows it as it is, and
        // copies it only when an edit draws into it.
        stamps_.dropUnusedFigures();
        mBuffer = *offscreenPicture;
        painter.drawImage(0, 0, mBuffer);
        fullPending_ = false;
        outOfMemoryShown_ = false;
        return;
    }
    if (!PrepareBuffer())
        return;
    {
        QPainter p(&mBuffer);
        PainterGraphics g(p, mBuffer.width(), mBuffer.height());
        g.keepTextLayouts(textLayouts_);
        stamps_.dropUnusedFigures();
        fullPaint_ = true;
        Redraw(g, 0, 0, width(), height());
        fullPaint_ = false;
    }
    painter.drawImage(0, 0, mBuffer);
    fullPending_ = false;
    outOfMemoryShown_ = false;
}

void SectionCanvas::whiten(QPainter& p, const QRect& all) const
{
    // The plot rectangle is DrawPlot's first fill: opaque, it covers what lay beneath.
    const PlotFrame& f = plot();
    const QRect plotArea = QRect(f.x_bottom, f.y_top, toInt32(static_cast<double>(f.x_top) - f.x_bottom),
        toInt32(static_cast<double>(f.y_bottom) - f.y_top)).normalized().intersected(all);
    if (!ColorFill.isValid() || ColorFill.alpha() != 255 || plotArea.isEmpty()) {
        p.fillRect(all, Qt::white);
        return;
    }
    // The bands above and below the plot rectangle, and beside it.
    const QRect margins[] = {
        QRect(QPoint(all.left(), all.top()), QPoint(all.right(), plotArea.top() - 1)),
        QRect(QPoint(all.left(), plotArea.bottom() + 1), QPoint(all.right(), all.bottom())),
        QRect(QPoint(all.left(), plotArea.top()), QPoint(plotArea.left() - 1, plotArea.bottom())),
        QRect(QPoint(plotArea.right() + 1, plotArea.top()), QPoint(all.right(), plotArea.bottom())),
    };
    for (const QRect& r : margins)
        if (r.isValid())
            p.fillRect(r, Qt::white);
}

bool SectionCanvas::overlaid() const
{
    if (AddingPoly || mMovingHandle)
        return true;
    for (const auto& handle : EditHandles)
        if (handle)
            return true;
    for (const auto& polygon : myPolygons)
        if (polygon)
            return true;
    return false;
}

PlotLayerSettings SectionCanvas::plotLayerSettings() const
{
    return PlotLayerSettings{size(), drawingArea(), plot(), {Box, Lines, Point, Fill, Axis_Visible, ShowAxisLabels},
        {ColorSel, ColorVis, ColorLine, ColorFill, ColorTicks}, X_Label, Y_Label, monoFont()};
}

void SectionCanvas::reportSeriesChanges()
{
    reportsSeriesChanges_ = true;
    seriesChangedSinceDrawn_ = true;
    drawnFrom_.series = PlotSeries{};
}

void SectionCanvas::rememberPlotLayerSource()
{
    // Assigned, not made anew: the series' arrays keep their memory when they fit.
    drawnFrom_.settings = plotLayerSettings();
    if (reportsSeriesChanges_)
        seriesChangedSinceDrawn_ = false;
    else
        drawnFrom_.series = static_cast<const PlotSeries&>(*this);
    drawnFrom_.legend = static_cast<const PlotLegend&>(*this);
    drawnFromKnown_ = true;
}

bool SectionCanvas::plotLayerCurrent() const
{
    return !fullPending_ && offscreenPicture && drawnFromKnown_ && !mBuffer.isNull() && mBuffer.size() == size()
        && drawnFrom_.settings == plotLayerSettings()
        && (reportsSeriesChanges_ ? !seriesChangedSinceDrawn_ : drawnFrom_.series == *this) && drawnFrom_.legend == *this;
}

bool SectionCanvas::paintFromBuffer(QPainter& painter, const QRegion& region)
{
    // A paint of the whole canvas (a refresh, an expose, a render) draws the plot afresh.
    // (QRegion::contains(QRect) answers whether they overlap, not whether the region covers it.)
    if (fullPending_ || mBuffer.isNull() || mBuffer.size() != size() || (QRegion(rect()) - region).isEmpty())
        return false;
    for (const QRect& r : region)
        painter.drawImage(r, mBuffer, r);
    return true;
}

bool SectionCanvas::PrepareBuffer()
{
    if (width() <= 0 || height() <= 0)
        return false;
    if (!mBuffer.isNull() && mBuffer.size() == size())
        return true;
    QImage buffer = allocatePicture(width(), height());
    if (buffer.isNull()) {
        mBuffer = QImage();
        reportOutOfMemory();
        return false;
    }
    buffer.fill(Qt::white);
    mBuffer = std::move(buffer);
    return true;
}

void SectionCanvas::Redraw(Graphics& g, int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    // The overlay is drawn only where the callers copy it to the screen.
    const QRect area(left, top, width, height);
    g.ClipTo(area);
    if (offscreenPicture) {
        g.DrawPicture(*offscreenPicture, 0, 0); // opaque: replaces the area
    } else {
        g.ClearRect(left, top, width, height);
    }
    useLabelFont(g, sansFont());
    const int32_t lineHeight = g.TextHeight();
    const int32_t ascent = g.TextAscent();
    // Every body's label is measured once and drawn at every paint: all of them stay measured
    // and laid out, however many bodies there are.
    labelWidths_.keep(myPolygons.ubound());
    textLayouts_.keep(myPolygons.ubound());
    reaches_.useFont({MeasuredFont::of(g), lineHeight, ascent}, myPolygons.ubound());
    const PolygonReaches::Measure measure = [this, &g](const std::vector<const std::string*>& labels) {
        return measureLabels(g, labels);
    };
    // The bodies and their labels stay inside the plot's frame.
    const QRect bodies = area.intersected(frameRect());
    g.ClipTo(bodies);
    // A test per polygon that neither walks its vertices nor measures its label again, so that
    // an edit costs little however many polygons lie elsewhere; those wholly outside the
    // rectangle, label included, are not drawn.
    const std::vector<int32_t> meeting
        = bodies.isEmpty() ? std::vector<int32_t>{} : reaches_.meeting(area, myPolygons, measure);
    if (fullPaint_) {
        // A paint of the whole canvas keeps a stamp of every figure: those it has not yet are
        // drawn on every core first.
        std::vector<const FigureShape*> figures;
        figures.reserve(meeting.size());
        for (const int32_t i : meeting)
            figures.push_back(myPolygons[i]->myFigure.get());
        stamps_.makeFigures(g, figures);
    }
    if (!drawPolygonsInBands(g, meeting, bodies)) {
        for (const int32_t i : meeting) {
            drawPolygon(g, *myPolygons[i], fullPaint_);
            drawLabel(g, *myPolygons[i], reaches_.kept(i), bodies, ascent);
        }
    }
    g.ClipTo(area);
    if (AddingPoly) {
        const int32_t n = std::min(AddingPoly->x.ubound(), AddingPoly->y.ubound());
        g.setForeColor(Qt::black);
        for (int32_t i = 1; i < n; ++i)
            g.DrawLine(AddingPoly->x[i], AddingPoly->y[i], AddingPoly->x[i + 1], AddingPoly->y[i + 1]);
    }
    g.setForeColor(Qt::black);
    for (const auto& handle : EditHandles)
        if (handle)
            g.FillRect(toInt32(static_cast<double>(handle->x) - (handle->width - 1) / 2),
                toInt32(static_cast<double>(handle->y) - (handle->height - 1) / 2), handle->width, handle->height);
    if (mMovingHandle) {
        const int32_t x = toInt32(static_cast<double>(mMovingHandle->x) - (mMovingHandle->width - 1) / 2);
        const int32_t y = toInt32(static_cast<double>(mMovingHandle->y) - (mMovingHandle->height - 1) / 2);
        g.setForeColor(Qt::white);
        g.FillRect(x, y, mMovingHandle->width, mMovingHandle->height);
        g.setForeColor(Qt::black);
        g.DrawRect(x, y, mMovingHandle->width, mMovingHandle->height);
    }
    g.ClipTo(QRect());
}


void SectionCanvas::drawPolygon(Graphics& g, const PolygonThing& polygon, bool keepStamp)
{
    stamps_.drawFigure(g, polygon.myFigure, polygon.x(1), polygon.y(1), keepStamp);
}

void SectionCanvas::useLabelFont(Graphics& g, const QString& family)
{
    g.setTextFont(family);
    g.setTextSize(kLabelSize);
    g.setForeColor(Qt::black);
}

void SectionCanvas::drawLabel(
    Graphics& g, const PolygonThing& polygon, const PolygonReaches::Reach& reach, const QRect& bodies, int32_t ascent)
{
    // A label whose spot lies beyond the pixels shown (a far body's) is not drawn at all.
    if (reach.labelBox.intersects(bodies)) {
        const QPoint pen = labelPen(polygon.labelX, polygon.labelY, reach.labelWidth, ascent);
        drawBodyLabel(
            g, QString::fromStdString(polygon.label), pen.x(), pen.y(), labelColors(polygon.myColor), kLabelHalo);
    }
}

void SectionCanvas::redrawBufferRect(const PixelRect& dirty)
{
    if (mBuffer.isNull())
        return; // nothing shown yet: the first paint draws everything
    // Only the buffer's own pixels are redrawn: a body far off the plot gives edges beyond the
    // pixel range.
    const PixelRect r = clippedRect(dirty, mBuffer.width(), mBuffer.height());
    if (r.empty())
        return;
    {
        QPainter p(&mBuffer);
        PainterGraphics g(p, mBuffer.width(), mBuffer.height());
        g.keepTextLayouts(textLayouts_);
        Redraw(g, r.left, r.top, r.width, r.height);
    }
    update(QRect(r.left, r.top, r.width, r.height));
}

PixelRect SectionCanvas::labelRect(const PolygonThing& p)
{
    if (!p.myFigure || p.label.empty())
        return {};
    // The label's font and box as Redraw takes them.
    const QString family = sansFont();
    if (!labelBoxFont_ || labelBoxFont_->family != family) {
        const QFont font = pixelFont(family, kLabelSize, false, false);
        const QFontMetrics m(font);
        labelBoxFont_.emplace(LabelBoxFont{family, m, QFontMetricsF(font), m.ascent() + m.descent(), m.ascent()});
    }
    const LabelBoxFont& f = *labelBoxFont_;
    const QString label = QString::fromStdString(p.label);
    const TextExtent text = labelWidths_.extent(family, kLabelSize, false, false, label,
        [&] { return TextExtent{f.metrics.horizontalAdvance(label), inkOf(f.inkMetrics, label)}; });
    // The box the redraws draw the label by, and a few pixels to spare around its lines.
    const QRect reach = labelReach(p.labelX, p.labelY, text, f.height, f.ascent);
    return unitedRects(labelBox(p.labelX, p.labelY, text.width, f.height),
        PixelRect{reach.left(), reach.top(), reach.width(), reach.height()});
}

void SectionCanvas::redrawEdit(const PixelRect& rect, const PixelRect& labelBefore)
{
    PixelRect area = unitedRects(rect, labelBefore);
    if (EditPolygon)
        area = unitedRects(area, labelRect(*EditPolygon));
    redrawBufferRect(area);
}

void SectionCanvas::drawRubberLine(const PixelRect& dirty, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (mBuffer.isNull())
        return;
    const PixelRect r = clippedRect(dirty, mBuffer.width(), mBuffer.height());
    if (r.empty())
        return;
    {
        QPainter p(&mBuffer);
        PainterGraphics g(p, mBuffer.width(), mBuffer.height());
        g.keepTextLayouts(textLayouts_);
        Redraw(g, r.left, r.top, r.width, r.height);
        g.setForeColor(Qt::black);
        g.DrawLine(x1, y1, x2, y2);
    }
    update(QRect(r.left, r.top, r.width, r.height));
}

void SectionCanvas::RefreshPolygon(const std::shared_ptr<PolygonThing>& p)
{
    if (!p)
        return;
    const auto box = polygonRefreshRect(*p);
    if (!box)
        return; // no vertex: nothing to draw
    const PixelRect labelBefore = labelRect(*p);
    p->rebuildFigure();
    redrawBufferRect(unitedRects(unitedRects(*box, labelBefore), labelRect(*p)));
}

void SectionCanvas::RefreshHandle(const std::shared_ptr<EditHandle>& h)
{
    if (h)
        redrawBufferRect(handleRefreshRect(*h));
}

bool SectionCanvas::appendPolygon(const std::shared_ptr<PolygonThing>& p)
{
    bool added = false;
    try {
        added = PolygonEditState::appendPolygon(p);
    } catch (const std::exception&) {
        added = false;
    }
    if (!added)
        dialogs().message(window(), QStringLiteral("Problem adding a polygon to canvas"));
    return added;
}

bool SectionCanvas::deletePolygon(int32_t index)
{
    try {
        RefreshPolygon(removePolygon(index));
        return true;
    } catch (const std::exception&) {
        dialogs().message(window(), QStringLiteral("Problem deleting polygon from canvas"));
        return false;
    }
}

void SectionCanvas::clearSelection()
{
    const Dropped dropped = dropSelection();
    RefreshHandle(dropped.handle);
    RefreshPolygon(dropped.polygon);
}

} // namespace veltrano
