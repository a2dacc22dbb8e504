// Vector shapes drawn at a point of a graphics context: a closed outline of straight segments, an ellipse, a text.
#pragma once

#include "platform/Graphics.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

namespace veltrano {

// Look shared by both shapes. Opacities are percent (0 none, 100 opaque); the
// border width is in pixels and is not scaled with the shape.
struct ShapeStyle {
    QColor FillColor = Qt::black;
    double Fill = 100;
    QColor BorderColor = Qt::black;
    double Border = 100;
    double BorderWidth = 1;
};

// A closed outline through points relative to the shape's origin (y down);
// Scale multiplies every point about the origin.
class VectorFigure : public ShapeStyle {
public:
    double Scale = 1;
    // A border narrower than a pixel is drawn as a line one pixel wide through the points (one
    // pixel in each row or column it crosses, unbroken at every slope), rather than as a band
    // of its width, whose few pixel centres a sloped edge mostly misses.
    bool HairlineBorder = false;
    // Adds the segment from (x1, y1) to (x2, y2); consecutive segments that
    // join end to start make one outline, the last point returning to the first.
    void addLine(float x1, float y1, float x2, float y2);
    const std::vector<QPointF>& points() const { return points_; }

private:
    std::vector<QPointF> points_;
};

// An ellipse of Width by Height pixels centred on its origin.
class VectorOval : public ShapeStyle {
public:
    double Width = 0;
    double Height = 0;
};

// A line of text in black, anchored at the horizontal centre of its baseline
// and turned by Rotation radians about that anchor (positive turns clockwise
// on the y-down surface, so 4.712388981 reads upward). Size is in the
// context's text units.
class VectorText {
public:
    QString Text;
    QString TextFont;
    double TextSize = 0;
    double Rotation = 0;
};

// Draws the shape with its origin at the centre of pixel (x, y); the context's
// colour and pen settings are left as they were.
void drawObject(Graphics& g, const VectorFigure& figure, int x, int y);
void drawObject(Graphics& g, const VectorOval& oval, int x, int y);
void drawObject(Graphics& g, const VectorText& text, int x, int y);
// The same with the text's width in its font (plain, neither bold nor italic) already known.
void drawObject(Graphics& g, const VectorText& text, int x, int y, int width);

} // namespace veltrano
