/*
 * Prints a table of text cells over as many pages as it needs, with y moving down the page as it
 * draws. Call firstPageHeadings or noHeadings first, then row for each row, then close once. A row
 * that does not fit makes breakPage finish the page and repeat the headings, while close finishes
 * the last page. Both draw the column lines from widths_, starting at or just above ruleY_.
 */
#include "modelwindow/TablePrinter.h"

#include "platform/Graphics.h"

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

void TablePrinter::headingBlock(bool cutLongHeadings)
{
    lastBaseline_ = y;
    int x = 5; // device pixels, not scaled
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        QString text = c < static_cast<std::size_t>(headings_.size()) ? headings_[static_cast<qsizetype>(c)] : QString();
        // Only the first page cuts headings: in a column under 40 pixels, 12 characters stay.
        if (cutLongHeadings && widths_[c] < 40)
            text = text.left(12);
        g_.DrawString(text, x, y, widths_[c]);
        x += widths_[c];
    }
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
    const int W = g_.Width();
    const int H = g_.Height();
    int x = 3;
    for (int w : widths_) {
        x += w;
        // A line within 10 pixels of the right edge is left out, as the frame stands there.
        if (W - x > 10)
            g_.DrawLine(x, ruleY_ - 7, x, H);
    }
    g_.DrawRect(0, 0, W - 1, H - 1);
    g_.NextPage();
    // Every later page starts with the whole headings, and no title.
    g_.setTextFont(font_);
    g_.setBold(true);
    g_.setTextSize(12 * scale_);
    y = g_.TextHeight();
    headingBlock(false);
    // row took its baseline before the break; without this it would draw at the old page's height.
    lastBaseline_ = y;
}

int32_t TablePrinter::row(const QStringList& cells, double gap, const QStringList* measured)
{
    lastBaseline_ = y;
    // The height can come from other texts than those drawn, but the column widths are the same.
    const QStringList& sized = measured ? *measured : cells;
    int h = 0;
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        const QString text = c < static_cast<std::size_t>(sized.size()) ? sized[static_cast<qsizetype>(c)] : QString();
        h = std::max(h, g_.StringHeight(text, widths_[c]));
    }
    // No bottom margin: a row that fits exactly stays; one taller than a page runs past its bottom.
    if (g_.Height() < y + h)
        breakPage();
    int x = toInt32(5 * scale_);
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        const QString text = c < static_cast<std::size_t>(cells.size()) ? cells[static_cast<qsizetype>(c)] : QString();
        g_.DrawString(text, x, lastBaseline_, widths_[c]);
        x += widths_[c];
    }
    // The gap is not part of the fit test above, nor of the height returned.
    y = toInt32(y + h + gap);
    return h;
}

void TablePrinter::close()
{
    const int W = g_.Width();
    const int32_t end = toInt32(lastBaseline_ + 4 * scale_);
    int x = toInt32(3 * scale_);
    for (int w : widths_) {
        x += w;
        if (W - x > 14)
            g_.DrawLine(x, ruleY_, x, end);
    }
    g_.DrawRect(0, ruleY_, W - 1, toInt32(lastBaseline_ + 4 * scale_ - ruleY_));
}

} // namespace veltrano
