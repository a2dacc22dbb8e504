/*
 * Draws plot symbols and error bars, and works out the rows a symbol covers without drawing it.
 * The star and the triangles are unit-sized line figures built on first use; each drawing then
 * sets the colours, scale and border of the shared figure anew. Drawing and measuring fetch the
 * same figures but state scale and border width separately, so a change to one must be made in the
 * other.
 */
#include "common/Symbols.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace veltrano::Utilities {

namespace {

using Points = std::initializer_list<std::pair<float, float>>;

// Fills the slot only while it is empty; on later calls the points passed are ignored. The list
// must hold at least one point, since the first is read unchecked.
VectorFigure& cached(std::unique_ptr<VectorFigure>& slot, Points points)
{
    if (!slot) {
        slot = std::make_unique<VectorFigure>();
        auto first = *points.begin();
        auto previous = first;
        for (auto it = points.begin() + 1; it != points.end(); ++it) {
            slot->addLine(previous.first, previous.second, it->first, it->second);
            previous = *it;
        }
        // Closes the outline from the last point back to the first, so the lists need not repeat
        // their first point.
        slot->addLine(previous.first, previous.second, first.first, first.second);
    }
    return *slot;
}

VectorFigure& star()
{
    return cached(starSymbol, {{0.0f, -2.9f}, {0.7f, -0.7f}, {2.98f, -0.7f}, {1.14f, 0.66f}, {1.84f, 2.86f},
                                  {0.0f, 1.5f}, {-1.84f, 2.86f}, {-1.14f, 0.66f}, {-2.98f, -0.7f}, {-0.7f, -0.7f}});
}

VectorFigure& triangle(int32_t type)
{
    // The triangles are one unit wide, so the scale d makes them d pixels wide.
    if (type == SymbolUpTriangle)
        return cached(upTriangle, {{-0.5f, -0.2887f}, {0.5f, -0.2887f}, {0.0f, 0.7113f}});
    if (type == SymbolDownTriangle)
        return cached(downTriangle, {{-0.5f, 0.2887f}, {0.5f, 0.2887f}, {0.0f, -0.7113f}});
    return cached(upBaseTriangle, {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, -1.0f}});
}

void drawFigure(Graphics& g, VectorFigure& figure, double scale, double borderWidth, const QColor& c, int32_t x,
    int32_t y)
{
    // The figure still holds the settings of its last drawing, so every one that varies is set
    // before it is drawn.
    figure.FillColor = g.ForeColor();
    figure.Scale = scale;
    figure.Border = 100;
    figure.BorderWidth = borderWidth;
    figure.BorderColor = c;
    drawObject(g, figure, x, y);
}

} // namespace

void drawSymbol(Graphics& g, int32_t type, int32_t size, bool filled, int32_t x, int32_t y, const QColor& c)
{
    // An odd width leaves `size` pixels on either side of the centre: size 3 gives 7 pixels, from
    // x - 3 to x + 3.
    const int32_t d = 2 * size + 1;
    const int32_t left = x - size;
    const int32_t top = y - size;
    switch (type) {
    case SymbolSquare:
        // The interior takes the foreground colour the caller set, so it must be painted before c
        // replaces that colour for the outline.
        if (filled) {
            g.FillRect(left, top, d, d);
            g.setForeColor(c);
        }
        g.DrawRect(left, top, d, d);
        break;
    case SymbolCircle: {
        VectorOval circle;
        circle.FillColor = g.ForeColor();
        circle.Height = d;
        circle.Width = d;
        circle.Border = 100;
        circle.BorderWidth = 0.5;
        if (filled) {
            circle.BorderColor = c;
        } else {
            // Unfilled, the outline takes the foreground colour and c is not used.
            circle.Fill = 0;
            circle.BorderColor = g.ForeColor();
        }
        drawObject(g, circle, x, y);
        break;
    }
    case SymbolOpenSquare:
        // Here `filled` only picks c for the outline; the interior is not painted.
        if (filled)
            g.setForeColor(c);
        g.DrawRect(left, top, d, d);
        break;
    case SymbolStar:
        drawFigure(g, star(), d / 6.0, 0.5, c, x, y);
        break;
    case SymbolUpTriangle:
    case SymbolDownTriangle:
    case SymbolBaseTriangle:
        drawFigure(g, triangle(type), d, 0.1, c, x, y);
        break;
    case SymbolX:
        g.setForeColor(c);
        g.DrawLine(x - size, y - size, x + size, y + size);
        g.DrawLine(x - size, y + size, x + size, y - size);
        break;
    case SymbolPlus:
        g.setForeColor(c);
        g.DrawLine(x - size, y, x + size, y);
        g.DrawLine(x, y + size, x, y - size);
        break;
    default:
        break;
    }
}

namespace {

// The rows a figure drawn at `scale` with a border `border` wide covers above and below its origin
// (a pixel is drawn when its centre lies inside, and the origin is a pixel's centre).
SymbolReach figureReach(const VectorFigure& figure, double scale, double border)
{
    double up = 0;
    double down = 0;
    for (const QPointF& p : figure.points()) {
        up = std::max(up, -p.y() * scale);
        down = std::max(down, p.y() * scale);
    }
    // For code 5 at size 3 the scale is 7: above, 0.2887 × 7 + 0.05 is about 2.07, so 2 rows;
    // below, 0.7113 × 7 + 0.05 is about 5.03, so 5 rows, where without the border it would be 4.
    return {toInt32(std::floor(up + border / 2)), toInt32(std::floor(down + border / 2))};
}

} // namespace

SymbolReach symbolReach(int32_t type, int32_t size, int32_t pen)
{
    const int32_t d = 2 * size + 1;
    switch (type) {
    case SymbolSquare:
    case SymbolCircle:
    case SymbolOpenSquare:
        return {size, size};
    case SymbolStar:
        return figureReach(star(), d / 6.0, 0.5);
    case SymbolUpTriangle:
    case SymbolDownTriangle:
    case SymbolBaseTriangle:
        return figureReach(triangle(type), d, 0.1);
    case SymbolX:
    case SymbolPlus:
        // A wide pen hangs down from the line.
        return {size, size + std::max(pen, 1) - 1};
    default:
        return {};
    }
}

void drawErrorBar(Graphics& g, int32_t x, int32_t y, int32_t h)
{
    int oldWidth = g.PenWidth();
    int oldHeight = g.PenHeight();
    g.setPenHeight(1);
    g.setPenWidth(1);
    // An error far larger than the plot reaches past its edges, not round the int.
    const int32_t top = toInt32(static_cast<double>(y) - h);
    // With y 10 and h 2147483647 the sum is 2147483657, which a double holds exactly and toInt32
    // limits to 2147483647.
    const int32_t foot = toInt32(static_cast<double>(y) + h);
    g.DrawLine(x, top, x, foot);
    g.DrawLine(x - 2, top, x + 2, top);
    g.DrawLine(x - 2, foot, x + 2, foot);
    g.setPenWidth(oldWidth);
    g.setPenHeight(oldHeight);
}

} // namespace veltrano::Utilities
