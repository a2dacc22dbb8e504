// A density typed in g/cc or kg/m^3 and shown, copied or saved in either: the shortest decimal of
// the value with its point moved three places, and in the unit typed the text typed.
#include "modelwindow/ModelWindowFixture.h"

#include "modelwindow/ModelFileText.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace veltrano;
using namespace veltrano::testing;

namespace {

class DensityUnitText : public ModelWindowFixture {
protected:
    void SetUp() override
    {
        ModelWindowFixture::SetUp();
        setView(true, false, false);
        m->settings().choose(6, false);
        addBodies(1);
    }
    void inKgPerM3(bool kg)
    {
        if (kg)
            m->changeTokgPerm3();
        else
            m->changeTogPercc();
    }
    // The density Edit > Copy Model writes (its first body's row: name, density, vertex...).
    QString copiedDensity()
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(m->_EditCopyModel_Action());
        return QGuiApplication::clipboard()->text().split('\n').value(2).split('\t').value(1);
    }
};

} // namespace

TEST_F(DensityUnitText, ADensityReadsAsItsShortestDecimalInEitherUnit)
{
    const struct {
        bool typedInKg;
        const char* typed;
        const char* gPerCc;       // copied in g/cc
        const char* kgPerM3;      // copied in kg/m^3
        const char* otherUnitCell; // the list's cell in the unit not typed, at 6 digits
    } cases[] = {
        {false, "-0.35", "-0.35", "-350", "-350.000"},
        {false, "1.234565", "1.234565", "1234.565", "1234.57"},
        {false, "2.67", "2.67", "2670", "2670.00"},
        {false, "0.0001", "0.0001", "0.1", ".100000"},
        {true, "-350", "-0.35", "-350", "-.350000"},
        {true, "2300", "2.3", "2300", "2.30000"},
        {true, "1150", "1.15", "1150", "1.15000"},
        {true, "0.1", "0.0001", "0.1", "1.00000E-4"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string("typed ") + c.typed + (c.typedInKg ? " kg/m^3" : " g/cc");
        inKgPerM3(c.typedInKg);
        editCell(bodiesList(), 0, 2, QString::fromLatin1(c.typed));
        EXPECT_EQ(copiedDensity(), QString::fromLatin1(c.typedInKg ? c.kgPerM3 : c.gPerCc)) << what;
        inKgPerM3(!c.typedInKg);
        EXPECT_EQ(copiedDensity(), QString::fromLatin1(c.typedInKg ? c.gPerCc : c.kgPerM3)) << what;
        EXPECT_EQ(bodiesList().Cell(0, 2), QString::fromLatin1(c.otherUnitCell)) << what;
        // The model file holds g/cc, as the value is shown in g/cc.
        EXPECT_NE(modelFileText(*m).find(std::string(",") + c.gPerCc + ","), std::string::npos) << what;
    }
}
