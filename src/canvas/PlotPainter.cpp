// The plot layer: plot area, axes, frame, series, ticks, tick labels, axis titles and legend.
#include "canvas/SectionCanvas.h"

#include "common/Symbols.h"
#include "canvas/AxisLabels.h"
#include "canvas/CanvasMapping.h"
#include "canvas/LineBatch.h"
#include "canvas/PlotLayout.h"
#include "canvas/Stamps.h"
#include "canvas/Ticks.h"
#include "model/NumberText.h"
#include "platform/PainterGraphics.h"
#include "platform/QtColor.h"
#include "platform/VectorShapes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <vector>

namespace veltrano {

namespace {

constexpr double kUpward = 4.712388981; // radians: the vertical title reads upward
constexpr double kSmallestTitleSize = 5;  // pixels: a title shrinks no further to fit

VectorText textShape(const Graphics& g)
{
    VectorText shape;
    shape.TextFont = g.TextFont();
    shape.TextSize = g.TextSize();
    return shape;
}

// width: the text's width measured in g's present font, which the text is drawn in
// when that font is the shape's and plain; otherwise the text is measured as drawn.
void drawText(Graphics& g, VectorText shape, const QString& text, int32_t width, int32_t x, int32_t y)
{
    shape.Text = text;
    if (!g.Bold() && !g.Italic() && g.TextFont() == shape.TextFont && g.TextSize() == shape.TextSize)
        drawObject(g, shape, x, y, width);
    else
        drawObject(g, shape, x, y);
}

// Whether two labels' extents leave `gap` pixels between them, whichever comes first.
bool apart(const LabelExtent& a, const LabelExtent& b, double gap)
{
    return b.low - a.high >= gap || a.low - b.high >= gap;
}

// The labels of every k-th tick, k the smallest that leaves a character's width
// between neighbouring labels in g's font. A tick at the axis's end (end.tick) is labelled
// whatever k, its neighbours too near it left out; an x label ends at end.lastColumn at the
// latest, the one at the right end standing left of its tick as far as it must to show whole.
std::vector<AxisLabel> spacedLabels(Graphics& g, const std::function<int32_t(const QString&)>& widthOf,
    const std::vector<Tick>& ticks, TickStep step, int32_t limit, AxisEnd end, bool vertical)
{
    std::vector<AxisLabel> labels;
    std::vector<LabelExtent> extents;
    const double ascent = g.TextAscent();
    const double descent = g.TextHeight() - ascent;
    for (const Tick& t : ticks) {
        AxisLabel l{t.position, QString::fromStdString(tickLabel(t.k * step.multiple, step.power, limit)), 0};
        l.width = widthOf(l.text);
        // Drawn from its centre less half its width (whole pixels), l.width pixels wide.
        if (!vertical)
            l.position = toInt32(std::min(static_cast<double>(l.position),
                static_cast<double>(end.lastColumn) + 1 - (l.width - l.width / 2)));
        extents.push_back(vertical ? LabelExtent{t.k, t.position - ascent, t.position + descent}
                                   : LabelExtent{t.k, l.position - l.width / 2.0, l.position + l.width / 2.0});
        labels.push_back(std::move(l));
    }
    const double gap = widthOf(QStringLiteral("0"));
    const int32_t stride = labelStride(extents, gap);
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labelledTick(extents[i].k, stride))
            shown.push_back(i);
    if (!ticks.empty() && ticks.back().position == end.tick && (shown.empty() || shown.back() != ticks.size() - 1)) {
        const std::size_t last = ticks.size() - 1;
        while (!shown.empty() && !apart(extents[shown.back()], extents[last], gap))
            shown.pop_back();
        shown.push_back(last);
    }
    std::vector<AxisLabel> out;
    out.reserve(shown.size());
    for (std::size_t i : shown)
        out.push_back(std::move(labels[i]));
    return out;
}

// The ticks' lines, in the colour and pen g holds, drawn together (LineBatch).
template <class Each>
void drawTickLines(Graphics& g, const std::vector<Tick>& ticks, Each line)
{
    LineBatch lines(g);
    lines.reserve(static_cast<int>(ticks.size()));
    for (const Tick& t : ticks) {
        const QLine l = line(t);
        lines.add(l.x1(), l.y1(), l.x2(), l.y2());
    }
    lines.draw();
}

// One line as Graphics::DrawLine draws it, written straight into the pixels where a batch
// may (an axis across the plot).
void drawAxisLine(Graphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    LineBatch line(g);
    line.add(x1, y1, x2, y2);
    line.draw();
}

// The spots of the plot area stamped by one symbol of one colour, one after another, since
// anything else was drawn: a stamp of one colour, all opaque, again on such a spot changes
// no pixel. Only the spots marked are cleared when the run ends. The marks of a screen-sized
// area are kept from paint to paint (all clear between runs; one canvas paints at a time).
class SpotRun {
public:
    explicit SpotRun(const PlotFrame& f)
        : left_(f.x_bottom), top_(f.y_top), width_(static_cast<int64_t>(f.x_top) - f.x_bottom + 1),
          height_(static_cast<int64_t>(f.y_bottom) - f.y_top + 1)
    {
    }
    SpotRun(const SpotRun&) = delete;
    SpotRun& operator=(const SpotRun&) = delete;
    ~SpotRun() { end(); }
    bool covers(int32_t shape, QRgb fore, int32_t column, int32_t row) const
    {
        return active_ && shape == shape_ && fore == fore_ && marked_[spot(column, row)];
    }
    // The colour the run's stamps leave (kept by the stamps, which outlive the run).
    const QColor* foreAfter() const { return foreAfter_; }
    QRgb foreAfterRgba() const { return foreAfterRgba_; }
    void add(int32_t shape, QRgb fore, const QColor* foreAfter, QRgb foreAfterRgba, int32_t column, int32_t row)
    {
        if (width_ <= 0 || height_ <= 0 || width_ * height_ > kLargestArea)
            return;
        // The colour left is most often the very one of the run (the same symbol's).
        if (!(active_ && shape == shape_ && fore == fore_ && (foreAfter == foreAfter_ || *foreAfter == *foreAfter_))) {
            end();
            active_ = true;
            shape_ = shape;
            fore_ = fore;
            foreAfter_ = foreAfter;
            foreAfterRgba_ = foreAfterRgba;
        }
        if (!marked_)
            marked_ = marks(static_cast<std::size_t>(width_ * height_));
        const std::size_t s = spot(column, row);
        if (!marked_[s]) {
            marked_[s] = 1;
            touched_.push_back(s);
        }
    }
    void end()
    {
        for (std::size_t s : touched_)
            marked_[s] = 0;
        touched_.clear();
        active_ = false;
    }

private:
    static constexpr int64_t kLargestArea = int64_t{1} << 26;
    static constexpr std::size_t kLargestKept = std::size_t{1} << 22;
    // n clear marks: the kept ones, or for a larger area, the run's own.
    char* marks(std::size_t n)
    {
        static thread_local std::vector<char> kept;
        std::vector<char>& into = n <= kLargestKept ? kept : own_;
        if (into.size() < n)
            into.resize(n, 0);
        return into.data();
    }
    std::size_t spot(int32_t column, int32_t row) const
    {
        return static_cast<std::size_t>((row - top_) * width_ + (column - left_));
    }
    int64_t left_, top_, width_, height_;
    bool active_ = false;
    int32_t shape_ = 0;
    QRgb fore_ = 0;
    const QColor* foreAfter_ = nullptr;
    QRgb foreAfterRgba_ = 0;
    char* marked_ = nullptr;
    std::vector<char> own_;
    std::vector<std::size_t> touched_;
};

// The pixels of a series' points, as XS and YS give them one by one: mapped once for the
// lines and the symbols, into memory kept from paint to paint (one canvas paints at a time).
class SeriesPixels {
public:
    SeriesPixels(const CanvasMapping& mapping, const OneBased<double>& x, const OneBased<double>& y, int32_t n)
    {
        static thread_local std::vector<int32_t> kept;
        const auto count = static_cast<std::size_t>(n);
        if (kept.size() < 2 * count)
            kept.resize(2 * count);
        columns_ = kept.data();
        rows_ = kept.data() + count;
        mapping.XS(&x[1], count, columns_);
        mapping.YS(&y[1], count, rows_);
    }
    // Of point i, 1 <= i <= n.
    int32_t column(int32_t i) const { return columns_[i - 1]; }
    int32_t row(int32_t i) const { return rows_[i - 1]; }

private:
    int32_t* columns_;
    int32_t* rows_;
};

// The lines between the points shown from point `first` to point n: a point joins the one shown
// before it where both are inside the plot and have one symbol.
void drawSeriesLines(
    Graphics& g, const PlotFrame& f, const SeriesPixels& pixels, const PlotSeries& s, int32_t first, int32_t n)
{
    LineBatch lines(g);
    lines.reserve(n - first);
    // The last point shown: its pixel, whether inside, its symbol.
    int32_t column = 0, row = 0, symbol = 0;
    bool inside = false, start = true;
    for (int32_t i = first; i <= n; ++i) {
        if (s.pt_vis[i] == PointVisibility::Hidden)
            continue;
        const int32_t c = pixels.column(i), r = pixels.row(i);
        const bool in = c >= f.x_bottom && c <= f.x_top && r >= f.y_top && r <= f.y_bottom;
        if (!start && s.shape[i] == symbol && in && inside)
            lines.add(column, row, c, r);
        start = false;
        column = c;
        row = r;
        symbol = s.shape[i];
        inside = in;
    }
    lines.draw();
}

// How a series' points are drawn: their stamps, their size and the colours of the points
// shown and selected.
struct SeriesSymbols {
    Stamps& stamps;
    int32_t size;
    const QColor& visible;
    const QColor& selected;
};

// The symbol last stamped, and what it left. A symbol stamped opaquely is not stamped again on
// the very same pixels with the same colour when nothing has been drawn since; one of a single
// colour not while only the same symbol in the same colour has been stamped since (SpotRun).
struct LastStamped {
    bool valid = false;
    int32_t shape = 0, column = 0, row = 0;
    QRgb fore = 0;
    const QColor* foreAfter = nullptr;
    QRgb foreAfterRgba = 0;
};

// Where a symbol in `fore` would change no pixel (the last one stamped, or a run of its like,
// stands there already): the colour its stamp leaves and that colour's pixel value
// (`afterRgba`); null where it is to be drawn.
const QColor* alreadyStamped(
    const LastStamped& last, const SpotRun& run, int32_t shape, QRgb fore, int32_t column, int32_t row, QRgb& afterRgba)
{
    if (last.valid && last.shape == shape && last.column == column && last.row == row && last.fore == fore) {
        afterRgba = last.foreAfterRgba;
        return last.foreAfter;
    }
    if (run.covers(shape, fore, column, row)) {
        afterRgba = run.foreAfterRgba();
        return run.foreAfter();
    }
    return nullptr;
}

// The symbols (with their error bars) of points 1..n shown inside the plot.
void drawSeriesPoints(
    Graphics& g, const PlotFrame& f, const SeriesPixels& pixels, const PlotSeries& s, int32_t n, const SeriesSymbols& how)
{
    LastStamped last;
    SpotRun run(f);
    Stamps::Series symbols(how.stamps, g, how.size);
    const bool stamping = symbols.stamps();
    const QRgb visible = how.visible.rgba();
    const QRgb selected = how.selected.rgba();
    // The colour g holds, as a drawing through g would have left it: stamps leave it here,
    // and g takes it when something is drawn through it, or at the end (`behind`).
    const QColor start = g.ForeColor();
    const QColor* held = &start;
    QRgb current = start.rgba();
    bool behind = false;
    for (int32_t i = 1; i <= n; ++i) {
        if (s.pt_vis[i] == PointVisibility::Hidden)
            continue;
        const int32_t column = pixels.column(i), row = pixels.row(i);
        if (!(column >= f.x_bottom && column <= f.x_top && row >= f.y_top && row <= f.y_bottom))
            continue;
        // The point's colour; g takes it only when the point is drawn, as a point
        // left out leaves g with the colour its stamp would have left.
        const QColor* colour = s.pt_vis[i] == PointVisibility::Visible ? &how.visible
            : s.pt_vis[i] == PointVisibility::Selected                 ? &how.selected
                                                                       : nullptr;
        const QRgb fore = colour == &how.visible ? visible : colour == &how.selected ? selected : current;
        if (s.yd_err[i] <= 0) {
            QRgb afterRgba = 0;
            if (const QColor* after = alreadyStamped(last, run, s.shape[i], fore, column, row, afterRgba)) {
                held = after;
                current = afterRgba;
                behind = true;
                continue;
            }
        }
        if (colour) {
            held = colour;
            behind = true;
        }
        if (behind && (s.yd_err[i] > 0 || !stamping)) {
            g.setForeColor(*held);
            behind = false;
        }
        if (s.yd_err[i] > 0) {
            Utilities::drawErrorBar(g, column, row, toInt32(s.yd_err[i] * f.scale_y));
            run.end();
        }
        const Stamps::Left& left = symbols.draw(s.shape[i], column, row, *held, fore);
        held = &left.foreAfter;
        current = left.foreAfterRgba;
        behind = stamping;
        last = LastStamped{left.repeat != Stamps::Repeat::Changes, s.shape[i], column, row, fore, held, current};
        if (left.repeat == Stamps::Repeat::Uniform)
            run.add(s.shape[i], fore, held, current, column, row);
        else
            run.end();
    }
    if (behind)
        g.setForeColor(*held);
}

} // namespace

void SectionCanvas::DrawPlot(Graphics& g)
{
    const PlotFrame& f = plot();
    const double dpi = f.dpi;
    const int32_t tick = toInt32(dpi * 6 / 72);
    symbolSize = toInt32(dpi * 3 / 72);
    const int pen = toInt32(std::ceil(dpi / 100));
    g.setPenWidth(pen);
    g.setPenHeight(pen);
    g.setTextFont(monoFont());
    g.setTextSize(static_cast<float>(dpi * 9 / 72));

    const int32_t plotWidth = toInt32(static_cast<double>(f.x_top) - f.x_bottom);
    const int32_t plotHeight = toInt32(static_cast<double>(f.y_bottom) - f.y_top);
    g.setForeColor(ColorFill);
    g.FillRect(f.x_bottom, f.y_top, plotWidth, plotHeight);
    g.setForeColor(ColorTicks);
    if (Axis_Visible) {
        const int32_t column = std::max(f.x_bottom, XS(0));
        drawAxisLine(g, column, f.y_top, column, f.y_bottom);
    }
    if (Box)
        g.DrawRect(f.x_bottom, f.y_top, plotWidth, plotHeight);
    Plot_Data(g);
    g.setForeColor(ColorTicks);

    if (!usableScale(f.scale_y)) {
        reportScaleDrop();
        return;
    }
    scaleDropShown_ = false;
    // The x labels are laid out once: the vertical title keeps clear of them.
    const AxisTicks x = axisTicks(g, false, 0);
    drawYAxis(g, tick, x.labels);
    if (Axis_Visible) {
        const int32_t row = std::max(f.y_top, std::min(f.y_bottom, YS(0)));
        drawAxisLine(g, f.x_bottom, row, f.x_top, row);
    }
    g.setForeColor(ColorTicks);
    g.setPenWidth(1);
    drawXAxis(g, tick, x);
    drawLegend(g);
}

SectionCanvas::AxisTicks SectionCanvas::axisTicks(Graphics& g, bool vertical, int32_t offset)
{
    const PlotFrame& f = plot();
    const std::array<TickStep, kTickStepsTried> steps = tickSteps(vertical ? f.Power : f.PowerX);
    AxisTicks decade{steps[0], {}};
    if (!ShowAxisLabels)
        return decade;
    const int32_t limit = vertical ? kYPowerLimit : kXPowerLimit;
    // The end's tick: the top row (a label's baseline `offset` below it), or the right column.
    const AxisEnd end = vertical ? AxisEnd{toInt32(static_cast<double>(f.y_top) + offset), 0}
                                 : AxisEnd{f.x_top, lastColumnOfArea(f)};
    const auto widthOf = [this, &g](const QString& text) { return axisTextWidth(g, text); };
    // An axis whose decade labels fewer than two ticks takes the first finer step that
    // labels two; where none does, it keeps its decade. The screen keeps the labels of the
    // step it took while that step's ticks stay (and with them the coarser steps' ticks,
    // which are among them).
    std::vector<Tick> decadeTicks;
    for (const TickStep& step : steps) {
        std::vector<Tick> ticks = vertical ? yTicks(f, *mapping_, step, offset) : xTicks(f, *mapping_, step);
        if (rememberTextWidths_) {
            if (const std::vector<AxisLabel>* kept = keptAxisLabels_.find(g, ticks, step, limit, end, vertical))
                return AxisTicks{step, *kept};
        }
        std::vector<AxisLabel> labels = spacedLabels(g, widthOf, ticks, step, limit, end, vertical);
        if (labels.size() >= 2) {
            if (rememberTextWidths_)
                keptAxisLabels_.keep(g, ticks, step, limit, end, vertical, labels);
            return AxisTicks{step, std::move(labels)};
        }
        if (step == steps[0]) {
            decade.labels = std::move(labels);
            decadeTicks = std::move(ticks);
        }
    }
    if (rememberTextWidths_)
        keptAxisLabels_.keep(g, decadeTicks, decade.step, limit, end, vertical, decade.labels);
    return decade;
}

int32_t SectionCanvas::axisTextWidth(const Graphics& g, const QString& text)
{
    return rememberTextWidths_ ? textWidths_.width(g, text) : g.StringWidth(text);
}

void SectionCanvas::drawYAxis(Graphics& g, int32_t tick, const std::vector<AxisLabel>& xLabels)
{
    const PlotFrame& f = plot();
    const int32_t halfAscent = toInt32(g.TextAscent() / 2.0);
    const AxisTicks y = axisTicks(g, true, halfAscent);
    drawTickLines(g, yTicks(f, *mapping_, y.step),
        [&](const Tick& t) { return QLine(f.x_bottom - tick, t.position, f.x_bottom, t.position); });
    if (!ShowAxisLabels)
        return;
    const VectorText label = textShape(g);
    int32_t widest = 0;
    for (const AxisLabel& l : y.labels) {
        drawText(g, label, l.text, l.width, toInt32(f.x_bottom - tick - l.width / 2.0), l.position);
        widest = std::max(widest, l.width);
    }
    // The title reads upward: its descent lies on its right, towards the labels, and
    // it keeps clear of them.
    VectorText title = textShape(g);
    title.Rotation = kUpward;
    const int32_t descent = g.TextHeight() - g.TextAscent();
    const int32_t column = toInt32(f.x_bottom - widest - tick - std::max(f.dpi * 3.0 / 72, descent + 1.0));
    int32_t row = toInt32((f.y_bottom + static_cast<double>(f.y_top)) / 2);
    // It stays on the canvas (from the legend's line to the bottom margin), and where it
    // could meet the x labels, it ends above their row.
    double xLabelsLeft = f.x_top;
    for (const AxisLabel& l : xLabels)
        xLabelsLeft = std::min(xLabelsLeft, l.position - l.width / 2.0 - 1);
    const bool meetsXLabels = !xLabels.empty() && column + descent >= xLabelsLeft;
    const double lowest = meetsXLabels ? f.y_bottom + tick - 1.0 : f.y_bottom + f.dpi * 35.0 / 72;
    const double highest = f.y_top - (g.TextAscent() + 5.0);
    // A title longer than that room is shortened as a whole, its unit kept; where even its
    // unit does not fit, that is drawn smaller until it does. The room keeps a pixel at
    // either end for the measure's rounding.
    const double room = lowest - highest - 2;
    QString text;
    int32_t length = 0;
    for (const std::string& form : titleForms(Y_Label.toStdString())) {
        text = QString::fromStdString(axisTitle(form, y.step.power, kYPowerLimit));
        length = axisTextWidth(g, text);
        if (length <= room)
            break;
    }
    if (length > room) {
        const double size = g.TextSize();
        for (double smaller = size - 0.5; length > room && smaller >= kSmallestTitleSize; smaller -= 0.5) {
            g.setTextSize(smaller);
            length = axisTextWidth(g, text);
            title.TextSize = g.TextSize();
        }
        g.setTextSize(size);
    }
    // The title is drawn upward from length / 2 below its row (whole pixels) to the rest of
    // its length above it.
    const int32_t below = length / 2;
    const double above = length - below + 1.0;
    row = toInt32(std::min(std::max(static_cast<double>(row), highest + above), lowest - below - 1.0));
    drawText(g, title, text, length, column, row);
}

void SectionCanvas::drawXAxis(Graphics& g, int32_t tick, const AxisTicks& x)
{
    const PlotFrame& f = plot();
    drawTickLines(g, xTicks(f, *mapping_, x.step),
        [&](const Tick& t) { return QLine(t.position, f.y_bottom + tick, t.position, f.y_bottom); });
    const VectorText label = textShape(g);
    if (!ShowAxisLabels)
        return;
    const int32_t ascent = g.TextAscent();
    const int32_t baseline = toInt32(static_cast<double>(f.y_bottom) + tick + ascent);
    for (const AxisLabel& l : x.labels)
        drawText(g, label, l.text, l.width, l.position, baseline);
    // The title's line lies below the labels' line.
    const int32_t descent = g.TextHeight() - ascent;
    const int32_t titleBaseline
        = std::max(toInt32(f.y_bottom + 1.5 * g.TextHeight() + tick), toInt32(baseline + descent + 1.0 + ascent));
    const QString title = QString::fromStdString(axisTitle(X_Label.toStdString(), x.step.power, kXPowerLimit));
    drawText(g, label, title, axisTextWidth(g, title),
        toInt32((f.x_top + static_cast<double>(f.x_bottom)) / 2), titleBaseline);
}

void SectionCanvas::drawLegend(Graphics& g)
{
    const PlotFrame& f = plot();
    const VectorText label = textShape(g); // the 9-point labels
    g.setForeColor(ColorTicks);
    g.setTextSize(f.dpi * 12.0 / 72);
    double c = f.x_bottom;
    const int32_t r = f.y_top - 5;
    const int32_t n = keyCount();
    for (int32_t i = 1; i <= n; ++i) {
        const QColor color = toQColor(KeyColor[i]);
        g.setForeColor(color);
        stamps_.drawSymbol(g, KeySymbol[i], symbolSize, toInt32(c), r - symbolSize, color);
        g.setForeColor(ColorTicks);
        const QString text = QString::fromStdString(KeyLabel[i]);
        const double w = axisTextWidth(g, text);
        c = toInt32(c + symbolSize + w / 2);
        if (rememberTextWidths_) {
            // Drawn in the labels' size, and measured in it (as drawing it would measure it).
            const double keySize = g.TextSize();
            g.setTextSize(label.TextSize);
            const int32_t drawnWidth = axisTextWidth(g, text);
            g.setTextSize(keySize);
            VectorText key = label;
            key.Text = text;
            drawObject(g, key, toInt32(c), r, drawnWidth);
        } else {
            drawText(g, label, text, 0, toInt32(c), r); // measured in the labels' size
        }
        c = toInt32(c + w / 2 + 10);
    }
}

void SectionCanvas::Plot_Data(Graphics& g)
{
    const int32_t n = drawableCount();
    if (n < 1)
        return;
    const PlotFrame& f = plot();
    const SeriesPixels pixels(*mapping_, xd_Data, yd_Data, n);
    if (Lines) {
        int32_t first = 1;
        while (first <= n && pt_vis[first] == PointVisibility::Hidden)
            ++first;
        if (first > n)
            return;
        g.setForeColor(ColorLine);
        drawSeriesLines(g, f, pixels, *this, first, n);
    }
    g.setForeColor(Qt::black);
    if (Point && Fill)
        drawSeriesPoints(g, f, pixels, *this, n, SeriesSymbols{stamps_, symbolSize, ColorVis, ColorSel});
}

} // namespace veltrano
