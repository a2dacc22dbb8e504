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
// singly; a line drawn again in an opaque colour with nothing between is left
// out. Anywhere else (a printer page, a wider pen, a recording) every line
// goes to DrawLine as before.
class LineBatch {
public:
    void add(int x1, int y1, int x2, int y2);
    // Draws the lines gathered and empties the batch.
    void draw(Graphics& g);

private:
    std::vector<QLine> lines_;
};

} // namespace veltrano
