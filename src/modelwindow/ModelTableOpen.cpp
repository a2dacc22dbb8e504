// The model window's Open event: its defaults, then the stored preferences.
#include "modelwindow/Dipole.h"
#include "modelwindow/ModelTable.h"

#include "app/SigDigits.h"
#include "app/EditNumberField.h"
#include "app/Utilities.h"
#include "platform/KeyedLines.h"
#include "platform/TextLines.h"

#include "model/NumberText.h"

#include <QLineEdit>

#include <initializer_list>
#include <string>
#include <vector>

namespace veltrano {

void ModelTable::Event_Open()
{
    loading = true;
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
    EditDeclination()->setText(QStringLiteral("0."));
    for (OneBased<int32_t>* frame : {&sectionWinLimits, &gravWinLimits, &magWinLimits}) {
        frame->resize(4);
        for (int32_t i = 0; i <= 4; ++i)
            (*frame)(i) = 0;
    }
    loading = false;
    Utilities::significantDigits = 3;
    showBody = 0;
    readPrefs(Utilities::prefsFilePath());
}

void ModelTable::readPrefs(const QString& path)
{
    std::vector<std::string> lines;
    if (path.isEmpty() || !readTextLines(path, lines))
        lines.clear();
    for (const std::string& line : lines) {
        std::vector<std::string> f = splitFields(line);
        const std::string& key = f[0];
        auto value = [&f](std::size_t i) { return i < f.size() ? Val(f[i]) : 0.0; };
        auto integer = [&value](std::size_t i) { return toInt32(value(i)); };
        auto flag = [&f](std::size_t i) { return i < f.size() && isKey(f[i], "true"); };
        auto frame = [&]() {
            return Utilities::checkWindowLimits(integer(1), integer(2), integer(3), integer(4), minHeight, minWidth);
        };
        if (isKey(key, "SigDigits")) {
            // An edited file may hold a count that no display can use.
            Utilities::significantDigits = Utilities::validSignificantDigits(integer(1));
        } else if (isKey(key, "useErrorBars")) {
            Utilities::useErrorBars = flag(1);
        } else if (isKey(key, "useMagDecInc")) {
            Utilities::useMagDecInc = flag(1);
        } else if (isKey(key, "MagDeclination")) {
            Utilities::MagDeclination = value(1);
        } else if (isKey(key, "MagInclination")) {
            Utilities::MagInclination = value(1);
            latitude = dipoleLatitude(Utilities::MagInclination);
        } else if (isKey(key, "FieldIntensity")) {
            Utilities::MagIntensity = value(1);
            EditFieldInten()->setText(QString::fromStdString(Str(Utilities::MagIntensity)));
        } else if (isKey(key, "ProfileAzimuth")) {
            Utilities::ProfileAzimuth = value(1);
            EditAzimuth()->setText(QString::fromStdString(Str(Utilities::ProfileAzimuth / Utilities::degToRad)));
        } else if (isKey(key, "Latitude")) {
            latitude = value(1);
            EditLatitude()->setText(QString::fromStdString(Str(latitude)));
            Utilities::MagInclination = dipoleInclination(latitude);
        } else if (isKey(key, "ViewGravity")) {
            useGravity = flag(1);
            check("ViewGravity", useGravity);
        } else if (isKey(key, "ViewInduced")) {
            useInduced = flag(1);
            check("ViewMagnetics", useInduced);
        } else if (isKey(key, "ViewRemanent")) {
            useRemanent = flag(1);
            check("ViewRemanentMag", useRemanent);
        } else if (isKey(key, "DistanceUnit")) {
            distanceUnit = value(1);
        } else if (isKey(key, "MagUnit")) {
            susceptibilityUnit = value(1);
        } else if (isKey(key, "DensityUnit")) {
            densityUnit = value(1);
        } else if (isKey(key, "modelWindow")) {
            OneBased<int32_t> r = frame();
            setFrame(r(1), r(2), r(3), r(4));
        } else if (isKey(key, "dataWindow")) {
            gravWinLimits = frame();
        } else if (isKey(key, "MagneticsWindow")) {
            magWinLimits = frame();
        } else if (isKey(key, "SectionWindow")) {
            sectionWinLimits = frame();
        }
    }
    setMagView();
    if (distanceUnit != 1) {
        distanceUnit = 1;
        changeTokm();
    }
    if (susceptibilityUnit != 1) {
        susceptibilityUnit = 1;
        changeToSI();
    }
    if (densityUnit != 1) {
        densityUnit = 1;
        changeTokgPerm3();
    }
}

} // namespace veltrano
