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

void ModelTable::rewriteBodyColumn(int column, const std::function<double(const body&)>& value)
{
    EditableList& list = *ListBox1();
    for (int32_t r = 1; r <= list.ListCount(); ++r) {
        // A row without a body behind it keeps its text.
        if (r > doc_.bodies().ubound() || !doc_.bodies()[r])
            continue;
        list.setCell(r - 1, column, formattedString(value(*doc_.bodies()[r])));
    }
}

void ModelTable::refreshAllValues()
{
    const bool cgs = doc_.units().cgs();
    rewriteBodyColumn(2, [this](const body& b) { return b.density / doc_.units().densityUnit; });
    rewriteBodyColumn(3, [this](const body& b) { return b.susceptibility / doc_.units().susceptibilityUnit; });
    rewriteBodyColumn(4, [cgs](const body& b) { return cgs ? b.remanence : b.remanence * 1000; });
    rewriteBodyColumn(5, [](const body& b) { return b.remDec / Utilities::degToRad; });
    rewriteBodyColumn(6, [](const body& b) { return b.remInc / Utilities::degToRad; });
    showBodyVertices(showBody);
    if (sectionWindow())
        sectionWindow()->showDigits();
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
    showBodyVertices(showBody);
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
    rewriteBodyColumn(2, [this](const body& b) { return b.density / doc_.units().densityUnit; });
    ListBox1()->setHeading(2, QStringLiteral("Density (kg/m^-3)"));
}

void ModelTable::changeTogPercc()
{
    if (doc_.units().densityUnit == 1)
        return;
    doc_.setUnit(&DisplayUnits::densityUnit, 1);
    rewriteBodyColumn(2, [this](const body& b) { return b.density / doc_.units().densityUnit; });
    ListBox1()->setHeading(2, QStringLiteral("Density (g/cc)"));
}

void ModelTable::switchMagneticUnit(double susceptibilityUnit)
{
    {
        // The section shows the new unit once the marks are set.
        const ModelDocument::Edit edit(doc_);
        doc_.setUnit(&DisplayUnits::susceptibilityUnit, susceptibilityUnit);
        const bool si = susceptibilityUnit != 1;
        rewriteBodyColumn(3, [this](const body& b) { return b.susceptibility / doc_.units().susceptibilityUnit; });
        // Remanence in A/m in SI.
        rewriteBodyColumn(4, [si](const body& b) { return si ? b.remanence * 1000 : b.remanence; });
        ListBox1()->setHeading(3, si ? QStringLiteral("Suscept. (SI)") : QStringLiteral("Suscept. (cgs)"));
        ListBox1()->setHeading(4, si ? QStringLiteral("Remn. Inten. (A/m)") : QStringLiteral("Rem. Inten. (emu/cc)"));
    }
    if (magneticWindow())
        magneticWindow()->updateRMS();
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
