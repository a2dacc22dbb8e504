// A ruled table on printer pages: a heading block, rows that move to a new page when
// they do not fit, column rules and a frame. The model and the station lists print with it.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace veltrano {

class Graphics;


class TablePrinter {
public:
    // The printed columns, left to right: their widths (device pixels) and headings.
    // Text is set in `font`; sizes and some offsets scale with res / 72.
    TablePrinter(Graphics& g, int32_t res, const QString& font, std::vector<int> widths, QStringList headings);

    // Baseline of the next row, device pixels from the top of the page.
    int32_t y = 0;

    // The heading block of the first page, one line below y; a heading in a column
    // under 40 pixels wide is cut to its first 12 characters. Headings wrap between
    // words only: their size comes down (to no less than 7 × scale) until every word
    // fits its column, and the rule below them clears the one that takes most lines.
    void firstPageHeadings();
    // No heading block: the table and its rule start at y.
    void noHeadings();
    // One row, its cells' first baseline at y: on a new page first when it does not fit.
    // Then y moves down by the row's height plus `gap`. The height is that of the
    // tallest cell of `measured` (of `cells` when none is given). Returns it.
    int32_t row(const QStringList& cells, double gap, const QStringList* measured = nullptr);
    // Column rules and the frame of the table's last page (which stays open).
    void close();

    // The width that text starting `start` pixels into column `c` may take without
    // reaching the rule on the column's right.
    int textRoom(std::size_t c, double start) const;
    // A number too wide for a cell of column `c` cut to fit it in the text's present size, as a
    // cell on screen is (fitNumberText); other text as it is.
    // `digits`: the significant digits the number was written with (0: as many as the text shows).
    QString fittedNumber(std::size_t c, const QString& text, int32_t digits = 0) const;

private:
    void headingBlock(bool cutLongHeadings);
    // Brings the text size down from 12 × scale until every word of `texts` fits its column.
    void fitHeadingWords(const QStringList& texts);
    void breakPage();
    // The column rules and the frame of the table from its rule down to `bottom`.
    void rulesAndFrame(int32_t bottom);

    Graphics& g_;
    double scale_;
    QString font_;
    std::vector<int> widths_;
    QStringList headings_;
    int32_t ruleY_ = 0;
    int32_t lastBaseline_ = 0;
};

} // namespace veltrano
