// Edit > Copy Model: the model as tab-separated text on the clipboard.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"

#include "model/Angles.h"
#include "model/NumberText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace veltrano {

namespace {

// A value whose conversion to a display unit overflowed is copied as the largest there is.
QString str(double value)
{
    return QString::fromStdString(Str(saturated(value)));
}

} // namespace

bool ModelTable::_EditCopyModel_Action()
{
    // Comes before the copy because copyModel reads the document, not the entry fields.
    commitFocusedField();
    copyModel();
    return true;
}

// Builds the whole text first: title, heading, then one row per vertex, with a body's label and
// properties on its first row only.
void ModelTable::copyModel()
{
    const QString tab = QStringLiteral("\t");
    const QString eol = QStringLiteral("\n"); // the platform's line end
    const ModelDocument& doc = document();
    const bool gravity = doc.view().useGravity;
    const bool induced = doc.view().useInduced;
    const bool remanent = doc.view().useRemanent;
    const bool cgs = doc.units().cgs();
    const bool km = doc.units().distanceUnit != 1;
    const bool kg = doc.units().densityUnit != 1;

    // The optional columns follow the same three flags, in the same order, as the values added for
    // each body below; changing one side alone would shift values under the wrong heading.
    QStringList heading{QStringLiteral("Body")};
    if (gravity)
        heading << QStringLiteral("Density") + (kg ? QStringLiteral(" kg/m^3") : QStringLiteral(" g/cc"));
    if (induced)
        heading << (cgs ? QStringLiteral("Susceptibility (cgs)") : QStringLiteral("Susceptibility (SI)"));
    if (remanent)
        heading << (cgs ? QStringLiteral("Remanence (emu/cc)") : QStringLiteral("Remanence (A/m)"))
                << QStringLiteral("Declination") << QStringLiteral("Inclination");
    heading << QStringLiteral("vertex") << (km ? QStringLiteral("X (km)") : QStringLiteral("X (m)"))
            << (km ? QStringLiteral("Z (km)") : QStringLiteral("Z (m)"));
    // The 4 are Body, vertex, X and Z. With gravity and remanence shown, the heading has 8
    // columns, so 4 are properties.
    const int properties = static_cast<int>(heading.size()) - 4;

    QString text = titleText() + eol + heading.join(tab) + eol;
    for (int32_t i = 1; i <= doc.bodies().ubound(); ++i) {
        const body& b = *doc.bodies()[i];
        // Stands in for a null myShape, so that the label and vertex reads below need no check of
        // their own.
        static const PolygonThing noShape;
        const PolygonThing& p = b.myShape ? *b.myShape : noShape;
        QStringList first{QString::fromStdString(p.label)};
        if (gravity)
            first << str(doc.units().densityShown(b.density));
        if (induced)
            first << str(doc.units().susceptibilityShown(b.susceptibility));
        if (remanent)
            first << str(doc.units().remanenceShown(b.remanence)) << str(degreesShown(b.remDec))
                  << str(degreesShown(b.remInc));
        // A body without vertices keeps its row, with empty vertex cells.
        const int32_t n = p.x_raw.ubound();
        // Three blanks fill vertex, X and Z, keeping the row as wide as the heading; the loop
        // below adds nothing for such a body, so its row is appended after it.
        if (n < 1)
            first << QString() << QString() << QString();
        for (int32_t j = 1; j <= n; ++j) {
            QStringList row = j == 1 ? first : QStringList();
            // Runs to properties inclusive, the extra blank being for the Body column: with 4
            // properties, 5 blanks put the vertex number in the sixth column.
            if (j > 1)
                for (int c = 0; c <= properties; ++c)
                    row << QString();
            // Coordinates go out in the unit they are stored in, unlike the properties, which are
            // converted. Elevation is stored positive upward, so its sign is turned to give Z as
            // depth: -2 becomes 2.
            row << QString::number(j) << str(p.x_raw[j]) << str(-p.y_raw[j]);
            text += row.join(tab) + eol;
        }
        if (n < 1)
            text += first.join(tab) + eol;
    }
    QGuiApplication::clipboard()->setText(text);
}

} // namespace veltrano
