#include "common/TablePrinter.h"

#include "platform/Graphics.h"

#include "model/FormatSignificant.h"
#include "model/NumberText.h"

#include <algorithm>

namespace veltrano {

TablePrinter::TablePrinter(Graphics& g, int32_t res, const QString& font, std::vector<int> widths, QStringList headings)
    : g_(g)
    , scale_(res / 72.0)
    , font_(font)
    , widths_(std::move(widths))
    , headings_(std::move(headings))
{
    ruleY_ = y;
}

void TablePrinter::firstPageHeadings()
{
    g_.setTextFont(font_);
    g_.setBold(true);
    g_.setTextSize(12 * scale_);
    y += g_.TextHeight();
    headingBlock(true);
}

void TablePrinter::noHeadings()
{
    ruleY_ = y;
}

namespace {

// Headings start 5 device pixels into their column, at every resolution.
constexpr int headingStart = 5;

} // namespace

QString TablePrinter::fittedNumber(std::size_t c, const QString& text, int32_t digits) const
{
    const int room = textRoom(c, 5 * scale_);
    return QString::fromStdString(fitNumberText(
        text.toStdString(), [&](const std::string& t) { return g_.StringWidth(QString::fromStdString(t)) <= room; },
        digits));
}

int TablePrinter::textRoom(std::size_t c, double start) const
{
    // The column rules stand 3 pixels (3 × scale at the end of the table) past each
    // column's width; text keeps 2 × scale clear of them.
    const double rule = std::min(3.0, 3 * scale_);
    const double gap = std::max(1.0, 2 * scale_);
    return std::max(1, toInt32(widths_[c] - (toInt32(start) - rule) - gap));
}

void TablePrinter::fitHeadingWords(const QStringList& texts)
{
    const double smallest = 7 * scale_;
    for (double size = 12 * scale_;; size -= 0.5 * scale_) {
        g_.setTextSize(std::max(size, smallest));
        if (size <= smallest)
            return;
        bool fits = true;
        for (std::size_t c = 0; c < widths_.size() && fits; ++c) {
            const int room = textRoom(c, headingStart);
            for (const QString& word : texts[static_cast<qsizetype>(c)].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                fits = fits && g_.StringWidth(word) <= room;
        }
        if (fits)
            return;
    }
}

void TablePrinter::headingBlock(bool cutLongHeadings)
{
    lastBaseline_ = y;
    QStringList texts;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        QString text = c < static_cast<std::size_t>(headings_.size()) ? headings_[static_cast<qsizetype>(c)] : QString();
        if (cutLongHeadings && widths_[c] < 40)
            text = text.left(12);
        texts << text;
    }
    fitHeadingWords(texts);
    int x = headingStart; // device pixels, not scaled
    int lines = 1;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        const QString& text = texts[static_cast<qsizetype>(c)];
        const int room = textRoom(c, headingStart);
        g_.DrawString(text, x, y, room);
        lines = std::max(lines, static_cast<int>(g_.wrappedLines(text, room).size()));
        x += widths_[c];
    }
    // The rule clears the heading of most lines.
    y += (lines - 1) * g_.TextHeight();
    g_.setForeColor(QColor(0, 0, 0));
    y = toInt32(y + 6 * scale_);
    g_.DrawLine(0, y, g_.Width(), y);
    ruleY_ = y;
    g_.setTextSize(12 * scale_);
    g_.setBold(false);
    y += g_.TextHeight();
}

void TablePrinter::breakPage()
{
    // A full page is ruled and framed as the last one is, down to its bottom edge: the
    // title and the headings above the rule stay outside the frame on every page.
    rulesAndFrame(g_.Height() - 1);
    g_.NextPage();
    // Every later page starts with the whole headings, and no title.
    g_.setTextFont(font_);
    g_.setBold(true);
    g_.setTextSize(12 * scale_);
    y = g_.TextHeight();
    headingBlock(false);
    lastBaseline_ = y;
}

int32_t TablePrinter::row(const QStringList& cells, double gap, const QStringList* measured)
{
    lastBaseline_ = y;
    const QStringList& sized = measured ? *measured : cells;
    int h = 0;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        const QString text = c < static_cast<std::size_t>(sized.size()) ? sized[static_cast<qsizetype>(c)] : QString();
        h = std::max(h, g_.StringHeight(text, textRoom(c, 5 * scale_)));
    }
    // No bottom margin: a row that fits exactly stays; one taller than a page runs past its bottom.
    if (g_.Height() < y + h)
        breakPage();
    int x = toInt32(5 * scale_);
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        const QString text = c < static_cast<std::size_t>(cells.size()) ? cells[static_cast<qsizetype>(c)] : QString();
        g_.DrawString(text, x, lastBaseline_, textRoom(c, 5 * scale_));
        x += widths_[c];
    }
    y = toInt32(y + h + gap);
    return h;
}

void TablePrinter::rulesAndFrame(int32_t bottom)
{
    const int W = g_.Width();
    int x = toInt32(3 * scale_);
    for (int w : widths_) {
        x += w;
        if (W - x > 14)
            g_.DrawLine(x, ruleY_, x, bottom);
    }
    g_.DrawRect(0, ruleY_, W - 1, toInt32(static_cast<double>(bottom) - ruleY_));
}

void TablePrinter::close()
{
    rulesAndFrame(toInt32(lastBaseline_ + 4 * scale_));
}

} // namespace veltrano
