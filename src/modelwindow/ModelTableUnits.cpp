// The Units menu: metres or kilometres, g/cc or kg/m^3, cgs or SI; headings, cells, vertices and the other windows;
// the numbers shown again at new significant digits.
#include "modelwindow/ModelTable.h"

#include "common/Settings.h"
#include "platform/Dialogs.h"
#include "platform/EditableList.h"

namespace veltrano {

namespace {

// 1/(4 pi): one SI unit of susceptibility in cgs.
constexpr double siSusceptibility = 0.07957747154594767;

} // namespace

void ModelTable::preferencesChosen()
{
    showValueColumns();
    listShownVertices();
}

bool ModelTable::switchDistanceUnit(double unit)
{
    if (doc_.units().distanceUnit == unit)
        return true;
    // The section shows the new unit once the edit is done; the stations' windows show their
    // positions in it as they hear it.
    const ModelDocument::Edit edit(doc_);
    doc_.setDistanceUnit(unit);
    const bool km = unit == 1000;
    GeometryListBox()->setHeading(0, km ? QStringLiteral("Vertex X (km)") : QStringLiteral("Vertex X (m)"));
    GeometryListBox()->setHeading(1, km ? QStringLiteral("Vertex depth (km)") : QStringLiteral("Vertex depth (m)"));
    listShownVertices();
    return true;
}

bool ModelTable::changeTokm()
{
    return switchDistanceUnit(1000);
}

bool ModelTable::changeToMeters()
{
    return switchDistanceUnit(1);
}

void ModelTable::changeTokgPerm3()
{
    if (doc_.units().densityUnit == 0.001)
        return;
    doc_.setUnit(&DisplayUnits::densityUnit, 0.001);
    ListBox1()->setHeading(2, QStringLiteral("Density (kg/m^-3)"));
}

void ModelTable::changeTogPercc()
{
    if (doc_.units().densityUnit == 1)
        return;
    doc_.setUnit(&DisplayUnits::densityUnit, 1);
    ListBox1()->setHeading(2, QStringLiteral("Density (g/cc)"));
}

void ModelTable::switchMagneticUnit(double susceptibilityUnit)
{
    // The section and the magnetic window show the new unit once the headings are set.
    const ModelDocument::Edit edit(doc_);
    doc_.setUnit(&DisplayUnits::susceptibilityUnit, susceptibilityUnit);
    const bool si = susceptibilityUnit != 1;
    // Remanence in A/m in SI.
    ListBox1()->setHeading(3, si ? QStringLiteral("Suscept. (SI)") : QStringLiteral("Suscept. (cgs)"));
    ListBox1()->setHeading(4, si ? QStringLiteral("Remn. Inten. (A/m)") : QStringLiteral("Rem. Inten. (emu/cc)"));
}

void ModelTable::changeToSI()
{
    if (!(doc_.units().susceptibilityUnit > 0.5))
        return;
    switchMagneticUnit(siSusceptibility);
}

void ModelTable::changeTocgs()
{
    if (doc_.units().susceptibilityUnit == 1)
        return;
    switchMagneticUnit(1);
}

// The distance commands count as handled also when the unit was already in force.
bool ModelTable::_Unitsmetersm_Action() { return changeToMeters(); }
bool ModelTable::_Unitskilometers_Action() { return changeTokm(); }

bool ModelTable::_Unitsgpcc_Action()
{
    changeTogPercc();
    return true;
}

bool ModelTable::_Unitskgpm3_Action()
{
    changeTokgPerm3();
    return true;
}

bool ModelTable::_Unitscgs_Action()
{
    changeTocgs();
    return true;
}

bool ModelTable::_Unitsmks_Action()
{
    changeToSI();
    return true;
}

} // namespace veltrano
