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
    check("ViewGravity", true);
    useGravity = true;
    useRemanent = false;
    useInduced = false;
    rightEdge = 100;
    leftEdge = 0;
    bottom = 100;
    distanceUnit = 1;
    check("Unitsmetersm", true);
    check("Unitskilometers", false);
    check("Unitscgs", true);
    check("Unitsmks", false);
    densityUnit = 1;
    lastAddedBody = 0;
    susceptibilityUnit = 1;
    check("Unitsgpcc", true);
    check("Unitskgpm3", false);
    Utilities::ProfileAzimuth = 0;
    EditAzimuth()->setText(QStringLiteral("0"));
    EditFieldInten()->setText(QStringLiteral("54000"));
    Utilities::MagIntensity = 54000;
    EditLatitude()->setText(QStringLiteral("40."));
    latitude = 40;
    Utilities::MagDeclination = 0;
    Utilities::MagInclination = dipoleInclination(40);
    derived_ = {};
    derived_.inclination = Utilities::MagInclination;
    EditDeclination()->setText(QStringLiteral("0."));
    for (OneBased<int32_t>* frame : {&sectionWinLimits, &gravWinLimits, &magWinLimits}) {
        frame->resize(4);
        for (int32_t i = 0; i <= 4; ++i)
            (*frame)(i) = 0;
    }
    defaults.lower();
    showBody = 0;
    readStoredPrefs();
}

} // namespace veltrano
