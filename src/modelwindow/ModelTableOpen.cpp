// The model window's Open event: its defaults, then the stored preferences (read in PrefsFile.cpp).
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/EditNumberField.h"

#include "model/DipoleField.h"

#include <QLineEdit>

#include <initializer_list>

namespace veltrano {

void ModelTable::Event_Open()
{
    Raised defaults(loading);
    ViewMarks view;
    view.useGravity = true;
    doc_.setView(view);
    SectionEdges edges = doc_.edges();
    edges.rightEdge = 100;
    edges.leftEdge = 0;
    edges.bottom = 100;
    doc_.setEdges(edges);
    DisplayUnits units;
    units.distanceUnit = 1;
    units.densityUnit = 1;
    units.susceptibilityUnit = 1;
    doc_.setUnits(units);
    // The Units marks show the base units even where the document was in them already.
    showUnitMarks();
    doc_.setLastAddedBody(0);
    AmbientField field = document().field();
    field.ProfileAzimuth = 0;
    EditAzimuth()->setText(QStringLiteral("0"));
    EditFieldInten()->setText(QStringLiteral("54000"));
    field.MagIntensity = 54000;
    EditLatitude()->setText(QStringLiteral("40."));
    field.latitude = 40;
    field.MagDeclination = 0;
    field.MagInclination = dipoleInclination(40);
    document().setField(field);
    derived_ = {};
    derived_.inclination = field.MagInclination;
    EditDeclination()->setText(QStringLiteral("0."));
    for (OneBased<int32_t>* frame : {&sectionWinLimits, &gravWinLimits, &magWinLimits}) {
        frame->resize(4);
        for (int32_t i = 0; i <= 4; ++i)
            (*frame)(i) = 0;
    }
    defaults.lower();
    doc_.showBody(0);
    readStoredPrefs();
}

} // namespace veltrano
