// File > Print: the model as a ruled table, one row per vertex; the station lists' printing.
#include "modelwindow/ModelTable.h"

#include "common/ListPrinter.h"
#include "common/PrintPages.h"
#include "common/Settings.h"
#include "common/TablePrinter.h"
#include "platform/Graphics.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <vector>

namespace veltrano {

int32_t ModelTable::printListbox(EditableList& list, Graphics& g, int32_t top, int32_t res)
{
    return printList(list, g, top, res, settings_.fontserif);
}

// The edit in progress is committed before anything is drawn, so the printed table is built from
// the model with that value in it. The lambda hands each Graphics and resolution that printPages
// gives it to printModel.
bool ModelTable::_FilePrint_Action()
{
    commitFocusedField();
    return printPages(this, this, [this](Graphics& g, int32_t res) { printModel(g, res); });
}

void ModelTable::printModel(Graphics& g, int32_t res)
{
    // Sizes below are given in 72nds of an inch and multiplied by this: at a res of 144 the scale
    // is 2, so the title's 14 becomes 28.
    const double scale = res / 72.0;
    const int W = g.Width();
    const ModelDocument& doc = document();
    const bool gravity = doc.view().useGravity;
    const bool induced = doc.view().useInduced;
    const bool remanent = doc.view().useRemanent;
    const bool cgs = doc.units().cgs();
    const bool km = doc.units().distanceUnit > 1;
    const bool kg = doc.units().densityUnit < 1;

    const QString title = titleText();
    g.setTextFont(settings_.fontserif);
    g.setBold(true);
    g.setTextSize(14 * scale);
    // Centred across the page: with W at 600 and a title 200 wide, it starts at 200.
    g.DrawString(title, toInt32((W - g.StringWidth(title)) / 2.0), g.TextHeight(), 0);
    // Measured while the title's font is still set, so the table starts clear of the title
    // whatever the resolution.
    const int32_t top = 2 * g.TextHeight();

    // The headings and the cells of each row below test the same three view flags in the same
    // order. A column added to one must be added to the other at the same place, or values land
    // under the wrong heading.
    QStringList headings{QStringLiteral("Name")};
    if (gravity)
        headings << (kg ? QStringLiteral("Density (kg/m^3)") : QStringLiteral("Density (g/cc)"));
    if (induced)
        headings << (cgs ? QStringLiteral("Suscept. (cgs)") : QStringLiteral("Suscept. (SI)"));
    if (remanent)
        headings << (cgs ? QStringLiteral("Reman. (emu/cc)") : QStringLiteral("Reman. (A/m)"))
                 << QStringLiteral("Declination") << QStringLiteral("Inclination");
    headings << (km ? QStringLiteral("X (km)") : QStringLiteral("X (m)"))
             << (km ? QStringLiteral("Depth (km)") : QStringLiteral("Depth (m)"));
    // At least 3, since the name, X and depth columns are there whatever the view flags, so the
    // division below never meets zero. With all three flags set it is 8, and a W of 610 gives
    // columns 75 wide.
    const int n = static_cast<int>(headings.size());
    const int w = toInt32((W - 10) / static_cast<double>(n));
    // Every column is as wide; too narrow a column is not printed at all.
    const bool printed = w > 5;
    TablePrinter table(g, res, settings_.fontserif, printed ? std::vector<int>(n, w) : std::vector<int>(),
        printed ? headings : QStringList());
    table.y = top;
    table.firstPageHeadings();

    for (int32_t i = 1; i <= doc.bodies().ubound(); ++i) {
        const body& b = *doc.bodies()[i];
        // Stands in for a missing shape, so the code below can read a label and vertices without
        // testing for null.
        static const PolygonThing noShape;
        const PolygonThing& p = b.myShape ? *b.myShape : noShape;
        // A body without vertices still prints its row of properties.
        const int32_t rows = std::max<int32_t>(1, p.x_raw.ubound());
        int32_t h = 0;
        // The name and properties go in the first row alone; later rows hold blanks there, which
        // keeps X and depth in their own columns.
        for (int32_t k = 1; k <= rows; ++k) {
            QStringList cells;
            const bool first = k == 1;
            const QString blank = QStringLiteral(" ");
            cells << (first ? QString::fromStdString(p.label) : blank);
            if (gravity)
                cells << (first ? formattedString(doc.units().densityShown(b.density)) : blank);
            if (induced)
                cells << (first ? formattedString(doc.units().susceptibilityShown(b.susceptibility)) : blank);
            if (remanent) {
                cells << (first ? formattedString(doc.units().remanenceShown(b.remanence)) : blank);
                cells << (first ? formattedString(degreesShown(b.remDec)) : blank);
                cells << (first ? formattedString(degreesShown(b.remInc)) : blank);
            }
            const bool vertex = k <= p.x_raw.ubound();
            // Vertices are already held in the display unit, so unlike density they need no
            // conversion. The sign of y_raw is turned for the depth column: -250 prints as 250.
            cells << (vertex ? formattedString(p.x_raw[k]) : blank) << (vertex ? formattedString(-p.y_raw[k]) : blank);
            if (!printed)
                cells.clear();
            // Every column after the name holds numbers: one too wide for it is cut to fit.
            for (qsizetype c = 1; c < cells.size(); ++c)
                cells[c] = table.fittedNumber(static_cast<std::size_t>(c), cells[c], settings_.significantDigits);
            h = table.row(cells, 4 * scale);
        }
        // The body's rule, about 4 × scale below its last row's baseline.
        table.y -= h;
        g.DrawLine(0, table.y, W, table.y);
        // Undoes the step back by h and adds the gap: with h 40, scale 2 and y at 500, the rule is
        // drawn at 460 and the next body starts from 508.
        table.y = toInt32(table.y + h + 4 * scale);
    }
    table.close();
}

} // namespace veltrano
