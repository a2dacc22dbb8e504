// File > Print: the model as a ruled table, one row per vertex.
#include "modelwindow/ModelTable.h"

#include "modelwindow/TablePrinter.h"

#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/MenuItem.h"
#include "platform/PageSetup.h"
#include "platform/PainterGraphics.h"

#include "model/NumberText.h"

#include <QPrinter>

#include <vector>

namespace veltrano {

bool ModelTable::_FilePrint_Action()
{
    commitFocusedField();
    QPrinter printer(QPrinter::HighResolution);
    if (!preparePrinter(printer, nullptr))
        return false;
    if (!dialogs().printDialog(this, printer))
        return false;
    int32_t res = printer.resolution();
    if (res <= 0)
        res = 72;
    PainterGraphics g(&printer);
    if (!g.isActive()) {
        dialogs().message(this, QStringLiteral("Trouble printing: the printer could not be started"));
        return false;
    }
    printModel(g, res);
    if (!g.finish()) {
        dialogs().message(this, QStringLiteral("Trouble printing: the pages could not be finished"));
        return false;
    }
    return true;
}

void ModelTable::printModel(Graphics& g, int32_t res)
{
    const double scale = res / 72.0;
    const double D = Utilities::degToRad;
    const int W = g.Width();
    const bool gravity = checked("ViewGravity");
    const bool induced = checked("ViewMagnetics");
    const bool remanent = checked("ViewRemanentMag");
    const bool cgs = checked("Unitscgs");
    const bool km = distanceUnit > 1;
    const bool kg = densityUnit < 1;

    const QString title = titleText();
    g.setTextFont(Utilities::fontserif);
    g.setBold(true);
    g.setTextSize(14 * scale);
    g.DrawString(title, toInt32((W - g.StringWidth(title)) / 2.0), g.TextHeight(), 0);
    const int32_t top = 2 * g.TextHeight();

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
    const int n = static_cast<int>(headings.size());
    const int w = toInt32((W - 10) / static_cast<double>(n));
    // Every column is as wide; too narrow a column is not printed at all.
    const bool printed = w > 5;
    TablePrinter table(g, res, Utilities::fontserif, printed ? std::vector<int>(n, w) : std::vector<int>(),
        printed ? headings : QStringList());
    table.y = top;
    table.firstPageHeadings();

    for (int32_t i = 1; i <= bodies.ubound(); ++i) {
        const body& b = *bodies[i];
        static const PolygonThing noShape;
        const PolygonThing& p = b.myShape ? *b.myShape : noShape;
        // A body without vertices still prints its row of properties.
        const int32_t rows = std::max<int32_t>(1, p.x_raw.ubound());
        int32_t h = 0;
        for (int32_t k = 1; k <= rows; ++k) {
            QStringList cells;
            const bool first = k == 1;
            const QString blank = QStringLiteral(" ");
            cells << (first ? QString::fromStdString(p.label) : blank);
            if (gravity)
                cells << (first ? formattedString(b.density / densityUnit) : blank);
            if (induced)
                cells << (first ? formattedString(b.susceptibility / susceptibilityUnit) : blank);
            if (remanent) {
                cells << (first ? formattedString(cgs ? b.remanence : b.remanence * 1000) : blank);
                cells << (first ? formattedString(b.remDec / D) : blank);
                cells << (first ? formattedString(b.remInc / D) : blank);
            }
            const bool vertex = k <= p.x_raw.ubound();
            cells << (vertex ? formattedString(p.x_raw[k]) : blank) << (vertex ? formattedString(-p.y_raw[k]) : blank);
            if (!printed)
                cells.clear();
            h = table.row(cells, 4 * scale);
        }
        // The body's rule, about 4 × scale below its last row's baseline.
        table.y -= h;
        g.DrawLine(0, table.y, W, table.y);
        table.y = toInt32(table.y + h + 4 * scale);
    }
    table.close();
}

} // namespace veltrano
