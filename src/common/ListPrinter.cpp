#include "common/ListPrinter.h"

#include "common/TablePrinter.h"

#include "platform/EditableList.h"
#include "platform/Graphics.h"

#include "model/NumberText.h"

#include <numeric>
#include <vector>

namespace veltrano {

namespace {

// Page widths, one per entry of the list's width text: "N*" takes N equal shares of
// W - 10 (a share divides it by the number of entries), any other entry is a
// percentage of W - 10.
std::vector<int> widthsFromText(const QString& text, int usable)
{
    const QStringList entries = text.split(QLatin1Char(','));
    const double n = static_cast<double>(entries.size());
    std::vector<int> widths;
    for (QString e : entries) {
        if (e.contains(QLatin1Char('*')))
            widths.push_back(toInt32(usable / n * Val(e.remove(QLatin1Char('*')).toStdString())));
        else
            widths.push_back(toInt32(Val(e.remove(QLatin1Char('%')).toStdString()) / 100 * usable));
    }
    return widths;
}

// Page widths in proportion to the columns' widths on the screen, hidden ones 0;
// equal shares when none shows yet.
std::vector<int> widthsFromScreen(const EditableList& list, int usable)
{
    std::vector<int> screen = list.currentColumnWidths();
    const double total = std::accumulate(screen.begin(), screen.end(), 0.0);
    std::vector<int> widths;
    for (int s : screen)
        widths.push_back(total > 0 ? toInt32(s * usable / total) : toInt32(usable / static_cast<double>(screen.size())));
    return widths;
}

} // namespace

int32_t printList(EditableList& list, Graphics& g, int32_t top, int32_t res, const QString& font)
{
    const int usable = g.Width() - 10;
    const QString text = list.ColumnWidths();
    const std::vector<int> all = text.isEmpty() ? widthsFromScreen(list, usable) : widthsFromText(text, usable);

    // Columns with an entry and more than 5 pixels are printed; the others take no room.
    std::vector<int> columns;
    std::vector<int> widths;
    QStringList headings;
    for (int c = 0; c < list.ColumnCount() && c < static_cast<int>(all.size()); ++c) {
        if (all[static_cast<std::size_t>(c)] <= 5)
            continue;
        columns.push_back(c);
        widths.push_back(all[static_cast<std::size_t>(c)]);
        headings << list.Heading(c);
    }

    TablePrinter table(g, res, font, widths, headings);
    table.y = top;
    if (list.HasHeading())
        table.firstPageHeadings();
    else
        table.noHeadings();
    for (int r = 0; r < list.ListCount(); ++r) {
        QStringList cells;
        QStringList texts; // the row's height is measured on the cells' own texts
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            // A number too wide for its column prints cut to fit, as the screen shows it.
            const QString cell = list.ColumnHoldsNumbers(c) ? table.fittedNumber(i, list.Cell(r, c), list.numberDigits()) : list.Cell(r, c);
            texts << cell;
            if (list.effectiveCellType(r, c) == EditableList::Type::CheckBox)
                cells << (list.CellCheck(r, c) ? QStringLiteral("Yes") : QStringLiteral("No"));
            else
                cells << cell;
        }
        table.row(cells, 4, &texts); // rows 4 device pixels apart, not scaled
    }
    table.close();
    return table.y;
}

} // namespace veltrano
