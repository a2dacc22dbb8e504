// Many lines of one colour and pen, drawn in one call, pixel for pixel as drawn one by one.
#pragma once

#include <QLine>

#include <vector>

namespace veltrano {

class Graphics;

// Gathers the lines that would go to Graphics::DrawLine one after another, in
// the colour and pen the graphics hold, and draws them together. On an
// untransformed image with a one-pixel pen, Qt draws a list of lines line by
// line with the pen DrawLine sets, so the pixels are those of drawing them
// singly; with an opaque colour a line drawn again with nothing between is left
// out, and a long polyline goes with at most four of its points per pixel column
// (fewestLines). Anywhere else (a printer page, a wider pen, a recording, a
// translucent colour) every line goes to DrawLine as before.
class LineBatch {
public:
    void add(int x1, int y1, int x2, int y2);
    // Room for n lines, so that a long series is gathered without moving them.
    void reserve(int n);
    // Draws the lines gathered and empties the batch.
    void draw(Graphics& g);

private:
    std::vector<QLine> lines_;
};

// The lines that paint the same pixels as `lines` in one opaque colour with a
// one-pixel pen. Lines that continue one another (each starting where the last
// one ended) form a polyline; the points of a polyline that fall in one pixel
// column one after another only fill that column between their highest and
// lowest row, so of such a run only the first, the highest, the lowest and the
// last point are kept, in their order. The lines between columns stay as they are.
std::vector<QLine> fewestLines(const std::vector<QLine>& lines);

} // namespace veltrano
