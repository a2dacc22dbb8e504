// Many lines of one colour and pen, drawn in one call, pixel for pixel as drawn one by one.
#pragma once

#include "canvas/StampPixels.h"

#include <QLine>

#include <optional>
#include <vector>

namespace veltrano {

class Graphics;

// Keeps, of the lines given one after another, lines that paint the same pixels
// in one opaque colour with a one-pixel pen. Lines that continue one another
// (each starting where the last one ended) form a polyline; the points of a
// polyline that fall in one pixel column one after another only fill that
// column between their highest and lowest row, so such a run becomes the line
// to its first point and one line from its highest to its lowest point, and the
// polyline goes on from its last point. The lines between columns stay as they
// are. The lines are reduced as they come: a long polyline costs the memory of
// what it leaves, not of its lines.
class PolylineReduction {
public:
    // dropRepeats: a line equal to the one kept just before it is left out too.
    PolylineReduction(std::vector<QLine>& out, bool dropRepeats) : out_(out), dropRepeats_(dropRepeats) {}
    void add(const QLine& line)
    {
        if (open_ && line.p1() == end_)
            addPoint(line.p2());
        else
            start(line);
    }
    // Ends the last polyline; call once after the last line.
    void finish();

private:
    void start(const QLine& line);
    void addPoint(const QPoint& p)
    {
        end_ = p;
        allSame_ = allSame_ && p == first_.p1();
        if (p.x() == runFirst_.x()) {
            runLast_ = p;
            ++runLength_;
            if (p.y() < top_.y()) {
                top_ = p;
                topAt_ = runLength_;
            }
            if (p.y() > bottom_.y()) {
                bottom_ = p;
                bottomAt_ = runLength_;
            }
            return;
        }
        endRun();
        startRun(p);
    }
    void startRun(const QPoint& p)
    {
        runFirst_ = runLast_ = top_ = bottom_ = p;
        runLength_ = topAt_ = bottomAt_ = 0;
    }
    void endRun();
    void to(const QPoint& p)
    {
        if (p == last_)
            return;
        const QLine line(last_, p);
        last_ = p;
        keep(line);
    }
    void keep(const QLine& line)
    {
        if (!(dropRepeats_ && !out_.empty() && out_.back() == line))
            out_.push_back(line);
    }

    std::vector<QLine>& out_;
    bool dropRepeats_;
    bool open_ = false;
    QLine first_;       // the polyline's first line
    bool allSame_ = true; // every point of the polyline is its first
    QPoint end_;        // the polyline's last point
    QPoint last_;       // where the lines kept have got to
    QPoint runFirst_, runLast_, top_, bottom_; // the run in one column: its first, last, highest and lowest point
    int runLength_ = 0, topAt_ = 0, bottomAt_ = 0; // the run's last index, the highest's and the lowest's
};

// Gathers the lines that would go to Graphics::DrawLine one after another on
// `g`, in the colour and pen it holds when the batch is made, and draws them
// together on it. On an untransformed image with a one-pixel pen, Qt draws a
// list of lines line by line with the pen DrawLine sets, so the pixels are those
// of drawing them singly; with an opaque colour the lines are reduced as they
// come (PolylineReduction, a line drawn again with nothing between left out).
// Anywhere else (a printer page, a wider pen, a recording, a translucent colour)
// every line goes to DrawLine alone. Where the painter lets opaque pixels be written
// straight into its image (ImagePixels), a vertical or horizontal line within the image is
// written so: Qt's one-pixel line from end to end, both ends included; and so is a slanted
// line (or a point) wholly inside the clip, pixel for pixel as Qt places it (writeLine).
class LineBatch {
public:
    explicit LineBatch(Graphics& g);
    void add(int x1, int y1, int x2, int y2)
    {
        if (reducing_)
            reduction_.add(QLine(x1, y1, x2, y2));
        else
            lines_.emplace_back(x1, y1, x2, y2);
    }
    // Room for n lines, so that a long series is gathered without moving them.
    void reserve(int n);
    // Draws the lines gathered on the graphics the batch was made for (its colour
    // and pen unchanged since) and empties the batch.
    void draw();

private:
    enum class Way { OneByOne, AllAtOnce };
    Graphics& g_;
    Way way_;
    bool reducing_;
    std::vector<QLine> lines_;
    PolylineReduction reduction_;
    std::optional<ImagePixels> pixels_;
};

} // namespace veltrano
