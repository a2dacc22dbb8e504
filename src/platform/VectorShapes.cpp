#include "platform/VectorShapes.h"

#include "platform/FormLayout.h"
#include "platform/PainterGraphics.h"

#include "model/NumberText.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

namespace veltrano {

namespace {

QColor withOpacity(QColor color, double percent)
{
    color.setAlphaF(static_cast<float>(std::clamp(percent, 0.0, 100.0) / 100.0));
    return color;
}

// Every part is filled, not stroked, so a pixel is drawn exactly when its
// centre lies inside: the fill first, then the border as a band of the border
// width along the outline. A shape without fill keeps a border of at least one
// pixel (drawn just inside the outline) so that it never vanishes.
void paint(Graphics& g, const ShapeStyle& style, const QPainterPath& outline, const QPainterPath& innerOutline)
{
    bool filled = style.Fill > 0;
    if (filled)
        g.FillPath(outline, withOpacity(style.FillColor, style.Fill));
    if (style.Border > 0 && style.BorderWidth > 0) {
        QPainterPathStroker stroker;
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setWidth(filled ? style.BorderWidth : std::max(style.BorderWidth, 1.0));
        g.FillPath(stroker.createStroke(filled ? outline : innerOutline), withOpacity(style.BorderColor, style.Border));
    }
}

} // namespace

void VectorFigure::addLine(float x1, float y1, float x2, float y2)
{
    if (points_.empty() || points_.back() != QPointF(x1, y1))
        points_.emplace_back(x1, y1);
    points_.emplace_back(x2, y2);
    // The closing segment back to the first point is implied.
    if (points_.size() > 1 && points_.back() == points_.front())
        points_.pop_back();
}

namespace {

// The fill, then the border as a line one pixel wide through the points' pixels, in the
// border's colour; the context's colour and pen are given back.
void paintWithHairline(Graphics& g, const VectorFigure& figure, const QPainterPath& outline, int x, int y)
{
    if (figure.Fill > 0)
        g.FillPath(outline, withOpacity(figure.FillColor, figure.Fill));
    if (figure.Border <= 0)
        return;
    std::vector<int> xy;
    xy.reserve(2 * figure.points().size());
    for (const QPointF& point : figure.points()) {
        const QPointF p = point * figure.Scale;
        xy.push_back(toInt32(x + std::round(p.x())));
        xy.push_back(toInt32(y + std::round(p.y())));
    }
    const QColor color = g.ForeColor();
    const int penWidth = g.PenWidth();
    const int penHeight = g.PenHeight();
    g.setForeColor(withOpacity(figure.BorderColor, figure.Border));
    g.setPenWidth(1);
    g.setPenHeight(1);
    g.DrawPolygon(xy);
    g.setForeColor(color);
    g.setPenWidth(penWidth);
    g.setPenHeight(penHeight);
}

} // namespace

void drawObject(Graphics& g, const VectorFigure& figure, int x, int y)
{
    if (figure.points().size() < 2)
        return;
    QPolygonF polygon;
    QPointF origin(x + 0.5, y + 0.5);
    for (const QPointF& point : figure.points())
        polygon << origin + point * figure.Scale;
    QPainterPath outline;
    outline.addPolygon(polygon);
    outline.closeSubpath();
    if (figure.HairlineBorder && figure.BorderWidth > 0 && figure.BorderWidth < 1)
        paintWithHairline(g, figure, outline, x, y);
    else
        paint(g, figure, outline, outline);
}

void drawObject(Graphics& g, const VectorOval& oval, int x, int y)
{
    if (oval.Width <= 0 || oval.Height <= 0)
        return;
    QPointF centre(x + 0.5, y + 0.5);
    QPainterPath outline;
    outline.addEllipse(centre, oval.Width / 2, oval.Height / 2);
    QPainterPath inner;
    inner.addEllipse(centre, std::max(0.0, oval.Width - 1) / 2, std::max(0.0, oval.Height - 1) / 2);
    paint(g, oval, outline, inner);
}

namespace {

void drawVectorText(Graphics& g, const VectorText& text, int x, int y, const int* knownWidth)
{
    if (text.Text.isEmpty())
        return;
    const QString font = g.TextFont();
    const double size = g.TextSize();
    const bool bold = g.Bold();
    const bool italic = g.Italic();
    const QColor color = g.ForeColor();
    g.setTextFont(text.TextFont);
    g.setTextSize(text.TextSize);
    g.setBold(false);
    g.setItalic(false);
    g.setForeColor(Qt::black);
    const int width = knownWidth ? *knownWidth : g.StringWidth(text.Text);
    if (text.Rotation == 0) {
        g.DrawString(text.Text, x - width / 2, y);
    } else if (auto* painted = dynamic_cast<PainterGraphics*>(&g)) {
        // Glyphs as the device renders text, turned about the anchor.
        painted->DrawTurnedString(text.Text, x, y, text.Rotation * 180.0 / 3.14159265358979323846, -width / 2);
    } else {
        QPainterPath outline;
        outline.addText(-width / 2, 0, pixelFont(text.TextFont, text.TextSize), text.Text);
        QTransform place;
        place.translate(x, y);
        place.rotateRadians(text.Rotation);
        g.FillPath(place.map(outline), Qt::black);
    }
    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    g.setForeColor(color);
}

} // namespace

void drawObject(Graphics& g, const VectorText& text, int x, int y)
{
    drawVectorText(g, text, x, y, nullptr);
}

void drawObject(Graphics& g, const VectorText& text, int x, int y, int width)
{
    drawVectorText(g, text, x, y, &width);
}

} // namespace veltrano
